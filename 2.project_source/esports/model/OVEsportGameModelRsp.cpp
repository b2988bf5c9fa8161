/*
 * Extends the base esports reply mapping with a "data" entry that decodes into the page of
 * leagues.
 */
#include "esports/model/OVEsportGameModelRsp.h"

#include "esports/model/OVEsportGameModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportGameModelRsp>& OVEsportGameModelRsp::mapping() {
    using M = OVEsportGameModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
