/*
 * Extends the base reply's entries with "data", which goes to the typed university list instead of
 * the base's raw member.
 */
#include "esports/model/OVEsportUniversityModelRsp.h"

#include "esports/model/OVEsportUniversityModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportUniversityModelRsp>& OVEsportUniversityModelRsp::mapping() {
    using M = OVEsportUniversityModelRsp;
    static const auto table = ModelMapping<M>().inherit(OVEsportBaseModel::mapping()).field("data", &M::data);
    return table;
}
