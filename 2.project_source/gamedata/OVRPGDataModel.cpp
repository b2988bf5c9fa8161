/*
 * Maps the PVE answer's body: nested ranks, two hero lists and a title. The lists are set through
 * cappedSetter, so the cut happens during mapping.
 */
#include "gamedata/OVRPGDataModel.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

const ModelMapping<OVRPGDataModel>& OVRPGDataModel::mapping() {
    using M = OVRPGDataModel;
    // Both lists share kMaxGames: 120 heroes are stored as the first 100, while 5 stay whole.
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("RPGScoresRank", &M::RPGScoresRank)
        .property("battleHeros", record_limits::getter(&M::battleHeros),
                  record_limits::cappedSetter(&M::battleHeros, record_limits::kMaxGames))
        .property("usedMostHeros", record_limits::getter(&M::usedMostHeros),
                  record_limits::cappedSetter(&M::usedMostHeros, record_limits::kMaxGames))
        .field("title", &M::title);
    return table;
}
