/*
 * Puts the process-wide test state back to a known start and builds filled-in models for the
 * schedule tests. The reset is registered during static initialisation, so linking this file in is
 * enough and no test calls it. The builders fill models directly, without a server or a page, and
 * both esportMatch and group build their sides through team.
 */
#include "ScheduleTestSupport.h"

#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/ovEsportGroupTeamModel.h"
#include "foundation/NSTimeZone.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "gamedata/OVRplMatchTeamInfo.h"
#include "storage/GeneratedResources.h"
#include "core/BuildPaths.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

namespace {
const bool kScheduleTestResetRegistered = [] {
    testenv::addResetHook([] {
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        NSTimeZone::setDefaultTimeZone("Asia/Shanghai");
    });
    return true;
}();
}  // namespace

namespace scheduletest {

// A null view and a view without an image both give "". A name such as "a/b.png" gives "b.png",
// and one without a slash comes back whole.
std::string pictureOf(const Ref<UIImageView>& view) {
    const auto image = view ? view->image() : nullptr;
    if (!image) return "";
    const std::string& name = image->name();
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

Ref<OVEsportTeamModel> team(const std::string& id, const std::string& name, std::int64_t uid) {
    auto t = New<OVEsportTeamModel>();
    t->teamId = id;
    t->name = name;
    t->uid = uid;
    return t;
}

Ref<OVEsportMatchModel> esportMatch(std::int64_t state, std::int64_t left, std::int64_t right,
                                    const MatchLinks& links) {
    auto m = New<OVEsportMatchModel>();
    m->matchId = "m1";
    m->state = state;
    m->leftTeam = team("l", "左队", 11);
    m->rightTeam = team("r", "右队", 12);
    m->leftTeamScore = left;
    m->rightTeamScore = right;
    m->liveURL = links.live;
    m->videoURL = links.video;
    m->toLatestBetUrl = links.bet;
    m->desc = links.desc;
    // 2026-02-03 09:05 in Shanghai.
    m->startTime = "1770080700";
    return m;
}

Ref<OVRplMatchGroupInGameRoundModel> leagueMatch(std::int64_t id1, std::int64_t id2, std::int64_t score1,
                                                 std::int64_t score2, const std::string& group,
                                                 const std::string& round, const std::string& betUrl) {
    auto m = New<OVRplMatchGroupInGameRoundModel>();
    m->team1 = New<OVRplMatchTeamInfo>();
    m->team1->id = id1;
    // An id of 0 stands for a side not yet known: the team object still exists, but its name is
    // empty.
    m->team1->name = id1 ? "甲队" : "";
    m->team2 = New<OVRplMatchTeamInfo>();
    m->team2->id = id2;
    m->team2->name = id2 ? "乙队" : "";
    m->score1 = score1;
    m->score2 = score2;
    m->group = group;
    m->round = round;
    m->bet_url = betUrl;
    // This is a calendar date written as one number, year, month, day, unlike the epoch seconds
    // that esportMatch keeps as text.
    m->begin_time = 20170319;
    return m;
}

Ref<OVEsportGroupModel> group(std::initializer_list<GroupEntry> entries) {
    auto g = New<OVEsportGroupModel>();
    int n = 0;
    for (const auto& e : entries) {
        auto entry = New<ovEsportGroupTeamModel>();
        // The counter moves only for named entries, so names "A", "", "B" give t1, an entry
        // without a team, and t2.
        if (!e.name.empty()) entry->team = team("t" + std::to_string(++n), e.name, e.uid);
        entry->score = e.score;
        entry->isPromoted = e.promoted;
        g->teams.push_back(entry);
    }
    return g;
}

}  // namespace scheduletest
