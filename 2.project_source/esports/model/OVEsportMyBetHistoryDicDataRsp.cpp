/*
 * Maps the "res" list to the history entries; bad entries are dropped, so its size is no count of
 * what was sent.
 */
#include "esports/model/OVEsportMyBetHistoryDicDataRsp.h"

#include "esports/model/OVEsportMyBetHistoryModelDataRsp.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVEsportMyBetHistoryDicDataRsp>& OVEsportMyBetHistoryDicDataRsp::mapping() {
    using M = OVEsportMyBetHistoryDicDataRsp;
    static const auto table = ModelMapping<M>()
                                  .field("res", &M::bets, NullMapping::DropBadElements);
    return table;
}
