// The bet detail header: its countdown on the virtual clock as a table (day
// boundary, last second, missed tick, refill, correction), against the SNTP
// responder with a skewed device clock, the split and odds, and the taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BetTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "esports/bet/OVEsportGuessDetailRevesionHeader.h"
#include "esports/bet/OVEsportGuessDetailRevesionHeaderDelegate.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "network/NetworkClock.h"
#include "support/PixelProbe.h"
#include "support/TestEnvironment.h"
#include "support/servers/SntpResponder.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "widgets/OVPercentView.h"

namespace {

using bettest::makeBet;
using bettest::makeOption;

class HeaderListener : public NSObject, public esportGuessDetailRevesionHeaderDelegate {
public:
    std::vector<std::string> calls;
    void guessDetailRevesionHeaderDidTapForLeftBet(OVEsportGuessDetailRevesionHeader&,
                                                   const Ref<OVEsportBetOptionModel>& option,
                                                   const Ref<OVEsportBetModel>&) override {
        calls.push_back("left " + option->betOptionId);
    }
    void guessDetailRevesionHeaderDidTapForRightBet(OVEsportGuessDetailRevesionHeader&,
                                                    const Ref<OVEsportBetOptionModel>& option,
                                                    const Ref<OVEsportBetModel>&) override {
        calls.push_back("right " + option->betOptionId);
    }
    void guessDetailRevesionHeaderMatchDidStart(OVEsportGuessDetailRevesionHeader&) override {
        calls.push_back("started");
    }
};

// The text the countdown shows now ("" while hidden).
std::string shownTime(const OVEsportGuessDetailRevesionHeader& header) {
    return header.timeLabel()->isHidden() ? "" : header.timeLabel()->text();
}

// One step of a countdown case: move the clock (or do something), then
// expect the text and the delegate's calls so far.
struct CountdownStep {
    double advance;
    std::string text;
    std::vector<std::string> calls;
};

struct CountdownCase {
    const char* name;
    double startIn;  // seconds from now to the match start
    std::vector<CountdownStep> steps;
    // Moves the next tick this far (a late tick) before the steps.
    double lateTick = 0;
};

class BetHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = New<HeaderListener>();
        header = New<OVEsportGuessDetailRevesionHeader>();
        header->setFrame(CGRect{0, 0, 375, 170});
        header->setDelegate(listener);
        window = bettest::showView(header);
    }
    void TearDown() override {
        if (header) header->validateTimer();
    }
    Ref<OVEsportBetModel> betStartingIn(double seconds, std::int64_t state = 0) {
        // Whole seconds from a whole-second now, so texts do not straddle.
        const double start = std::floor(RunLoop::main().now()) + seconds;
        return makeBet(-1, state, start, {makeOption("o1", "赤焰胜", 1.85f, 30), makeOption("o2", "苍狼胜", 2.1f, 10)});
    }

    Ref<HeaderListener> listener;
    Ref<OVEsportGuessDetailRevesionHeader> header;
    Ref<UIWindow> window;
};

TEST_F(BetHeaderTest, CountdownTable) {
    // The run loop's clock starts on a whole second in tests.
    RunLoop::main().advance(std::ceil(RunLoop::main().now()) - RunLoop::main().now());
    const CountdownCase cases[] = {
        {"last second", 2,
         {{0, "00 : 00 : 02", {}}, {1, "00 : 00 : 01", {}}, {1, "", {"started"}}, {5, "", {"started"}}}},
        {"within the day", 3 * 3600 + 61,
         {{0, "03 : 01 : 01", {}}, {1, "03 : 01 : 00", {}}, {60, "03 : 00 : 00", {}}}},
        {"day boundary", 86400 + 1800,
         {{0, "1天后", {}}, {1800, "1天后", {}}, {1, "23 : 59 : 59", {}}, {1, "23 : 59 : 58", {}}}},
        {"days", 7 * 86400 + 23 * 3600, {{0, "7天后", {}}, {23 * 3600, "7天后", {}}, {1, "6天后", {}}}},
        {"a week or more", 8 * 86400, {{0, "一周后", {}}, {86400, "一周后", {}}}},
        {"already past", -5, {{0, "", {}}, {10, "", {}}}},
        // The tick before the start comes five seconds late: the start is
        // still reported, once.
        {"missed tick", 3, {{0, "00 : 00 : 03", {}}, {8, "", {"started"}}, {2, "", {"started"}}}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener->calls.clear();
        header->displayInfoWithBetInfo(betStartingIn(c.startIn), false);
        if (c.lateTick > 0) {
            auto timer = header->timer();
            ASSERT_TRUE(timer);
            timer->setFireDate(RunLoop::main().now() + c.lateTick);
        }
        for (const auto& step : c.steps) {
            RunLoop::main().advance(step.advance);
            EXPECT_EQ(shownTime(*header), step.text) << "after " << step.advance;
            EXPECT_EQ(listener->calls, step.calls) << "after " << step.advance;
        }
        header->validateTimer();
    }
}

// A hot bet's short panel: the countdown keeps off the title (it goes
// beside the participation line) and the state badge stays on the screen,
// at every width; another bet keeps the countdown centred above that line.
TEST_F(BetHeaderTest, AHotBetsCountdownKeepsOffTheTitleAndItsBadgeOnScreen) {
    header->validateTimer();
    for (const CGSize screen : {CGSize{320, 568}, CGSize{375, 667}, CGSize{414, 736}}) {
        SCOPED_TRACE(screen.width);
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, screen.width, screen.height});
        for (const bool hot : {true, false}) {
            SCOPED_TRACE(hot ? "hot" : "not hot");
            auto panel = New<OVEsportGuessDetailRevesionHeader>();
            panel->setFrame(CGRect{0, 0, screen.width, hot ? 80.0 : 170.0});
            const auto shownIn = bettest::showView(panel);
            auto bet = betStartingIn(2 * 3600);
            bet->name = "春季赛总决赛冠军归属竞猜";
            bet->totalIn = 123400;
            panel->displayInfoWithBetInfo(bet, hot);
            shownIn->layoutIfNeeded();
            const auto frameOf = [&](const Ref<UIView>& view) { return view->convertRect(view->bounds(), panel.get()); };
            const CGRect title = frameOf(panel->gameLabel());
            const CGRect countdown = frameOf(panel->timeLabel());
            const CGRect total = frameOf(panel->totalInfo());
            const CGRect badge = frameOf(panel->statusImg());
            EXPECT_EQ(panel->timeLabel()->text(), "02 : 00 : 00");
            EXPECT_FALSE(countdown.intersects(title)) << "the countdown over the title";
            EXPECT_FALSE(countdown.intersects(total)) << "the countdown over the participation line";
            EXPECT_FALSE(badge.intersects(title));
            EXPECT_GE(badge.minX(), 0);
            EXPECT_LE(badge.maxX(), screen.width) << "the badge off the screen";
            for (const CGRect& text : {countdown, total}) {
                EXPECT_GE(text.minX(), 0);
                EXPECT_LE(text.maxX(), screen.width);
            }
            if (!hot) {
                EXPECT_DOUBLE_EQ(countdown.midX(), screen.width / 2);
            }
            // As drawn: the countdown's half-white digits, and nothing of the
            // white title among them.
            const auto image = renderedAlone(panel);
            EXPECT_GT(pixelsNear(image, countdown, 0x8d939b, 30), 0) << "the countdown is drawn";
            EXPECT_EQ(pixelsNear(image, countdown, 0xffffff, 8), 0) << "white title where the countdown is";
            panel->validateTimer();
        }
    }
}

// A long title moves left of the centre and takes all the width between the
// back button and the badge: whole wherever that room holds it, and cut only
// to that room, never to a centred share of it. A short one stays centred.
TEST_F(BetHeaderTest, ATitleTakesTheWidthTheBadgeLeaves) {
    struct Case {
        const char* title;
        bool hot;
    };
    const Case cases[] = {
        {"星陨之刃 vs 苍穹游侠：谁能拿下首局？", true},
        {"胜负", true},
        {"星陨职业联赛 总决赛第三局胜负", false},
        {"联赛 胜负", false},
    };
    for (const CGSize screen : {CGSize{320, 568}, CGSize{375, 667}, CGSize{414, 736}}) {
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, screen.width, screen.height});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.width)) + " " + c.title);
            auto panel = New<OVEsportGuessDetailRevesionHeader>();
            panel->setFrame(CGRect{0, 0, screen.width, c.hot ? 80.0 : 170.0});
            const auto shownIn = bettest::showView(panel);
            auto bet = betStartingIn(2 * 3600);
            if (c.hot) {
                bet->name = c.title;
            } else {
                const std::string title = c.title;
                const auto space = title.find(' ');
                bet->match->game = New<OVEsportGameModel>();
                bet->match->game->name = title.substr(0, space);
                bet->shortName = title.substr(space + 1);
            }
            panel->displayInfoWithBetInfo(bet, c.hot);
            shownIn->layoutIfNeeded();
            const auto frameOf = [&](const Ref<UIView>& view) { return view->convertRect(view->bounds(), panel.get()); };
            const CGRect title = frameOf(panel->gameLabel());
            const CGRect badge = frameOf(panel->statusImg());
            ASSERT_EQ(panel->gameLabel()->text(), c.title);
            const CGFloat whole = panel->gameLabel()->intrinsicContentSize().width;
            // Between the back button (50) and the badge (5 + 54 + 10 from the edge).
            const CGFloat room = screen.width - 50 - 5 - 54 - 10;
            EXPECT_NEAR(title.width(), std::min(whole, room), 0.5);
            EXPECT_GE(title.minX(), 50 - 0.5);
            EXPECT_NEAR(badge.minX(), title.maxX() + 5, 0.5);
            EXPECT_LE(badge.maxX(), screen.width - 10 + 0.5);
            if (whole + 2 * (5 + 54 + 10) <= screen.width) {
                EXPECT_NEAR(title.midX(), screen.width / 2, 0.5) << "a short title stays centred";
            }
            panel->validateTimer();
        }
    }
}

TEST_F(BetHeaderTest, TimersFollowTheirPeriodAndAFreshDisplayCountsAgain) {
    RunLoop::main().advance(std::ceil(RunLoop::main().now()) - RunLoop::main().now());
    header->displayInfoWithBetInfo(betStartingIn(2 * 86400 + 10), false);
    ASSERT_TRUE(header->timer());
    EXPECT_EQ(header->timer()->timeInterval(), 3600);
    // Into the last day the timer ticks every second.
    RunLoop::main().advance(86400 + 11);
    ASSERT_TRUE(header->timer());
    EXPECT_EQ(header->timer()->timeInterval(), 1);
    EXPECT_EQ(shownTime(*header), "23 : 59 : 59");

    // A refill with another bet: the new start counts, the old one is gone.
    header->displayInfoWithBetInfo(betStartingIn(1), false);
    EXPECT_EQ(shownTime(*header), "00 : 00 : 01");
    RunLoop::main().advance(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"started"});
    header->displayInfoWithBetInfo(betStartingIn(1), false);
    RunLoop::main().advance(1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"started", "started"}));
    // A match that has begun shows no countdown and runs no timer.
    header->displayInfoWithBetInfo(betStartingIn(100, 1), false);
    EXPECT_EQ(shownTime(*header), "");
    EXPECT_FALSE(header->timer());
}

// Only a start whose whole text is Unix seconds counts down; any other text
// is a missing start (no countdown, no timer, no start reported).
TEST_F(BetHeaderTest, OnlyAWholeStartTimeCountsDown) {
    const std::string ahead = std::to_string(static_cast<std::int64_t>(RunLoop::main().now()) + 100);
    const struct {
        std::string text;
        bool counts;
    } cases[] = {{ahead, true},        {ahead + "abc", false}, {"", false},
                 {" " + ahead, false}, {ahead + ".5", false},  {"99999999999999999999", false},
                 {"-99999999999999999999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        auto bet = betStartingIn(100);
        bet->match->startTime = c.text;
        header->displayInfoWithBetInfo(bet, false);
        EXPECT_EQ(shownTime(*header).empty(), !c.counts);
        EXPECT_EQ(static_cast<bool>(header->timer()), c.counts);
        RunLoop::main().advance(101);
        EXPECT_TRUE(listener->calls.empty() == !c.counts);
        listener->calls.clear();
    }
}

TEST_F(BetHeaderTest, AHeaderThatGoesAwayStopsItsTimer) {
    header->displayInfoWithBetInfo(betStartingIn(600), false);
    const Weak<NSTimer> timer = header->timer();
    ASSERT_TRUE(timer.lock());
    header->removeFromSuperview();
    header.reset();
    window.reset();
    RunLoop::main().advance(2);
    auto still = timer.lock();
    EXPECT_TRUE(!still || !still->isValid());
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(BetHeaderTest, CountdownsFollowTheNetworkClockBeforeAndAfterItsSync) {
    RunLoop::main().advance(std::ceil(RunLoop::main().now()) - RunLoop::main().now());
    // The device clock runs two days and an hour fast: the server's time is
    // behind it, so the start is further away than the device thinks.
    const double skew = -(2 * 86400 + 3600);
    testsupport::SntpResponder responder;
    ASSERT_TRUE(responder.start());
    responder.setBehaviour(testsupport::SntpResponder::Behaviour::Hold);
    responder.setClock([skew] { return RunLoop::main().now() + skew; });

    // Before the first sync the device clock decides: 6 days and 2 hours.
    header->displayInfoWithBetInfo(betStartingIn(6 * 86400 + 7200 + 0.5), false);
    EXPECT_EQ(shownTime(*header), "6天后");
    auto clock = NetworkClock::shared();
    clock->start({responder.address()});
    ASSERT_TRUE(testenv::waitFor([&] { return responder.requestCount() == 1; }));
    responder.release();
    ASSERT_TRUE(testenv::waitFor([&] { return clock->isSynchronized(); }));
    testenv::settle();
    // After it, the network clock does, at once: 8 days and more.
    EXPECT_EQ(shownTime(*header), "一周后");
    EXPECT_FALSE(header->timer());

    // A correction back towards the device clock brings "一周后" back to days.
    testsupport::SntpResponder closer;
    ASSERT_TRUE(closer.start());
    closer.setClock([] { return RunLoop::main().now() - 3 * 3600; });
    clock->start({closer.address()});
    ASSERT_TRUE(testenv::waitFor([&] { return std::fabs(clock->offset() + 3 * 3600) < 1; }));
    testenv::settle();
    EXPECT_EQ(shownTime(*header), "6天后");
    ASSERT_TRUE(header->timer());
    clock->stop();
}

TEST_F(BetHeaderTest, SplitOddsAndTaps) {
    struct SplitCase {
        std::int64_t left, right;
        double bar;
        const char* leftText;
        const char* rightText;
    };
    for (const auto& c : {SplitCase{1, 99, 5, "1%", "99%"}, SplitCase{97, 3, 95, "97%", "3%"},
                          SplitCase{0, 0, 50, "", ""}, SplitCase{30, 10, 75, "75%", "25%"}}) {
        auto bet = betStartingIn(600);
        bet->betOptions[0]->people = c.left;
        bet->betOptions[1]->people = c.right;
        header->displayInfoWithBetInfo(bet, false);
        EXPECT_EQ(header->percentView()->percentage(), c.bar) << c.left << ":" << c.right;
        EXPECT_EQ(header->leftPeople()->isHidden() ? "" : header->leftPeople()->text(), c.leftText);
        EXPECT_EQ(header->rightPeople()->isHidden() ? "" : header->rightPeople()->text(), c.rightText);
    }
    auto bet = betStartingIn(600);
    header->displayInfoWithBetInfo(bet, false);
    EXPECT_EQ(header->gameLabel()->text(), "星陨杯 全场胜者");
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(header->leftBet()));
    ASSERT_TRUE(driver.tap(header->rightBet()));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"left o1", "right o2"}));
    // A single option: the right button does nothing.
    listener->calls.clear();
    bet->betOptions.pop_back();
    header->displayInfoWithBetInfo(bet, false);
    ASSERT_TRUE(driver.tap(header->rightBet()));
    EXPECT_TRUE(listener->calls.empty());
    // A hot bet: no team area, the bet's name and the participation line.
    auto hot = betStartingIn(600);
    hot->totalIn = 520;
    header->displayInfoWithBetInfo(hot, true);
    EXPECT_TRUE(header->middleSubView()->isHidden());
    EXPECT_EQ(header->gameLabel()->text(), "赤焰 vs 苍狼：全场胜者");
    EXPECT_EQ(header->totalInfo()->text(), "竞猜参与人次40,总投资520");
}

TEST(BetHeaderCountdownTest, TextsAtTheEdges) {
    using Phase = OVEsportGuessDetailRevesionHeader::Countdown::Phase;
    struct Case {
        double seconds;
        Phase phase;
        const char* text;
    };
    for (const auto& c : {Case{-0.01, Phase::Past, ""}, Case{0.5, Phase::Start, ""},
                          Case{1, Phase::Seconds, "00 : 00 : 01"}, Case{86399.9, Phase::Seconds, "23 : 59 : 59"},
                          Case{86400, Phase::Days, "1天后"}, Case{8 * 86400 - 1, Phase::Days, "7天后"},
                          Case{8 * 86400, Phase::Week, "一周后"}}) {
        const auto countdown = OVEsportGuessDetailRevesionHeader::countdownFor(c.seconds);
        EXPECT_EQ(countdown.phase, c.phase) << c.seconds;
        EXPECT_EQ(countdown.text, c.text) << c.seconds;
    }
}

}  // namespace
