/*
 * Fills datas from the "teamGameRecords" list; key and member name differ here, so renaming the
 * member must leave the key alone.
 */
#include "esports/model/OVEsportTeamVSModelDataRsp.h"

#include "esports/model/OVEsportTeamVSModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamVSModelDataRsp>& OVEsportTeamVSModelDataRsp::mapping() {
    using M = OVEsportTeamVSModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("teamGameRecords", &M::datas);
    return table;
}
