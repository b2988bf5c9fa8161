/*
 * Maps the history answer through one shared table; the setter of historyList applies
 * record_limits::kMaxGames, so a longer list is not kept whole.
 */
#include "gamedata/OVHistoryGainsRsp.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVHistoryGainsRsp>& OVHistoryGainsRsp::mapping() {
    using M = OVHistoryGainsRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .property("historyList", record_limits::getter(&M::historyList),
                  record_limits::cappedSetter(&M::historyList, record_limits::kMaxGames));
    return table;
}
