/*
 * Builds the reply's mapping from the base esports table plus a "data" entry typed as the
 * rate-of-return page.
 */
#include "esports/model/OVEsportEarnestRateRanksModelRsp.h"

#include "esports/model/OVEsportEarnestRateRanksModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportEarnestRateRanksModelRsp>& OVEsportEarnestRateRanksModelRsp::mapping() {
    using M = OVEsportEarnestRateRanksModelRsp;
    // &M::data names the member declared in this class, not one of the base.
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
