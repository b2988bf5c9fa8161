/*
 * Extends the base envelope's mapping with a typed "data" entry that leads to the list of bets.
 */
#include "esports/model/OVEsportBetModelRsp.h"

#include "esports/model/OVEsportBetModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetModelRsp>& OVEsportBetModelRsp::mapping() {
    using M = OVEsportBetModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
