#pragma once
// Shared by the schedule tests: a clean application and screen before every
// test, Shanghai as the device's time zone, and small builders of matches,
// teams and groups.
#include <cstdint>
#include <string>

#include "core/NSObject.h"

class OVEsportGroupModel;
class OVEsportMatchModel;
class OVEsportTeamModel;
class OVRplMatchGroupInGameRoundModel;
class UIImageView;

namespace scheduletest {

// The picture's name without its bundle folder; "" without a picture.
std::string pictureOf(const Ref<UIImageView>& view);

Ref<OVEsportTeamModel> team(const std::string& id, const std::string& name, std::int64_t uid = 0);

struct MatchLinks {
    std::string live, video, bet, desc;
};
Ref<OVEsportMatchModel> esportMatch(std::int64_t state, std::int64_t left, std::int64_t right,
                                    const MatchLinks& links = {});

Ref<OVRplMatchGroupInGameRoundModel> leagueMatch(std::int64_t id1, std::int64_t id2, std::int64_t score1,
                                                 std::int64_t score2, const std::string& group = "",
                                                 const std::string& round = "", const std::string& betUrl = "");

// (name, uid, score, promoted) per team; an empty name gives an entry
// without a team.
struct GroupEntry {
    std::string name;
    std::int64_t uid = 0;
    std::int64_t score = 0;
    bool promoted = false;
};
Ref<OVEsportGroupModel> group(std::initializer_list<GroupEntry> entries);

}  // namespace scheduletest
