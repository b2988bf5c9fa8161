// The post-match data page against a stand-in endpoint whose replies the
// test sets and holds: the round cache, late and out-of-order replies, one
// or three teams, failures and retries, no network, and the round titles.
#include <string>
#include <vector>

#include "MatchDataTestSupport.h"
#include "container/OVSegmentPageViewController.h"
#include "support/PixelProbe.h"
#include "6_util/NSBundle+Orvyn.h"
#include "device/analytics/AnalyticsClient.h"
#include "esports/matchdata/OVEsportGameDataTopView.h"
#include "esports/matchdata/OVEsportOffGameDataMainVC.h"
#include "esports/matchdata/OVEsportOffGameDataMemberVC.h"
#include "esports/matchdata/OVEsportOffGameDataTeamVC.h"
#include "forum/OVPostMainNoDataView.h"
#include "network/Reachability.h"
#include "support/TestEnvironment.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVNormalMenuPickerView.h"

using matchdatatest::MatchDataTest;
using matchdatatest::teamJson;

namespace {

// Wraps a team list in the envelope the page expects, with "error" 0 marking it as a real answer.
// The argument goes in untouched, so a test can also pass a null, a string or a list with a
// non-team entry to build a malformed reply.
Value roundReply(Value teams) { return {{"data", {{"teamMatchDatas", std::move(teams)}}}, {"error", 0}}; }

// Both teams have five players and the first one is the winner. Rounds built here differ only in
// names, which is why the left name in the header is enough to tell which round is on show.
Value twoTeams(const std::string& first, const std::string& second) {
    return roundReply(Value::array({teamJson("t1", first, 5, true), teamJson("t2", second, 5, false)}));
}

class MatchDataMainPageTest : public MatchDataTest {
protected:
    // The endpoint has to exist before a page opens, because its address is written into the
    // settings here. It starts with no replies, so a round the test has not set answers HTTP 500.
    void SetUp() override {
        MatchDataTest::SetUp();
        useOffDataServer();
    }

    // Match id and round count go in before the page is shown, since the first round is requested
    // as it appears. The id holds a double quote, a character that would end a quoted string early
    // if written into a query unescaped.
    Ref<OVEsportOffGameDataMainVC> open(std::int64_t rounds) {
        page = New<OVEsportOffGameDataMainVC>();
        page->setMatchId("lm\"1");
        page->setRounds(rounds);
        show(page);
        // The first request is finished here unless its round is held; the layout pass then gives
        // labels and rows their places before a test looks for them.
        testenv::settle();
        window->layoutIfNeeded();
        return page;
    }

    // The empty state's tip while it covers the page; "" when it is gone.
    std::string emptyTip() {
        // Whether the view is attached decides the result, as the label's text alone cannot tell
        // if the tip is on screen.
        const auto& empty = page->postMainNoneDataView();
        return empty->superview() ? empty->tip1()->text() : "";
    }
    std::string headerLeftName() { return page->topView()->leftTeamName()->text(); }
    // Takes the menu's zero-based index, while rounds count from 1: pick(1) shows round 2 and
    // pick(0) round 1.
    void pick(std::int64_t index) {
        page->selectRoundAtIndex(index);
        testenv::settle();
    }

    Ref<OVEsportOffGameDataMainVC> page;
};


// A count of zero or less gives one "no data" entry instead of an empty menu. Chinese numerals run
// to round 11 (index 10); from round 12 (index 11) the title is written with digits.
TEST_F(MatchDataMainPageTest, RoundTitlesNameElevenRoundsThenCount) {
    EXPECT_EQ(OVEsportOffGameDataMainVC::menuTitlesForRounds(0), std::vector<std::string>{"暂无数据"});
    EXPECT_EQ(OVEsportOffGameDataMainVC::menuTitlesForRounds(-2), std::vector<std::string>{"暂无数据"});
    EXPECT_EQ(OVEsportOffGameDataMainVC::menuTitlesForRounds(3),
              (std::vector<std::string>{"第一场", "第二场", "第三场"}));
    const auto thirteen = OVEsportOffGameDataMainVC::menuTitlesForRounds(13);
    ASSERT_EQ(thirteen.size(), 13u);
    EXPECT_EQ(thirteen[10], "第十一场");
    EXPECT_EQ(thirteen[11], "第12场");
    EXPECT_EQ(thirteen[12], "第13场");
}

TEST_F(MatchDataMainPageTest, WithoutRoundsNothingIsAskedAndTapsDoNothing) {
    open(0);
    EXPECT_EQ(page->title(), "暂无数据");
    EXPECT_EQ(emptyTip(), "暂无数据~");
    // With no rounds there is nothing to choose from, so the title stays plain text and no picker
    // is installed.
    EXPECT_FALSE(page->navigationItem()->titleView());
    UITestDriver driver;
    driver.tapText("暂无数据~");
    testenv::settle();
    EXPECT_TRUE(server->roundsAsked().empty());
    EXPECT_EQ(emptyTip(), "暂无数据~");
}

TEST_F(MatchDataMainPageTest, FirstRoundLoadsAndFillsHeaderAndPages) {
    server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
    open(3);
    EXPECT_EQ(page->currentRound(), 1);
    // Three rounds exist but only the first is requested; the others wait until they are picked.
    EXPECT_EQ(server->roundsAsked(), std::vector<std::int64_t>{1});
    EXPECT_EQ(emptyTip(), "");
    EXPECT_EQ(headerLeftName(), "霜刃战队");
    EXPECT_EQ(page->vcmem()->model().size(), 2u);
    EXPECT_EQ(page->vcteam()->model().size(), 2u);
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("个人数据"));
    EXPECT_TRUE(driver.findByText("团队数据"));
    // The row joins the team name, "、" and the player's name. teamJson builds that name as team
    // name, "选手" and a number from 1, hence the team name appears twice.
    EXPECT_TRUE(driver.findByText("霜刃战队、霜刃战队选手1"));
}

// The bar is white with a blue stripe under the chosen page's blue title.
TEST_F(MatchDataMainPageTest, TheSegmentBarMarksThePageWithAStripe) {
    server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
    open(3);
    const auto& bar = page->segmentPageVC()->segmentControl();
    ASSERT_TRUE(bar);
    // The probe returns a list of faults, so comparing it with an empty list puts what it found
    // into the failure message.
    EXPECT_EQ(stripeBarFaults(*bar, 0x36a6fa, 0x36a6fa, 0x666666, {0, 1}), std::vector<std::string>{});
}

// A reply whose "error" is set is no answer, whatever data it carries: the
// round is not kept and a tap asks again.
TEST_F(MatchDataMainPageTest, AReplyWithAnErrorBesideItsDataIsNoAnswer) {
    // The reply is complete apart from the error code, so nothing but that code can cause the
    // refusal.
    Value partial = twoTeams("霜刃战队", "赤焰龙骑");
    partial["error"] = 3;
    server->setReply(1, partial);
    open(3);
    // The round cache is keyed by the round number written as text, so round 1 is found under "1".
    EXPECT_EQ(page->dataDic().count("1"), 0u);
    EXPECT_NE(headerLeftName(), "霜刃战队");
    EXPECT_NE(emptyTip(), "");
}

TEST_F(MatchDataMainPageTest, CachedRoundShowsAtOnceAndALateReplyStaysWithItsRound) {
    server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
    server->setReply(2, twoTeams("星陨之刃", "青岚电竞"));
    // The hold must be set before the round is requested, because the server decides on holding
    // when the request arrives.
    server->holdRound(2);
    open(3);
    // Clearing after the page has opened leaves only the events of the picks below to be counted.
    AnalyticsClient::shared()->clearCalls();

    pick(1);  // round 2, held at the server
    EXPECT_EQ(emptyTip(), "正在加载数据~");
    EXPECT_EQ(server->heldCount(), 1u);
    pick(0);  // back to round 1 before round 2 answers
    EXPECT_EQ(emptyTip(), "");
    EXPECT_EQ(headerLeftName(), "霜刃战队");
    // Going back to round 1 is served from the cache, so the list does not grow to {1, 2, 1}.
    EXPECT_EQ(server->roundsAsked(), (std::vector<std::int64_t>{1, 2}));

    // Round 2 now answers while round 1 is on show. The reply has to land in the cache under "2"
    // without touching the header or the member page.
    server->release();
    testenv::settle();
    EXPECT_EQ(page->dataDic().count("2"), 1u);
    EXPECT_EQ(headerLeftName(), "霜刃战队");
    // This compares references, not contents: the member page must show the very team object
    // cached for round 1.
    EXPECT_EQ(page->vcmem()->model()[0], page->dataDic().at("1")[0]);

    pick(1);  // from the cache now
    EXPECT_EQ(headerLeftName(), "星陨之刃");
    EXPECT_EQ(server->roundsAsked(), (std::vector<std::int64_t>{1, 2}));
    // The three events are the picks of round 2, round 1 and round 2 again; a pick served from the
    // cache counts as well.
    EXPECT_EQ(AnalyticsClient::shared()->eventIds().size(), 3u);

    // The round already shown: nothing happens, no event.
    pick(1);
    EXPECT_EQ(AnalyticsClient::shared()->eventIds().size(), 3u);
}

TEST_F(MatchDataMainPageTest, RepliesArrivingOutOfOrderAreFiledUnderTheirRounds) {
    server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
    server->setReply(2, twoTeams("星陨之刃", "青岚电竞"));
    // With round 1 held, settling in open() ends while its request is still waiting, so the page
    // is left in its loading state.
    server->holdRound(1);
    open(3);
    EXPECT_EQ(emptyTip(), "正在加载数据~");
    pick(1);  // round 2 answers first
    EXPECT_EQ(headerLeftName(), "星陨之刃");
    // The reply for round 1 comes after the one for round 2. It must be filed by the round it was
    // asked for, not by the round now chosen, or it would replace the header of round 2.
    server->release();
    testenv::settle();
    ASSERT_EQ(page->dataDic().count("1"), 1u);
    EXPECT_EQ(page->dataDic().at("1").size(), 2u);
    EXPECT_EQ(headerLeftName(), "星陨之刃");
    EXPECT_EQ(emptyTip(), "");
    pick(0);
    EXPECT_EQ(headerLeftName(), "霜刃战队");
    // Each round was requested once; the last pick found round 1 in the cache although its reply
    // had come late.
    EXPECT_EQ(server->roundsAsked(), (std::vector<std::int64_t>{1, 2}));
}

// A list that arrives but does not yield exactly two teams is a final answer: the page says there
// is no data and remembers that. A reply with no list at all is a failure and may be retried, as
// the next test shows.
TEST_F(MatchDataMainPageTest, RoundsWithoutTwoTeamsReadNoDataAndAreNotAskedAgain) {
    struct Case {
        const char* what;
        Value reply;
    };
    const Case cases[] = {
        {"one team", roundReply(Value::array({teamJson("t1", "霜刃战队", 5, true)}))},
        {"three teams", roundReply(Value::array({teamJson("t1", "甲", 5, true), teamJson("t2", "乙", 5, false),
                                                 teamJson("t3", "丙", 5, false)}))},
        {"null list", roundReply(Value())},
        {"a team that does not map", roundReply(Value::array({teamJson("t1", "甲", 5, true), Value("x")}))},
    };
    for (const Case& c : cases) {
        // Dropping the old server first means it is gone before the next one is built; plain
        // assignment would have both alive for a moment. A new server also starts each case with
        // an empty record of requests.
        server = nullptr;
        useOffDataServer();
        server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
        server->setReply(2, c.reply);
        open(3);
        pick(1);
        EXPECT_EQ(emptyTip(), "暂无数据~") << c.what;
        pick(0);
        EXPECT_EQ(emptyTip(), "") << c.what;
        // The second visit must show the same tip from what was remembered. A page that forgot the
        // answer would ask for round 2 again and make the list {1, 2, 2}.
        pick(1);
        EXPECT_EQ(emptyTip(), "暂无数据~") << c.what;
        EXPECT_EQ(server->roundsAsked(), (std::vector<std::int64_t>{1, 2})) << c.what;
        // The header and pages keep the last round with two teams.
        EXPECT_EQ(headerLeftName(), "霜刃战队") << c.what;
    }
}

// Here the reply holds no usable list, so nothing is cached and the tip invites a tap. An empty
// optional leaves the round without a reply, which the server answers with HTTP 500.
TEST_F(MatchDataMainPageTest, FailedOrShapelessRepliesOfferATapThatAsksAgain) {
    struct Case {
        const char* what;
        std::optional<Value> reply;
    };
    const Case cases[] = {
        {"server error", std::nullopt},
        {"no list", Value{{"data", Value::object()}, {"error", 0}}},
        {"list of another kind", roundReply(Value("teams"))},
        {"not an object", Value::array({1, 2})},
    };
    for (const Case& c : cases) {
        server = nullptr;
        useOffDataServer();
        if (c.reply) server->setReply(1, *c.reply);
        open(2);
        EXPECT_EQ(emptyTip(), "点击加载数据~") << c.what;
        EXPECT_EQ(page->dataDic().count("1"), 0u) << c.what;

        // The good reply is set only after the first request has failed, so the tap is what brings
        // the data: round 1 is asked for twice, {1, 1}.
        server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
        UITestDriver driver;
        EXPECT_TRUE(driver.tapText("点击加载数据~")) << c.what;
        testenv::settle();
        EXPECT_EQ(emptyTip(), "") << c.what;
        EXPECT_EQ(server->roundsAsked(), (std::vector<std::int64_t>{1, 1})) << c.what;
    }
}

TEST_F(MatchDataMainPageTest, WithoutNetworkNothingIsSentAndATapRetries) {
    // The status is set before the page opens because the first request would otherwise go out at
    // once. It is shared state, which the reset hook in the test support puts back.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
    open(3);
    EXPECT_TRUE(server->roundsAsked().empty());
    EXPECT_EQ(emptyTip(), "点击加载数据~");

    UITestDriver driver;
    EXPECT_TRUE(driver.tapText("点击加载数据~"));
    EXPECT_TRUE(driver.findByText(NSBundle_Orvyn::ovLocalizedString("netNotWork"))) << driver.dumpTree();
    testenv::settle();
    // The tap made while offline shows a notice but sends nothing, so the single request recorded
    // at the end belongs to the tap made after WiFi returned.
    EXPECT_TRUE(server->roundsAsked().empty());

    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
    driver.wait(2);
    EXPECT_TRUE(driver.tapText("点击加载数据~"));
    testenv::settle();
    EXPECT_EQ(server->roundsAsked(), std::vector<std::int64_t>{1});
    EXPECT_EQ(emptyTip(), "");
}

// Round 3 has no reply set: only its menu entry is looked for, which shows that the menu offers
// rounds not yet loaded.
TEST_F(MatchDataMainPageTest, PickerMenuListsTheRoundsAndPicksOne) {
    server->setReply(1, twoTeams("霜刃战队", "赤焰龙骑"));
    server->setReply(2, twoTeams("星陨之刃", "青岚电竞"));
    open(3);
    UITestDriver driver;
    auto picker = page->pickerView();
    ASSERT_EQ(page->navigationItem()->titleView(), picker);
    EXPECT_EQ(picker->serverLabel()->text(), "第一场");
    EXPECT_TRUE(driver.tap(std::static_pointer_cast<UIView>(picker)));
    driver.wait(0.5);
    EXPECT_TRUE(driver.findByText("第三场"));
    EXPECT_TRUE(driver.tapText("第二场"));
    driver.wait(0.5);
    testenv::settle();
    // Choosing the second entry has to move three things together: the round number, the picker's
    // label and the header.
    EXPECT_EQ(page->currentRound(), 2);
    EXPECT_EQ(picker->serverLabel()->text(), "第二场");
    EXPECT_EQ(headerLeftName(), "星陨之刃");
}

}  // namespace
