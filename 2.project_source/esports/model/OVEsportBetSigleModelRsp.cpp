/*
 * Joins the inherited "error" entry with a typed "data" entry for one bet, so isGood() reflects
 * this reply's own code.
 */
#include "esports/model/OVEsportBetSigleModelRsp.h"

#include "esports/model/OVEsportBetSigleModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportBetSigleModelRsp>& OVEsportBetSigleModelRsp::mapping() {
    using M = OVEsportBetSigleModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
