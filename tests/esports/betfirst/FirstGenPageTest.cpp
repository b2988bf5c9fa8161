// The older bet page against the esports fake, as a player meets it through
// a push link: the seven sections for an open bet of a match, a settled bet
// and a bet without a match; the requests and their order; a refresh that
// empties lists; the stake flow from an option tile with its checks, odds
// changes, a double tap and the position sent with the order; the comment
// section, a like from it and the comment counters; the post-match data of a
// bet's ended match, opened from its link.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../bet/BetTestSupport.h"
#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/favor/OVFavorManager.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "esports/bet/OVEsportGuessConfirmAlertView.h"
#include "esports/bet/OVEsportGuessInputAlertView.h"
#include "esports/bet/OVEsportGuessPaymentTypeView.h"
#include "esports/betcells/OVEsportBetBaseView.h"
#include "esports/betcells/OVEsportGuessDetailHotBetCell.h"
#include "esports/betfirst/OVEsportBetDetailVC.h"
#include "esports/betfirst/OVEsportGuessDetailMatchBetCell.h"
#include "esports/betfirst/OVEsportHostSupportVC.h"
#include "esports/api/OVMatchCommentApi.h"
#include "esports/comment/OVEsportBetCommListVC.h"
#include "esports/comment/OVEsportGuessCommCell.h"
#include "esports/comment/OVEsportGuessCommentToolbar.h"
#include "esports/matchdata/OVEsportOffGameDataMainVC.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportOrderModel.h"
#include "base/OVBaseHeaderFooterView.h"
#include "forum/OVPostMainNoDataView.h"
#include "support/TestEnvironment.h"
#include "uikit/AlertContainerController.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

void setBalancesAt(testsupport::EsportsFake& fake, std::int64_t account, std::int64_t soulGold) {
    fake.controlGuess(Value{{"player", 10006}, {"account", account}, {"soulGold", soulGold}});
}

class FirstGenPageTest : public bettest::BetTest {
protected:
    void SetUp() override {
        bettest::BetTest::SetUp();
        CLLocationManager::resetForTesting();
        // As start-up does: the like store follows the community session.
        OVFavorManager::resetSharedInstance();
        OVDbSignedInUser::setProvider([]() -> std::optional<std::int64_t> {
            auto user = OVPostApiData::sharedInstance()->userInfo();
            if (!user || user->uid == 0) return std::nullopt;
            return user->uid;
        });
        // The demo's odds move under the open bet's first stake; here they
        // stay unless a test moves them.
        fake().controlGuess(Value{{"bet", "bet-3001"}, {"oddsOnNextStake", Value::array({1.72, 2.15})}});
    }
    void TearDown() override {
        page.reset();
        shown = {};
        CLLocationManager::resetForTesting();
        OVDbSignedInUser::setProvider(nullptr);
        OVFavorManager::resetSharedInstance();
        bettest::BetTest::TearDown();
    }
    Ref<OVEsportBetDetailVC> open(const std::string& betId) {
        page = New<OVEsportBetDetailVC>();
        page->setBetId(betId);
        shown = bettest::showInNavigation(page);
        pump();
        return page;
    }
    std::vector<std::int64_t> rows() {
        std::vector<std::int64_t> counts;
        auto& table = *page->tableView();
        for (NSInteger s = 0; s < page->numberOfSectionsInTableView(table); ++s) {
            counts.push_back(page->tableViewNumberOfRowsInSection(table, s));
        }
        return counts;
    }
    std::vector<std::string> headers() {
        std::vector<std::string> titles;
        for (NSInteger s = 0; s < OVEsportBetDetailVC::kSectionCount; ++s) {
            const auto header = page->headerOf(s);
            titles.push_back(header.link.empty() ? header.title : header.title + "|" + header.link);
        }
        return titles;
    }
    // The root fields of the GraphQL requests the fake received since `from`.
    std::vector<std::string> fieldsSince(std::size_t from) {
        std::vector<std::string> names;
        const Value all = requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            const Value& record = all[i];
            if (!record.contains("fields")) continue;
            for (const auto& field : record["fields"]) {
                // The comment list loads on its own.
                if (field["name"] != "comments") names.push_back(field["name"].get<std::string>());
            }
        }
        return names;
    }
    std::size_t requestCount() { return requests().size(); }
    bool toastShows(const std::string& text) { return UITestDriver().findByText(text) != nullptr; }
    template <class Card>
    Ref<Card> onScreen(const char* name) {
        return std::dynamic_pointer_cast<Card>(UITestDriver().findByClassName(name));
    }
    // Taps the option tile at `index` of the bet card.
    void tapOption(std::size_t index) {
        auto card = std::dynamic_pointer_cast<OVEsportGuessBetCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(card);
        ASSERT_LT(index, card->tipLabels().size());
        EXPECT_TRUE(UITestDriver().tap(card->tipLabels()[index]));
        pump();
    }

    Ref<OVEsportBetDetailVC> page;
    bettest::Shown shown;
};

TEST_F(FirstGenPageTest, TheSectionsOfEachKindOfBet) {
    signInApp(10006, "云岚");
    struct Case {
        const char* bet;
        std::vector<std::int64_t> rows;
        std::vector<std::string> headers;
    };
    const Case cases[] = {
        // Open, of a live match: comparison, three of five meetings, both
        // sides' experts, no orders yet, no ranking, four comments.
        {"bet-3001", {1, 1, 3, 1, 1, 0, 5},
         {"", "赛前数据对比", "对战记录|更多", "主播、达人支持", "我的本场支持记录", "", "评论"}},
        // Settled, without experts: the one earlier meeting of its teams (its
        // own match), the player's two orders, the ranking of four earners and
        // the player, with the own row (five entries give titles, the own row
        // and places 1 to 3).
        {"bet-3002", {1, 1, 1, 0, 3, 5, 0},
         {"", "赛前数据对比", "对战记录", "", "我的本场支持记录", "本场收益土豪榜|更多", ""}},
        // No match: titles and the open's seven teams, one option each;
        // nothing of a match.
        {"bet-3003", {1, 8, 0, 0, 1, 0, 0}, {"", "战队概况", "", "", "我的本场支持记录", "", ""}},
        {"no-such-bet", {}, {"", "", "", "", "", "", ""}},
        {"bad id\"}", {}, {"", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bet);
        open(c.bet);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(headers(), c.headers);
        const bool empty = c.rows.empty();
        EXPECT_EQ(page->noDataView()->superview() != nullptr, empty);
        if (empty) { EXPECT_TRUE(toastShows("暂时没有竞猜记录~")); }
    }
}

TEST_F(FirstGenPageTest, AnEndedMatchsPostMatchDataOpensFromItsLink) {
    signInApp(10006, "云岚");
    // A settled bet of the guessing seeds: its match has ended and the
    // server holds the data of its games.
    open("bet-1006");
    const auto bet = page->betModel();
    ASSERT_TRUE(bet && bet->match);
    EXPECT_TRUE(bet->match->syncKelData);
    EXPECT_EQ(headers()[OVEsportBetDetailVC::kTeams], "赛前数据对比|查看赛后数据");
    UITestDriver driver(shown.window);
    ASSERT_TRUE(driver.tapText("查看赛后数据"));
    pump();
    auto data = as<OVEsportOffGameDataMainVC>(shown.navigation->topViewController());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->matchId(), bet->match->matchId);
    EXPECT_EQ(data->rounds(), bet->match->BORound);
    EXPECT_TRUE(driver.findByText("个人数据"));
    EXPECT_FALSE(data->postMainNoneDataView()->superview()) << "game one's data shows";
}

TEST_F(FirstGenPageTest, RequestsGoOutTogetherAndTheMatchListsFollowTheBet) {
    signInApp(10006, "云岚");
    std::size_t from = requestCount();
    open("bet-3001");
    auto fields = fieldsSince(from);
    // The meetings and both sides' experts are asked once the bet is there.
    const auto bet = std::find(fields.begin(), fields.end(), "bet");
    ASSERT_NE(bet, fields.end());
    for (const char* follower : {"teamGameRecords", "orderOfExperts"}) {
        EXPECT_GT(std::find(fields.begin(), fields.end(), follower), bet) << follower;
    }
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"bet", "historyOfBet", "orderOfExperts", "orderOfExperts",
                                                "teamGameRecords", "user"}));

    // A pull asks all six at once.
    from = requestCount();
    page->beginingRefresh();
    pump();
    fields = fieldsSince(from);
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"bet", "historyOfBet", "orderOfExperts", "orderOfExperts",
                                                "teamGameRecords", "user"}));

    // A bet without a match never asks for meetings or experts.
    from = requestCount();
    open("bet-3003");
    page->beginingRefresh();
    pump();
    for (const auto& name : fieldsSince(from)) EXPECT_TRUE(name != "teamGameRecords" && name != "orderOfExperts") << name;
}

TEST_F(FirstGenPageTest, AGoodReplyReplacesItsListAndAFailureKeepsIt) {
    signInApp(10006, "云岚");
    // An open bet has no ranking yet; settled (a decided bet stays decided,
    // so this is the one way its ranking changes), the refresh shows its winners.
    open("bet-3001");
    ASSERT_TRUE(page->ranks().empty());
    ASSERT_EQ(rows()[OVEsportBetDetailVC::kRanking], 0);
    ASSERT_EQ(fake().controlGuess(Value{{"bet", "bet-3001"}, {"status", 3}, {"winner", 0}}).value("ok", false), true);
    page->beginingRefresh();
    pump();
    EXPECT_FALSE(page->ranks().empty()) << "a refreshed bet shows no stale ranking";
    EXPECT_EQ(static_cast<std::size_t>(rows()[OVEsportBetDetailVC::kRanking]), page->ranks().size());
    // The server is gone: what is shown stays.
    const auto orders = page->myOrders().size();
    fake().stop();
    page->beginingRefresh();
    pump();
    EXPECT_TRUE(page->betModel());
    EXPECT_EQ(page->myOrders().size(), orders);
    EXPECT_EQ(rows().size(), 7u);
    std::string why;
    ASSERT_TRUE(fake().start(&why)) << why;
}

TEST_F(FirstGenPageTest, AReusedHeaderKeepsNoEarlierLink) {
    signInApp(10006, "云岚");
    open("bet-3002");
    auto table = page->tableView();
    // Scrolling down and back hands headers with links to sections without.
    std::set<const UIView*> seen;
    for (int round = 0; round < 3; ++round) {
        for (const NSInteger section : {OVEsportBetDetailVC::kRanking, OVEsportBetDetailVC::kBetCard,
                                        OVEsportBetDetailVC::kMyOrders, OVEsportBetDetailVC::kTeams}) {
            table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, section), UITableViewScrollPosition::Top, false);
            table->layoutIfNeeded();
            for (NSInteger s = 1; s < OVEsportBetDetailVC::kSectionCount; ++s) {
                auto header = std::dynamic_pointer_cast<OVBaseHeaderFooterView>(table->headerViewForSection(s));
                if (!header) continue;
                seen.insert(header.get());
                const bool linked = !page->headerOf(s).link.empty();
                EXPECT_EQ(header->gestureRecognizers().size(), linked ? 1u : 0u) << s;
                EXPECT_EQ(header->detailLabel()->text(), page->headerOf(s).link) << s;
            }
        }
    }
    EXPECT_GE(seen.size(), 2u);
    // A tap on the plain "我的本场支持记录" header leads nowhere.
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, OVEsportBetDetailVC::kMyOrders),
                                  UITableViewScrollPosition::Top, false);
    table->layoutIfNeeded();
    auto mine = table->headerViewForSection(OVEsportBetDetailVC::kMyOrders);
    ASSERT_TRUE(mine);
    UITestDriver().tap(mine);
    pump();
    EXPECT_EQ(shown.navigation->topViewController(), page);
}

TEST_F(FirstGenPageTest, AClosedBetOrNoMoneyOrAMissingOptionStopsTheStake) {
    signInApp(10006, "云岚");
    open("bet-3002");
    tapOption(0);
    EXPECT_TRUE(toastShows("竞猜已结束"));
    EXPECT_TRUE(page->locationManager()) << "locating starts in any case";

    setBalancesAt(fake(), 0, 0);
    open("bet-3001");
    tapOption(1);
    EXPECT_TRUE(toastShows("抱歉,您暂无可用魂币或支持劵,无法进行竞猜!"));
    EXPECT_TRUE(toastShows("如何获得?"));

    setBalancesAt(fake(), 50, 0);
    open("bet-3001");
    page->handleChipInClick(2);
    pump();
    EXPECT_TRUE(toastShows("加载失败"));
    page->handleChipInClick(-1);
    pump();
    EXPECT_FALSE(page->alertController());
}

TEST_F(FirstGenPageTest, TheAmountChecksInTheirOrderAndOneOrderForADoubleTap) {
    signInApp(10006, "云岚");
    setBalancesAt(fake(), 600, 0);
    fake().controlGuess(Value{{"bet", "bet-3001"}, {"minBet", 10}, {"maxBet", 500}});
    open("bet-3001");
    tapOption(0);
    auto dialog = onScreen<OVEsportGuessInputAlertView>("OVEsportGuessInputAlertView");
    ASSERT_TRUE(dialog) << "coupons only: no chooser";
    EXPECT_EQ(page->paymentType(), 0);
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    for (const auto& c : {Case{0, "您的支持数量为0"}, Case{700, "支持券不足,请重新输入!!!"},
                          Case{5, "本场最低支持数额10支持券"}, Case{600, "本场支持的最高数额500支持券"}}) {
        page->guessInputAlertViewDidTapConfirm(*dialog, c.amount, page->betModel(), nullptr);
        pump(0.2);
        EXPECT_TRUE(toastShows(c.text)) << c.text;
    }
    EXPECT_TRUE(events("bet-order").empty());
    // A maximum of 0 sets no upper limit: the server judges.
    page->betModel()->maxBet = 0;
    page->guessInputAlertViewDidTapConfirm(*dialog, 550, page->betModel(), nullptr);
    page->guessInputAlertViewDidTapConfirm(*dialog, 550, page->betModel(), nullptr);
    EXPECT_TRUE(page->isPaying());
    pump();
    EXPECT_EQ(events("bet-order").size(), 0u) << "the server's own maximum still refuses";
    EXPECT_TRUE(toastShows("高于本场最高支持数额"));
    EXPECT_FALSE(page->isPaying());

    fake().controlGuess(Value{{"bet", "bet-3001"}, {"maxBet", 0}});
    open("bet-3001");
    tapOption(0);
    dialog = onScreen<OVEsportGuessInputAlertView>("OVEsportGuessInputAlertView");
    ASSERT_TRUE(dialog);
    page->guessInputAlertViewDidTapConfirm(*dialog, 550, page->betModel(), nullptr);
    page->guessInputAlertViewDidTapConfirm(*dialog, 550, page->betModel(), nullptr);
    pump();
    EXPECT_EQ(events("bet-order").size(), 1u) << "a double tap places one order";
    EXPECT_TRUE(toastShows("支持成功"));
}

TEST_F(FirstGenPageTest, OddsThatMoveBeforeOrAtTheOrderAreConfirmedFirst) {
    signInApp(10006, "云岚");
    open("bet-3001");
    tapOption(0);
    // Both currencies: the chooser, then soul coins.
    auto chooser = onScreen<OVEsportGuessPaymentTypeView>("OVEsportGuessPaymentTypeView");
    ASSERT_TRUE(chooser);
    UITestDriver().tap(chooser->soulBtn());
    pump();
    EXPECT_EQ(page->paymentType(), 1);
    auto dialog = onScreen<OVEsportGuessInputAlertView>("OVEsportGuessInputAlertView");
    ASSERT_TRUE(dialog);
    // Reloaded with new odds while the dialog is open; a change below a
    // hundredth is no change.
    page->betModel()->betOptions[0]->odds = 1.7201f;
    page->guessInputAlertViewDidTapConfirm(*dialog, 100, page->betModel(), nullptr);
    pump();
    ASSERT_EQ(events("bet-order").size(), 1u);
    EXPECT_EQ(events("bet-order")[0]["cost"], 1);
    EXPECT_TRUE(toastShows("支持成功"));
    pump(2);

    tapOption(0);
    chooser = onScreen<OVEsportGuessPaymentTypeView>("OVEsportGuessPaymentTypeView");
    ASSERT_TRUE(chooser) << (page->presentedViewController() ? page->presentedViewController()->className() : "none");
    UITestDriver().tap(chooser->soulBtn());
    pump();
    dialog = onScreen<OVEsportGuessInputAlertView>("OVEsportGuessInputAlertView");
    ASSERT_TRUE(dialog);
    page->betModel()->betOptions[0]->odds = 1.9f;
    page->guessInputAlertViewDidTapConfirm(*dialog, 100, page->betModel(), nullptr);
    pump();
    auto confirm = onScreen<OVEsportGuessConfirmAlertView>("OVEsportGuessConfirmAlertView");
    ASSERT_TRUE(confirm) << "the local change asks first";
    EXPECT_FLOAT_EQ(page->currentSelecteBetOptionOdds(), 1.9f);
    EXPECT_EQ(events("bet-order").size(), 1u);
    // The server's odds moved too: it answers with its odds, confirmed again.
    fake().controlGuess(Value{{"bet", "bet-3001"}, {"odds", Value::array({2.05, 2.15})}});
    page->guessConfirmAlertViewDidTapConfirm(*confirm, 100, page->betModel(), nullptr);
    pump();
    EXPECT_EQ(events("bet-odds-moved").size(), 1u);
    confirm = onScreen<OVEsportGuessConfirmAlertView>("OVEsportGuessConfirmAlertView");
    ASSERT_TRUE(confirm);
    EXPECT_FLOAT_EQ(page->currentSelecteBetOptionOdds(), 2.05f);
    page->guessConfirmAlertViewDidTapConfirm(*confirm, 100, page->betModel(), nullptr);
    pump();
    EXPECT_EQ(events("bet-order").size(), 2u);
}

TEST_F(FirstGenPageTest, OnlyAnAccurateConvertedPositionGoesWithTheOrder) {
    signInApp(10006, "云岚");
    setBalancesAt(fake(), 0, 800);
    open("bet-3001");
    tapOption(1);
    ASSERT_TRUE(page->locationManager());
    EXPECT_GE(CLLocationManager::authorizationRequestCount(), 1) << "when in use only";
    EXPECT_TRUE(page->locationManager()->isMonitoringSignificantLocationChanges());
    const CLLocationCoordinate2D raw{36.06, 103.83};
    CLLocationManager::deliverLocations({New<CLLocation>(raw, 0, 0, -1, 0, 0, NSDate::now())});
    pump(0.1);
    EXPECT_FALSE(page->location()) << "accuracy 0 is no fix";
    CLLocationManager::deliverLocations({New<CLLocation>(raw, 0, 12, -1, 0, 0, NSDate::now()),
                                         New<CLLocation>(raw, 0, 0, -1, 0, 0, NSDate::now())});
    pump(0.1);
    ASSERT_TRUE(page->location()) << "the newest usable fix";
    EXPECT_NE(page->location()->coordinate().latitude, raw.latitude) << "moved to the map datum";
    EXPECT_FALSE(page->locationManager()->isUpdatingLocation());
    auto dialog = onScreen<OVEsportGuessInputAlertView>("OVEsportGuessInputAlertView");
    ASSERT_TRUE(dialog);
    page->guessInputAlertViewDidTapConfirm(*dialog, 50, page->betModel(), nullptr);
    pump();
    ASSERT_EQ(events("bet-order").size(), 1u);
    EXPECT_EQ(events("bet-order")[0]["located"], true);
    // Gone with the page: no monitoring left.
    const Weak<CLLocationManager> manager = page->locationManager();
    shown.navigation->popViewControllerAnimated(false);
    shown.navigation->setViewControllers({New<UIViewController>()}, false);
    page.reset();
    pump();
    auto left = manager.lock();
    EXPECT_TRUE(!left || (!left->isUpdatingLocation() && !left->isMonitoringSignificantLocationChanges()));
}

TEST_F(FirstGenPageTest, TheSupportRowOpensThatSidesExperts) {
    signInApp(10006, "云岚");
    open("bet-3001");
    EXPECT_EQ(page->leftTeamInsistArray().size(), 4u);
    EXPECT_EQ(page->rightTeamInsistArray().size(), 2u);
    page->tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, OVEsportBetDetailVC::kSupport),
                                              UITableViewScrollPosition::Top, false);
    page->tableView()->layoutIfNeeded();
    EXPECT_TRUE(UITestDriver().tap(UITestDriver().find([](const UIView& view) {
        return view.accessibilityLabel() == "右方达人支持";
    })));
    pump();
    auto list = std::dynamic_pointer_cast<OVEsportHostSupportVC>(shown.navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->guessId(), "bet-3001");
    EXPECT_EQ(list->teamId(), "ft2");
    EXPECT_EQ(list->orders().size(), 2u);
    list->tableView()->layoutIfNeeded();
    ASSERT_EQ(list->tableView()->visibleCells().size(), 2u);
    EXPECT_GE(list->tableView()->visibleCells()[0]->frame().size.height, 66);
}

TEST_F(FirstGenPageTest, CommentsShowFiveRowsAndTheMoreRowAndTheCountersFollowTheBet) {
    signInApp(10006, "云岚");
    open("bet-3001");
    auto& table = *page->tableView();
    const NSInteger section = OVEsportBetDetailVC::kComments;
    auto rowAt = [&](NSInteger row) {
        return page->tableViewCellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section));
    };
    // Four comments and the more row.
    ASSERT_EQ(rows()[section], 5);
    EXPECT_EQ(rowAt(4)->textLabel()->text(), "点击查看更多");
    for (const char* text : {"第一条新评论", "第二条新评论", "第三条新评论"}) {
        bool sent = false;
        OVMatchCommentApi::addCommentWithTopicId(
            "bet-3001", 0, text, 0, "", [&sent](bool ok, const std::optional<std::string>&) { sent = ok; }, [] {});
        pump();
        ASSERT_TRUE(sent) << text;
    }
    page->commentListVc()->refreshData();
    pump();
    // Seven comments: still five rows, the more row sixth; the bar scrolls
    // five after a load and up to ten once the page reappears.
    ASSERT_EQ(page->commentListVc()->comments().size(), 7u);
    EXPECT_EQ(rows()[section], 6);
    for (NSInteger row = 0; row < 5; ++row) EXPECT_TRUE(std::dynamic_pointer_cast<OVEsportGuessCommCell>(rowAt(row)));
    EXPECT_EQ(rowAt(5)->textLabel()->text(), "点击查看更多");
    EXPECT_EQ(page->commentToolbar()->messageData().size(), 5u);
    page->viewWillAppear(false);
    EXPECT_EQ(page->commentToolbar()->messageData().size(), 7u);

    // A like from the page's row: one request while it runs, one more like,
    // and none again once stored.
    auto liked = page->commentListVc()->comments()[0];
    const auto likes = liked->likes;
    auto row = std::dynamic_pointer_cast<OVEsportGuessCommCell>(rowAt(0));
    ASSERT_TRUE(row && row->favorBlock);
    const std::size_t from = requestCount();
    row->favorBlock();
    row->favorBlock();
    pump();
    EXPECT_EQ(liked->likes, likes + 1);
    auto likeRequests = [&] {
        const auto fields = fieldsSince(from);
        return std::count(fields.begin(), fields.end(), "addLikes");
    };
    EXPECT_EQ(likeRequests(), 1);
    std::dynamic_pointer_cast<OVEsportGuessCommCell>(rowAt(0))->favorBlock();
    pump();
    EXPECT_EQ(liked->likes, likes + 1);
    EXPECT_EQ(likeRequests(), 1);

    // Sent comments count up; a deletion on a count of 0 leaves the bar at 0.
    page->betModel()->totalComment = 7;
    page->commentListVc()->didSendCommentBlock();
    EXPECT_EQ(page->betModel()->totalComment, 8);
    EXPECT_EQ(page->commentToolbar()->numBtn()->text(), "8");
    page->betModel()->totalComment = 0;
    page->commentListVc()->didDeleteCommentBlock();
    EXPECT_EQ(page->commentToolbar()->numBtn()->text(), "");
}

}  // namespace
