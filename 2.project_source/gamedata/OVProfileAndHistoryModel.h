#pragma once
// The body of a profile-and-history answer. At most the first 100 games are
// kept; "legions" and "clans" are lists of names.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "gamedata/OVHistoryGainsModel.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/OVProfileAndHistoryScoresModel.h"
#include "network/mapping/ModelMappingFwd.h"

class OVProfileAndHistoryModel : public NSObject {
public:
    Ref<OVProfileAndHistoryProfleModel> profile;
    std::vector<Ref<OVProfileAndHistoryScoresModel>> scores;
    std::vector<Ref<OVHistoryGainsModel>> history;
    std::vector<std::string> legions;
    std::vector<std::string> clans;

    // The entry of a game mode, or null.
    Ref<OVProfileAndHistoryScoresModel> scoresOfMode(std::int64_t gameMode) const;

    static const ModelMapping<OVProfileAndHistoryModel>& mapping();
};
