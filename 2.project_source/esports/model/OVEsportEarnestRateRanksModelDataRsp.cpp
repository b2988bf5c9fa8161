/*
 * Maps the "rateOfReturnRanks" array to the row list; the key differs from the "earnestRanks" of
 * the earnings ranking, so the two payloads are not interchangeable.
 */
#include "esports/model/OVEsportEarnestRateRanksModelDataRsp.h"

#include "esports/model/OVEsportEarnestRateRanksModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportEarnestRateRanksModelDataRsp>& OVEsportEarnestRateRanksModelDataRsp::mapping() {
    using M = OVEsportEarnestRateRanksModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("rateOfReturnRanks", &M::rateOfReturnRanks);
    return table;
}
