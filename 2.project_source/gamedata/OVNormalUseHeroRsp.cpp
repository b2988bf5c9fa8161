/*
 * Maps the most-used hero answer through one shared table; heroList is capped with
 * record_limits::kMaxGames, the same limit that the game history uses.
 */
#include "gamedata/OVNormalUseHeroRsp.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVNormalUseHeroRsp>& OVNormalUseHeroRsp::mapping() {
    using M = OVNormalUseHeroRsp;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("code", &M::code)
        .property("heroList", record_limits::getter(&M::heroList),
                  record_limits::cappedSetter(&M::heroList, record_limits::kMaxGames));
    return table;
}
