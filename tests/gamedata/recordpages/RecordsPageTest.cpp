// The records page against the fake record hosts on loopback: the default
// area, loads that succeed, fail or are refused, the failure tip, picking an
// area (not while a load runs), answers kept per area and role, the mode
// rows and what they open, and a player without roles.
#include <gtest/gtest.h>

#include "RecordPagesTestSupport.h"
#include "8_db/dbManager/OVDbManager.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/OVPersonalInfosCache.h"
#include "core/DispatchQueue.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "gamedata/OVProfileAndHistoryModel.h"
#include "gamedata/OVProfileAndHistoryRsp.h"
#include "gamedata/OVServerInfoConstant.h"
#include "gamedata/RoleInfoModel.h"
#include "gamedata/record/card/OVPersonalGameCardView.h"
#include "gamedata/record/cells/OVGamePlayCell.h"
#include "gamedata/record/cells/OVPersonalGameModelItemCell.h"
#include "gamedata/record/pages/OVNormalGainsVC.h"
#include "gamedata/record/pages/OVPersonalAbilityViewController.h"
#include "gamedata/record/pages/OVPersonalMyGainsDetailViewController.h"
#include "gamedata/record/pages/OVPersonalNoPlayVC.h"
#include "gamedata/record/pages/OVPersonalRPGViewController.h"
#include "gamedata/record/views/OVGameServerTableView.h"
#include "gamedata/record/views/OVPersonalServerPickerView.h"
#include "session/OVSession.h"
#include "support/ViewShots.h"
#include "support/fakes/FakeRecordServer.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVPersonalNoneDataView.h"

namespace {

constexpr const char* kProfileQuery = "queryProfileAndHistory";

// The ids in the tests pair up so that a request shows where it went: role 501 lives in area 1,
// role 701 in area 9.
Ref<RoleInfoModel> role(std::int64_t roleId, std::int64_t areaId) {
    auto model = New<RoleInfoModel>();
    model->role_id = roleId;
    model->area_id = areaId;
    return model;
}

// Won games are half the total by integer division, so the default 20 games give 10 wins.
Value scoresEntry(std::int64_t mode, std::int64_t score, std::int64_t games = 20) {
    return Value{{"GameMode", mode}, {"Score", score}, {"TotalGames", games}, {"WonGames", games / 2}, {"MVP", 3}};
}

// Builds an answer that the page accepts: code 0 and a data object with a profile. Scores are
// passed in because the mode rows depend on them; an empty array stands for a player without any
// rated mode. The history gets one entry per game, with ids from 1 and results alternating between
// 0 and 1, and its length decides how many game rows the page has.
Value profileAnswer(const std::string& nickname, Value scores, int games = 3) {
    auto history = Value::array();
    for (int i = 0; i < games; ++i) {
        history.push_back(Value{{"Id", i + 1}, {"Result", i % 2}, {"HeroType", 101}, {"GameMode", 1101}, {"KHA", 5 + i},
                                {"DA", 2}, {"SAA", 7}, {"GameTime", 201612311530 + i}, {"EndTime", 201612311612 + i}});
    }
    return Value{{"code", 0},
                 {"data",
                  {{"profile", {{"NickName", nickname}, {"Level", 30}, {"VipLevel", 3}, {"Lookface", 11}}},
                   {"scores", std::move(scores)},
                   {"history", std::move(history)},
                   {"legions", Value::array({"星火"})},
                   {"clans", Value::array()}}}};
}

class RecordsPageTest : public ::testing::Test, public recordpagestest::RecordScreen {
protected:
    testsupport::FakeRecordServer fake;

    // The fake hosts are installed before any page exists, since opening a page already sends a
    // request. The cached area is set back to 0 because a value left by an earlier test would
    // change the default area of a player's own page.
    void SetUp() override {
        fake.install();
        // The profile cache is one object for the process.
        OVPersonalInfosCache::instance()->setAreaid(0);
        OVSession::sharedInstance()->setLoginSuccessBackDicInfo(Value{{"openid", "open-42"}, {"nickname", "青锋"}, {"url", ""}});
    }
    // The order matters. Replies still held are released first so that the loads waiting for them
    // can end, then the main and background work is drained, and only then is the shared database
    // object reset, when no late answer should still be using it.
    void TearDown() override {
        fake.release();
        testenv::settle();
        DispatchQueue::waitForGlobalQueueIdle(2);
        OVDbManager::resetSharedInstance();
    }
    // Expected names are read from the area table instead of being written into the tests. An id
    // missing from it becomes "?".
    static std::string areaName(std::int64_t areaId) {
        return OVServerInfoConstant::sharedInstance()->serverNameWithServerId(areaId).value_or("?");
    }
    // Roles go both to the user model and to the page, so the copy into the model has to come
    // before the list is moved into the page. All setters run before show, as the first load
    // starts from them.
    Ref<OVNormalGainsVC> open(std::vector<Ref<RoleInfoModel>> roles, bool isOther = false) {
        auto home = New<OVTweetUserHomeModel>();
        home->nickname = "青锋";
        home->roleinfo = roles;
        auto page = New<OVNormalGainsVC>();
        page->setIsOther(isOther);
        page->setRoleInfos(std::move(roles));
        page->setUserHomeModel(home);
        show(page);
        return page;
    }
    // Lets pending answers arrive, passes run loop time for what they trigger, and lays out the
    // window, so that labels and rows can be read afterwards.
    void settleLoads() {
        testenv::settle();
        RunLoop::main().advance(0.5);
        window->layoutIfNeeded();
    }
    // Lists the matching requests in sending order as "area:user", for example "1:501". This
    // checks host and role together: a right role sent to a wrong area shows up as a difference. A
    // body without a user id is listed with "?" instead of being dropped, so the count stays true.
    std::vector<std::string> userIdsSent(const std::string& query = kProfileQuery) const {
        std::vector<std::string> ids;
        for (const auto& request : fake.requests()) {
            if (request.query != query) continue;
            const auto body = Value::parse(request.request.body);
            ids.push_back(std::to_string(request.areaId) + ":" + (body.is_object() && body.contains("userId") ? body["userId"].get<std::string>() : "?"));
        }
        return ids;
    }
    // The tests take the right bar button as the outward sign that the page has an answer to show.
    static bool hasShare(const Ref<OVNormalGainsVC>& page) { return page->navigationItem()->rightBarButtonItem() != nullptr; }
    // Asks the page for the cell directly and then announces its display, in the order a table
    // view does. Rows outside the visible part can be checked this way without scrolling, and
    // content set in either call is present.
    Ref<UITableViewCell> cellAt(const Ref<OVNormalGainsVC>& page, NSInteger section, NSInteger row) {
        auto& table = *page->tableView();
        auto path = NSIndexPath::indexPathForRow(row, section);
        auto cell = page->tableViewCellForRowAtIndexPath(table, path);
        page->tableViewWillDisplayCell(table, *cell, path);
        return cell;
    }
};

TEST_F(RecordsPageTest, DefaultAreaOfOwnAndOtherPages) {
    struct Case {
        const char* what;
        bool isOther;
        std::int64_t cached;
        std::int64_t expectedArea;
        std::vector<std::string> sent;
    };
    // An own page prefers the cached area, and with 0 cached falls back to the area of the first
    // role. Another player's page ignores the cache, since it belongs to the logged-in user. A
    // cached area where the player has no role, 5 here, stays selected but sends nothing, as there
    // is no user id to ask for.
    const Case cases[] = {
        {"own, cached 9", false, 9, 9, {"9:701"}},
        {"own, nothing cached", false, 0, 1, {"1:501"}},
        {"other, own cache ignored", true, 9, 1, {"1:501"}},
        {"own, cached area without a role", false, 5, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One fake serves all cases, so requests of the case before would otherwise count for this
        // one.
        fake.clearRequests();
        OVPersonalInfosCache::instance()->setAreaid(c.cached);
        auto page = open({role(501, 1), role(701, 9)}, c.isOther);
        settleLoads();
        EXPECT_EQ(page->serverPickerId(), c.expectedArea);
        EXPECT_EQ(userIdsSent(), c.sent);
        EXPECT_EQ(page->serverPickerView()->serverLabel()->text(), areaName(c.expectedArea));
    }
}

TEST_F(RecordsPageTest, ASuccessfulLoadFillsCardModesAndGames) {
    fake.setRecord(1, kProfileQuery, 501,
                   profileAnswer("青锋", Value::array({scoresEntry(1101, 1450), scoresEntry(1116, 3200)})));
    auto page = open({role(501, 1)});
    settleLoads();
    EXPECT_EQ(userIdsSent(), std::vector<std::string>{"1:501"});
    ASSERT_TRUE(page->profileAndHistoryModel());
    EXPECT_TRUE(hasShare(page));
    EXPECT_TRUE(page->personalGameCardView()->tipIsHide());
    EXPECT_EQ(page->personalGameCardView()->nameLabel()->text(), "青锋");
    EXPECT_FALSE(page->personalGameCardView()->wealthBtn()->isHidden());
    // Only rows 0 and 4 have a score in the answer, 1450 for mode 1101 and 3200 for mode 1116. The
    // three rows between show starting values instead: 1200, or 2200 in row 2.
    const std::pair<NSInteger, const char*> rows[] = {{0, "等级分 1450"}, {1, "等级分 1200"}, {2, "等级分 2200"},
                                                      {3, "等级分 1200"}, {4, "平均战斗力 3200"}};
    for (const auto& [row, text] : rows) {
        auto cell = std::dynamic_pointer_cast<OVPersonalGameModelItemCell>(cellAt(page, 2, row));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->level()->text(), text) << row;
    }
    // Three is the default number of games in profileAnswer.
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->tableView(), 3), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<OVGamePlayCell>(cellAt(page, 3, 0)));
    EXPECT_FALSE(writeViewShot(window, "records_page").empty());

    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("我的资产"));
    RunLoop::main().advance(0.4);
    EXPECT_EQ(nav->topViewController()->className(), "OVPersonalWealthViewController");
}

TEST_F(RecordsPageTest, FailuresAndRefusalsStoreNothingAndTheTipReloads) {
    struct Case {
        const char* what;
        testsupport::CannedReply reply;
    };
    // Each reply fails at a different stage: the HTTP status, the answer's code, the missing data
    // and the parsing. The second carries a usable profile on purpose, so that a page looking only
    // at the data and not at the code would be caught.
    const Case cases[] = {
        {"server error", {500, "application/json", "{}"}},
        {"non-zero code", {200, "application/json", R"({"code":3,"data":{"profile":{"NickName":"x"}}})"}},
        {"no data", {200, "application/json", R"({"code":0})"}},
        {"not JSON", {200, "application/json", "<html>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake.clearScripts();
        fake.clearRequests();
        fake.script(1, kProfileQuery, c.reply);
        auto page = open({role(501, 1)});
        settleLoads();
        EXPECT_EQ(page->keptAnswer(areaName(1)), nullptr);
        EXPECT_FALSE(hasShare(page));
        EXPECT_EQ(page->gameInfoTipText(), OVNormalGainsVC::kFailedTip);
        EXPECT_EQ(page->personalGameCardView()->tipView()->text(), OVNormalGainsVC::kFailedTip);
        EXPECT_FALSE(page->personalGameCardView()->tipIsHide());

        // A scripted reply goes before a stored record, so the failure has to be cleared before
        // the record can answer the reload.
        fake.clearScripts();
        fake.setRecord(1, kProfileQuery, 501, profileAnswer("青锋", Value::array()));
        UITestDriver driver;
        ASSERT_TRUE(driver.tap(page->personalGameCardView()->tipView()));
        settleLoads();
        // One request from opening the page and one from tapping the tip.
        EXPECT_EQ(userIdsSent().size(), 2u);
        EXPECT_TRUE(hasShare(page));
        EXPECT_TRUE(page->personalGameCardView()->tipIsHide());
    }
}

TEST_F(RecordsPageTest, AFailedReloadKeepsTheEarlierAnswer) {
    fake.setRecord(1, kProfileQuery, 501, profileAnswer("青锋", Value::array()));
    auto page = open({role(501, 1)});
    settleLoads();
    ASSERT_TRUE(hasShare(page));
    // The record for role 501 is still stored, but the script now answers the same query with an
    // error, so only the second load fails. The page must go on showing the first answer, without
    // the failure tip.
    fake.script(1, kProfileQuery, {500, "application/json", "{}"});
    page->beginingRefresh();
    settleLoads();
    EXPECT_TRUE(hasShare(page));
    ASSERT_TRUE(page->profileAndHistoryModel());
    EXPECT_TRUE(page->personalGameCardView()->tipIsHide());
}

TEST_F(RecordsPageTest, PickingIsIgnoredWhileALoadRunsAndAnswersStayWithTheirArea) {
    fake.setRecord(1, kProfileQuery, 501, profileAnswer("一区角色", Value::array()));
    fake.setRecord(9, kProfileQuery, 701, profileAnswer("九区角色", Value::array()));
    // The last field of the reply, true, makes the fake hold it back, which keeps the load running
    // until release is called.
    fake.script(1, kProfileQuery, {200, "application/json", profileAnswer("一区角色", Value::array()).dump(), true});
    auto page = open({role(501, 1), role(701, 9)});
    // Waits until the request has really reached the host; tapping earlier could happen before the
    // load had begun and prove nothing.
    testenv::waitFor([&] { return fake.heldCount() == 1; });
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->serverPickerView()));
    EXPECT_EQ(driver.findByClassName("OVGameServerTableView"), nullptr);

    // A pick that lands meanwhile does not take over the answer asked for.
    OVGameServerTableView dropdownStandIn;
    // With the picker refusing to open, no real dropdown exists, so the delegate method is called
    // directly with a separate one.
    page->gameServerViewDidselectServer(dropdownStandIn, areaName(9));
    fake.release();
    settleLoads();
    ASSERT_TRUE(page->keptAnswer(areaName(1)));
    EXPECT_EQ(page->keptAnswer(areaName(1))->data->profile->NickName, "一区角色");
    // The answer was asked for area 1 and must be filed there. If the page used the area selected
    // at arrival, the profile of area 1 would turn up under area 9.
    EXPECT_EQ(page->keptAnswer(areaName(9)), nullptr);

    // Switching after the load: the label at once, the area's own answer later.
    fake.clearScripts();
    ASSERT_TRUE(driver.tap(page->serverPickerView()));
    RunLoop::main().advance(0.35);
    ASSERT_TRUE(driver.tapText(areaName(9)));
    // Checked before the loads settle, so the label has to change with the pick and not with the
    // answer.
    EXPECT_EQ(page->serverPickerView()->serverLabel()->text(), areaName(9));
    settleLoads();
    EXPECT_EQ(page->profileAndHistoryModel()->profile->NickName, "九区角色");

    // Back to area 1 with its host failing: its kept answer shows again.
    fake.script(1, kProfileQuery, {500, "application/json", "{}"});
    ASSERT_TRUE(driver.tap(page->serverPickerView()));
    RunLoop::main().advance(0.35);
    ASSERT_TRUE(driver.tapText(areaName(1)));
    settleLoads();
    EXPECT_EQ(page->profileAndHistoryModel()->profile->NickName, "一区角色");
}

TEST_F(RecordsPageTest, TwoRolesInOneAreaAreTwoEntries) {
    fake.setRecord(1, kProfileQuery, 501, profileAnswer("甲", Value::array()));
    fake.setRecord(1, kProfileQuery, 502, profileAnswer("乙", Value::array()));
    auto page = open({role(501, 1), role(502, 1)});
    settleLoads();
    // The second role of an area gets a numbered name. Kept answers are looked up by these names,
    // so without the suffix both roles would share one entry and the later answer would replace
    // the earlier one.
    const auto second = areaName(1) + " (2)";
    EXPECT_EQ(page->userHasServerNames(), (std::vector<std::string>{areaName(1), second}));
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->serverPickerView()));
    RunLoop::main().advance(0.35);
    writeViewShot(window, "records_two_roles_dropdown");
    ASSERT_TRUE(driver.tapText(second));
    settleLoads();
    // Both requests go to area 1, so the user id alone shows that the pick switched the role.
    EXPECT_EQ(userIdsSent(), (std::vector<std::string>{"1:501", "1:502"}));
    EXPECT_EQ(page->profileAndHistoryModel()->profile->NickName, "乙");
    EXPECT_EQ(page->keptAnswer(areaName(1))->data->profile->NickName, "甲");
}

TEST_F(RecordsPageTest, ModeRowsShowAndOpenTheFirstEntryOfTheirMode) {
    // Mode 1106 comes twice, and 2300 must win because it stands first, although 2600 is higher.
    // Modes 1101 and 1107 are left out, so their rows have nothing to open but the not-played
    // page.
    fake.setRecord(1, kProfileQuery, 501,
                   profileAnswer("青锋", Value::array({scoresEntry(1106, 2300), scoresEntry(1106, 2600), scoresEntry(1116, 800)})));
    auto page = open({role(501, 1)});
    settleLoads();
    auto arena = std::dynamic_pointer_cast<OVPersonalGameModelItemCell>(cellAt(page, 2, 2));
    EXPECT_EQ(arena->level()->text(), "等级分 2300");

    struct Case {
        NSInteger row;
        const char* opened;
    };
    for (const auto& c : {Case{2, "OVPersonalAbilityViewController"}, Case{4, "OVPersonalRPGViewController"},
                          Case{3, "OVPersonalNoPlayVC"}, Case{0, "OVPersonalNoPlayVC"}}) {
        SCOPED_TRACE(c.row);
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(c.row, 2));
        RunLoop::main().advance(0.4);
        auto top = nav->topViewController();
        EXPECT_EQ(top->className(), c.opened);
        // The two casts apply only to the page type that was opened: the ability page must receive
        // the same first entry as the row showed, and the not-played page the mode code belonging
        // to the row.
        if (auto ability = std::dynamic_pointer_cast<OVPersonalAbilityViewController>(top)) {
            EXPECT_EQ(ability->scoreModel()->Score, 2300);
        }
        if (auto none = std::dynamic_pointer_cast<OVPersonalNoPlayVC>(top)) {
            EXPECT_EQ(none->modeCode(), OVNormalGainsVC::kModeCodes[c.row]);
        }
        // The next case needs the records page on top again, so the opened page is removed without
        // animation and the work that follows is allowed to finish.
        nav->popToRootViewControllerAnimated(false);
        settleLoads();
    }
    page->tableViewDidSelectRowAtIndexPath(*page->tableView(), NSIndexPath::indexPathForRow(0, 3));
    RunLoop::main().advance(0.4);
    auto detail = std::dynamic_pointer_cast<OVPersonalMyGainsDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    window->layoutIfNeeded();
    // The column scrolls as a whole: summary (35 + 120 + 0.375 of the width) and detail (256 with the
    // 46-point item icons of the 4.7-inch screen).
    EXPECT_DOUBLE_EQ(detail->scrollView()->contentSize().height, 35 + 120 + 0.375 * 375 + 256);
}

TEST_F(RecordsPageTest, APlayerWithoutRolesGetsTheEmptyStateAndNoRequest) {
    // The page is opened as another player's, which is why the empty text speaks of "TA". Section
    // 0 still has one row.
    auto page = open({}, true);
    settleLoads();
    // Without a role there is no user id to send, so the hosts must see no request of any kind,
    // not just no profile query.
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->tableView(), 0), 1);
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("TA还没有玩过苍穹战纪哟 ~"));
    EXPECT_FALSE(hasShare(page));
}

}  // namespace
