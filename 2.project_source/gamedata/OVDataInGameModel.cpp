/*
 * Maps the radar values and the hero list of a per-mode answer.
 */
#include "gamedata/OVDataInGameModel.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVDataInGameModel>& OVDataInGameModel::mapping() {
    using M = OVDataInGameModel;
    // The heroes go through a capped setter, not a plain field, so a long answer cannot grow the
    // list past kMaxGames.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("radarData", &M::radarData)
        .property("usedMostHeros", record_limits::getter(&M::usedMostHeros),
                  record_limits::cappedSetter(&M::usedMostHeros, record_limits::kMaxGames));
    return table;
}
