// A school's teams against the loopback esports fake: pages with the
// player's own team taken out and shown on top, the offset of the next page,
// the reload after a notification, the tabs and the area picker (stale
// replies dropped), the create bar, and a refused profile reply.
#include <gtest/gtest.h>

#include <atomic>

#include "SchoolCircleTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "esports/discovery/OVGameCircleCorpsVC.h"
#include "esports/model/OVEsportClanModel.h"
#include "list/OVMoreFooter.h"
#include "social/corps/OVCircleCropsHeaderView.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"
#include "userhome/follow/OVAttenHeaderView.h"
#include "widgets/OVAreaPickerView.h"

namespace {

using schooltest::esportsReply;
using schooltest::teamsJson;

// A null team becomes an empty id, so it shows up in a comparison and does not crash the test.
std::vector<std::string> idsOf(const std::vector<Ref<OVEsportClanModel>>& teams) {
    std::vector<std::string> ids;
    for (const auto& team : teams) ids.push_back(team ? team->clanId : "");
    return ids;
}

// Plays a school with as many teams as total says. The route handlers read the fields when a
// request arrives, so a test can change total, status or the profile between two requests and the
// next reply follows.
class GameCircleCorpsTest : public schooltest::SchoolCircleTest {
protected:
    void SetUp() override {
        SchoolCircleTest::SetUp();
        route("user(token", [this](const std::string&) {
            // The refusal travels with HTTP status 200 and an error in the body, so the page can
            // only notice it by reading the body.
            if (profileRefused) {
                return testsupport::CannedReply{200, "application/json",
                                                Value{{"data", nullptr}, {"error", 401}, {"msg", "refused"}}.dump()};
            }
            return testsupport::CannedReply{200, "application/json", esportsReply(Value{{"user", profileJson}})};
        });
        route("teams(", [this](const std::string& body) {
            ++teamAsks;
            // The page is built before the reply is held, so a held reply carries the total and
            // status of the moment it was asked for. The exchange clears the flag in the same
            // step, which holds back one reply and lets later ones through.
            Value teams = pageOf(body);
            return testsupport::CannedReply{200, "application/json", esportsReply(Value{{"teams", teams}}),
                                            holdNext.exchange(false)};
        });
    }
    // Teams t1..t<total> of the school; the page the body asks for.
    Value pageOf(const std::string& body) const {
        // Reads the number behind a key. stoll skips leading blanks, so "limit: 10" and
        // "offset:10" both work; a missing key gives 0, and a missing limit therefore an empty
        // page.
        const auto number = [&](const std::string& key) {
            const auto at = body.find(key);
            return at == std::string::npos ? 0 : std::stoll(body.substr(at + key.size()));
        };
        const auto offset = number("offset:");
        const auto limit = number("limit:");
        Value teams = Value::array();
        // The end is cut at total: offset 20 and limit 10 with 25 teams give i from 20 to 24, that
        // is t21 to t25. An offset past the end gives an empty array.
        for (auto i = offset; i < std::min<std::int64_t>(total, offset + limit); ++i) {
            teams.push_back(teamsJson(static_cast<int>(i + 1), 1, status)[0]);
        }
        return teams;
    }
    // Sets the school before show, since loading starts there, then pumps until the profile and
    // the first list have come in.
    Ref<OVGameCircleCorpsVC> open(bool mine = true) {
        auto page = New<OVGameCircleCorpsVC>();
        page->universityId = "un01";
        page->isMyUniversity = mine;
        show(page);
        pump();
        return page;
    }
    std::int64_t total = 25;
    std::int64_t status = 0;
    bool profileRefused = false;
    std::atomic<bool> holdNext{false};
    std::atomic<int> teamAsks{0};
    // By default the player studies at un01 and belongs to t3, which is also one of the listed
    // teams. A test about a player without a team has to erase that key.
    Value profileJson = Value{{"uid", 42}, {"name", "青锋"},
                              {"university", Value{{"id", "un01"}, {"name", "临江理工大学"}}},
                              {"city", Value{{"id", "city01"}, {"name", "临江"}}},
                              {"team", Value{{"id", "t3"}, {"name", "战队3"}, {"status", 1}}}};
};

TEST_F(GameCircleCorpsTest, TheOwnTeamLeadsAndTheNextPageCountsEveryTeamSent) {
    setProfile("un01", "t3");
    auto page = open();
    // The profile reply names t3 as the player's team: it leads in its own
    // section and leaves the list.
    ASSERT_TRUE(page->isCurrentUserHaveClanInThisUniversity());
    // Ten teams were sent and t3 was taken out, which leaves nine. The count of sent teams stays
    // 10, because the next offset is taken from it: an offset of 9 would fetch t10 a second time.
    EXPECT_EQ(page->dataArray().size(), 9u);
    EXPECT_TRUE(page->isContainSelfTeam());
    EXPECT_EQ(page->sentCount(), 10);
    auto table = page->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(shows("我的战队"));
    EXPECT_TRUE(shows("已组建完成的战队"));
    ASSERT_TRUE(page->refreshControls().footer());
    page->loadMoreCropsOfSection(page->section(), page->status());
    pump();
    const auto asked = queriesOf("teams(");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("offset:10"), std::string::npos) << asked[1];
    page->loadMoreCropsOfSection(page->section(), page->status());
    pump();
    const auto ids = idsOf(page->dataArray());
    // Pages of 10, 10 and 5 make 25 teams, less t3, which must not slip back in with a later page.
    EXPECT_EQ(ids.size(), 24u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "t3"), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "t25"), 1);
    // Five teams in the last page: no more footer.
    EXPECT_FALSE(page->refreshControls().footer());
}

TEST_F(GameCircleCorpsTest, ANotificationReloadsAtLeastAPageAndKeepsTheLength) {
    setProfile("un01");
    // The team must go from the reply as well as from the stored profile, because the page takes
    // over the profile it fetches.
    profileJson.erase("team");
    total = 0;
    auto page = open();
    EXPECT_TRUE(page->dataArray().empty());
    total = 3;
    // Any of the nine notifications reloads; an empty list still asks a page.
    NSNotificationCenter::defaultCenter().post("OVMessageTypeOfJoinTeamSuccess");
    pump();
    auto asked = queriesOf("teams(");
    ASSERT_EQ(asked.size(), 2u);
    // The reload asks for as many teams as are listed. With none listed that would be a limit of 0
    // and the new teams would not appear, so a page of ten is the least.
    EXPECT_NE(asked[1].find("limit: 10"), std::string::npos) << asked[1];
    EXPECT_EQ(page->dataArray().size(), 3u);
    total = 40;
    page->refreshCropsOfSection(page->section(), page->status());
    pump();
    page->loadMoreCropsOfSection(page->section(), page->status());
    pump();
    ASSERT_EQ(page->dataArray().size(), 20u);
    NSNotificationCenter::defaultCenter().post("messageTypeOfModifyPersonalInfo");
    pump();
    asked = queriesOf("teams(");
    EXPECT_NE(asked.back().find("offset:0"), std::string::npos) << asked.back();
    // Two pages of ten are on screen, so the reload fetches all 20 from offset 0 in one request
    // and the list keeps its length.
    EXPECT_NE(asked.back().find("limit: 20"), std::string::npos) << asked.back();
    EXPECT_EQ(page->dataArray().size(), 20u);
    EXPECT_EQ(OVGameCircleCorpsVC::reloadNotifications().size(), 9u);
}

TEST_F(GameCircleCorpsTest, ARefusedProfileReplyStillLoadsTheListAndEndsTheRefresh) {
    setProfile("un01");
    profileRefused = true;
    auto page = open();
    // Ten and not nine: the refused reply must neither stop the list from loading nor take a team
    // out of it.
    EXPECT_EQ(page->dataArray().size(), 10u);
    EXPECT_FALSE(page->refreshControls().isRefreshing());
    // The old profile stays.
    EXPECT_FALSE(page->isCurrentUserHaveClanInThisUniversity());
}

TEST_F(GameCircleCorpsTest, TabsAndAreasAskAfreshAndDropTheRepliesOfTheOldOnes) {
    setProfile("un01");
    profileJson.erase("team");
    auto page = open();
    const auto before = queriesOf("teams(").size();
    EXPECT_NE(queriesOf("teams(").back().find("status:0"), std::string::npos);
    // Section -1 goes out until an area is picked. It differs from 0, which is a choice of its own
    // in the picker.
    EXPECT_NE(queriesOf("teams(").back().find("section:-1"), std::string::npos);
    // The formed teams' reply waits while the player moves to recruiting.
    holdNext = true;
    page->refreshCropsOfSection(page->section(), page->status());
    // Waits until the fake really holds the request; switching tabs earlier could let the
    // recruiting request be the one held back.
    testenv::waitFor([&] { return esports.heldCount() == 1; });
    // Changed before the tab is tapped, so the recruiting reply has two teams while the held one
    // has ten from the old tab.
    status = 1;
    total = 2;
    page->headerView()->recuitClick();
    pump();
    EXPECT_EQ(page->status(), 1);
    // The old tab's reply arrives last. Were it accepted, ten formed teams would replace the two
    // recruiting ones.
    esports.release();
    pump();
    EXPECT_EQ(idsOf(page->dataArray()), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_GT(queriesOf("teams(").size(), before + 1);
    EXPECT_NE(queriesOf("teams(").back().find("status:1"), std::string::npos);
    EXPECT_TRUE(shows("招募中的战队"));

    // The area button opens the picker; picking "无区服" asks area 0 and closes it.
    page->headerView()->areaChoose();
    ASSERT_TRUE(page->areaBtn());
    EXPECT_TRUE(page->areaBtn()->isSelected());
    auto picker = page->areaPickerView();
    const auto& rows = picker->dataArray();
    ASSERT_FALSE(rows.empty());
    // The rows hold area ids as text, so the row is looked up by its id and does not depend on the
    // picker's order.
    const auto none = std::find(rows.begin(), rows.end(), "0");
    ASSERT_NE(none, rows.end());
    picker->tableViewDidSelectRowAtIndexPath(*picker->tableView(), NSIndexPath(0, none - rows.begin()));
    pump();
    EXPECT_EQ(page->section(), 0);
    EXPECT_EQ(page->selectedArea(), "无区服");
    EXPECT_FALSE(page->areaBtn()->isSelected());
    EXPECT_NE(queriesOf("teams(").back().find("section:0"), std::string::npos);
}

TEST_F(GameCircleCorpsTest, TheCreateBarShowsOnlyToAStudentWithoutATeam) {
    struct Case {
        bool mine;
        bool hasTeam;
        bool bar;
    };
    // The bar needs both the own school and no team. The third case has team t99, which is not
    // among this school's teams, so a team anywhere hides the bar.
    for (const auto& c : std::vector<Case>{{true, false, true}, {false, false, false}, {true, true, false}}) {
        // Stored profile and profile reply are kept in step, since opening the page reads the one
        // and fetches the other.
        setProfile("un01", c.hasTeam ? "t99" : "");
        if (!c.hasTeam) profileJson.erase("team");
        else profileJson["team"] = Value{{"id", "t99"}, {"name", "别校队"}, {"status", 1}};
        auto page = open(c.mine);
        EXPECT_EQ(!page->footerView()->isHidden(), c.bar) << c.mine << c.hasTeam;
        EXPECT_EQ(shows("创建战队"), c.bar) << c.mine << c.hasTeam;
    }
}

TEST_F(GameCircleCorpsTest, AnEmptySchoolShowsTheEmptyTipOnlyWithoutAnOwnTeamHere) {
    total = 0;
    setProfile("un01");
    profileJson.erase("team");
    auto page = open();
    EXPECT_TRUE(page->tableView()->backgroundView());
    // Only the reply names the team here, and the school's list is still empty. The own team fills
    // a row by itself, so a tip saying there is nothing would be wrong.
    profileJson["team"] = Value{{"id", "t3"}, {"name", "战队3"}, {"status", 1}};
    auto second = open();
    EXPECT_FALSE(second->tableView()->backgroundView());
    EXPECT_TRUE(shows("我的战队"));
}

}  // namespace
