/*
 * Maps the "earnestRanks" array of the reply to row objects, each read through the table of
 * OVEsportEarnestRanksModel.
 */
#include "esports/model/OVEsportEarnestRanksModelDataRsp.h"

#include "esports/model/OVEsportEarnestRanksModel.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportEarnestRanksModelDataRsp>& OVEsportEarnestRanksModelDataRsp::mapping() {
    using M = OVEsportEarnestRanksModelDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("earnestRanks", &M::earnestRanks);
    return table;
}
