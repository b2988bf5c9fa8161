#pragma once
// One row of the amateur match detail page. `type` says which row it is; the
// entity it shows is in `data` (team replies, enrolled teams, news items,
// comments, bracket matches), in `value` (reward and guest dictionaries, the
// play-date list, counts and the more link's kind) or, for the participants
// row, in `members`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"

class OVEsportMatchJoinUserModel;

class OVEsportMatchDetailCellModel : public NSObject {
public:
    enum Type : std::int64_t {
        Intro = 0,
        InfoLine = 1,
        MyClan = 2,
        Reward = 3,
        JoinClan = 4,
        News = 5,
        Guest = 6,
        Comment = 7,
        PlayTimes = 8,
        JoinNum = 9,
        NoData = 10,
        WatchMore = 11,
        JoinPerson = 12,
        SectionTitle = 13,
        Space = 14,
        DayJoinClanTitle = 15,
        BracketMatch = 16,
    };
    // The more link's kinds (`value`).
    static constexpr std::int64_t kMoreTeams = 0;
    static constexpr std::int64_t kMoreComments = 1;

    std::int64_t type = Space;
    std::string imageUrlStr;
    std::string title;
    std::string info;
    bool showFullInfo = false;
    Ref<NSObject> data;
    Value value;
    std::vector<Ref<OVEsportMatchJoinUserModel>> members;

    static Ref<OVEsportMatchDetailCellModel> withType(std::int64_t type);
};
