/*
 * Adds the typed "data" to the entries inherited from the base; &M::data picks the member declared
 * here, which hides the base's raw one.
 */
#include "esports/model/OVEsportTeamVSModelRsp.h"

#include "esports/model/OVEsportTeamVSModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportTeamVSModelRsp>& OVEsportTeamVSModelRsp::mapping() {
    using M = OVEsportTeamVSModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
