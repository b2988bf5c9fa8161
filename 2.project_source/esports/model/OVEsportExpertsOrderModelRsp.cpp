/*
 * Layers a typed "data" entry over the base esports reply mapping, so decoding a reply also yields
 * the list of experts' orders.
 */
#include "esports/model/OVEsportExpertsOrderModelRsp.h"

#include "esports/model/OVEsportExpertsOrderModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportExpertsOrderModelRsp>& OVEsportExpertsOrderModelRsp::mapping() {
    using M = OVEsportExpertsOrderModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
