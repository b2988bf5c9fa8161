/*
 * Adds a typed "data" to the base reply's fields, through which the history entries under "res"
 * are reached.
 */
#include "esports/model/OVEsportMyBetHistoryModelRsp.h"

#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMyBetHistoryModelRsp>& OVEsportMyBetHistoryModelRsp::mapping() {
    using M = OVEsportMyBetHistoryModelRsp;
    static const auto table = ModelMapping<M>()
                                  .inherit(OVEsportBaseModel::mapping())
                                  .field("data", &M::data);
    return table;
}
