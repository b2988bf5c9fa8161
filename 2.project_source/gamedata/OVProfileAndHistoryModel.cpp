/*
 * Maps the body of a profile-and-history answer and finds the scores of one game mode in it. The
 * four lists go through property accessors rather than plain fields, so each is cut while it is
 * being stored: 130 games become the first 100.
 */
#include "gamedata/OVProfileAndHistoryModel.h"

#include "gamedata/OVRecordLimits.h"
#include "network/mapping/ModelMapping.h"

Ref<OVProfileAndHistoryScoresModel> OVProfileAndHistoryModel::scoresOfMode(std::int64_t gameMode) const {
    for (const auto& entry : scores) {
        // Null entries are skipped, and with two entries of one mode the earlier one wins.
        if (entry && entry->GameMode == gameMode) return entry;
    }
    return nullptr;
}

const ModelMapping<OVProfileAndHistoryModel>& OVProfileAndHistoryModel::mapping() {
    using M = OVProfileAndHistoryModel;
    static const auto table = ModelMapping<M>()
        .defaultNullMapping(NullMapping::AsZero)
        .field("profile", &M::profile)
        .property("scores", record_limits::getter(&M::scores),
                  record_limits::cappedSetter(&M::scores, record_limits::kMaxGames))
        .property("history", record_limits::getter(&M::history),
                  record_limits::cappedSetter(&M::history, record_limits::kMaxGames))
        .property("legions", record_limits::getter(&M::legions),
                  record_limits::cappedSetter(&M::legions, record_limits::kMaxNames))
        .property("clans", record_limits::getter(&M::clans),
                  record_limits::cappedSetter(&M::clans, record_limits::kMaxNames));
    return table;
}
