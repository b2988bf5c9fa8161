/*
 * Adds a typed "data" to the base reply's fields, through which the bets under "counting" are
 * reached.
 */
#include "esports/model/OVEsportMyBetModelRsp.h"

#include "esports/model/OVEsportMyBetDicModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMyBetModelRsp>& OVEsportMyBetModelRsp::mapping() {
    using M = OVEsportMyBetModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
