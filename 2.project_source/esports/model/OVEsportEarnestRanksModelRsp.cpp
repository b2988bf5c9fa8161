/*
 * Joins the common esports reply fields with a typed "data" object, from which the ranking rows
 * are reached.
 */
#include "esports/model/OVEsportEarnestRanksModelRsp.h"

#include "esports/model/OVEsportEarnestRanksModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportEarnestRanksModelRsp>& OVEsportEarnestRanksModelRsp::mapping() {
    using M = OVEsportEarnestRanksModelRsp;
    // The inherited entries come first, then this class's own.
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
