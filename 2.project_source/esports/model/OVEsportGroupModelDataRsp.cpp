/*
 * Binds the reply key "groups" to the list of groups, each decoded through the OVEsportGroupModel
 * table.
 */
#include "esports/model/OVEsportGroupModelDataRsp.h"

#include "esports/model/OVEsportGroupModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGroupModelDataRsp>& OVEsportGroupModelDataRsp::mapping() {
    using M = OVEsportGroupModelDataRsp;
    static const auto table = ModelMapping<M>().field("groups", &M::groups);
    return table;
}
