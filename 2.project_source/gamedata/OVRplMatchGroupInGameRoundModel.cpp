/*
 * Maps one league match and works out its state from three mapped numbers each time it is asked,
 * so no stored state has to be kept in step.
 */
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"

#include "network/mapping/ModelMapping.h"

OVRplMatchGroupInGameRoundModel::State OVRplMatchGroupInGameRoundModel::state() const {
    // The scores are tested first, so 0:0 is NotStarted whatever win_team holds; 2:1 with win_team
    // 1 is Ended, and 1:1 with win_team 0 is InProgress.
    if (score1 == 0 && score2 == 0) return State::NotStarted;
    return win_team >= 1 ? State::Ended : State::InProgress;
}

const ModelMapping<OVRplMatchGroupInGameRoundModel>& OVRplMatchGroupInGameRoundModel::mapping() {
    using M = OVRplMatchGroupInGameRoundModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("game_id", &M::game_id)
        .field("game_name", &M::game_name)
        .field("begin_time", &M::begin_time)
        .field("end_time", &M::end_time)
        .field("team1", &M::team1)
        .field("team2", &M::team2)
        .field("score1", &M::score1)
        .field("score2", &M::score2)
        .field("group", &M::group)
        .field("round", &M::round)
        .field("win_team", &M::win_team)
        .field("promotion_team", &M::promotion_team)
        .field("desc", &M::desc)
        .field("bet_url", &M::bet_url);
    return table;
}
