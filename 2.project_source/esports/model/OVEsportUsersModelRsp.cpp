/*
 * Extends the base esports mapping with "data", which holds the user list; the inherited table
 * supplies the reply's common fields.
 */
#include "esports/model/OVEsportUsersModelRsp.h"

#include "esports/model/OVEsportUsersModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUsersModelRsp>& OVEsportUsersModelRsp::mapping() {
    using M = OVEsportUsersModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
