/*
 * Tests the rows that show guesses and matches: the option cell's countdown, odds and victory
 * mark, the match list's relative times, and the header's win marks and watch button. The
 * countdown tests fill a cell, advance the run loop's clock and then look at the text, the timer
 * and the number of reported starts. Starts travel as text in whole seconds, so the fixture first
 * moves the clock to a whole second. The clock keeps its position from one case of a table to the
 * next, which is why starts are worked out from now() inside the loops.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/NSNotificationCenter.h"
#include "core/NSTimer.h"
#include "core/RunLoop.h"
#include "esports/betcells/OVEsportGuessBetCell.h"
#include "esports/guess/OVEsportGuessListRevesionCell.h"
#include "esports/guess/OVEsportGuessOptionCell.h"
#include "esports/guess/OVGuessHeaderView.h"
#include "esports/league/OVESportMatchContainerVC.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchScheduleMatchListPage.h"
#include "esports/schedule/OVMatchScheduleRules.h"
#include "network/NetworkClock.h"
#include "support/TestEnvironment.h"
#include "support/servers/SntpResponder.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

// A network clock left synchronized by one test would shift the countdowns of later ones, so it is
// reset along with the rest of the test environment.
const bool guessRowsClockReset = [] {
    testenv::addResetHook([] { NetworkClock::resetForTesting(); });
    return true;
}();

// The device's time. The network clock can differ from it, as the skew test below shows.
double now() { return RunLoop::main().now(); }

Ref<OVEsportMatchModel> matchStartingIn(double seconds, std::int64_t state = 0) {
    auto match = New<OVEsportMatchModel>();
    match->matchId = "m-1";
    match->state = state;
    // The fraction is cut off, so the start is exact only when now() is whole. A sum below zero
    // gives a text with a minus sign, which is read as a missing time.
    match->startTime = std::to_string(static_cast<std::int64_t>(now() + seconds));
    return match;
}

// Makes one option per odds value, in order, so a single value gives a bet with one option. Which
// option is correct is left for the caller to set.
Ref<OVEsportBetModel> betWithOdds(std::vector<float> odds, std::int64_t status = -1) {
    auto bet = New<OVEsportBetModel>();
    bet->betId = "b-1";
    bet->shortName = "全场胜者";
    bet->status = status;
    for (float value : odds) {
        auto option = New<OVEsportBetOptionModel>();
        option->odds = value;
        bet->betOptions.push_back(option);
    }
    return bet;
}

// A cell together with a count of the starts it reported. The callback holds the address of this
// object, so a row must stay where it was built: a copy would share the cell while the count went
// to the original.
struct CountingRow {
    Ref<OVEsportGuessOptionCell> cell = New<OVEsportGuessOptionCell>(UITableViewCellStyle::Default, "bet");
    int starts = 0;
    CountingRow() {
        cell->matchDidStart = [this] { ++starts; };
    }
    std::string text() const { return cell->timeLabel()->text(); }
};

// Whole-second starts so the steps land on whole seconds.
class GuessOptionCellTest : public ::testing::Test {
protected:
    // At 100.25 this advances by 0.75; on a whole second it advances by 0.
    void SetUp() override { RunLoop::main().advance(std::ceil(now()) - now()); }
};

TEST_F(GuessOptionCellTest, CountdownOnTheVirtualClock) {
    struct Case {
        const char* name;
        double startIn;
        double advance;
        std::string text;
        int starts;
        bool counting;
        double period;
    };
    // The day-boundary case starts 88200 seconds ahead; after 3600 there are 84600 left, which is
    // 23 : 30 : 00, and the timer has gone from hourly to one second. A start is reported when a
    // running countdown reaches it, so a match already begun when the row is filled reports
    // nothing.
    const Case cases[] = {
        {"ninety seconds ahead", 90, 0, "00 : 01 : 30", 0, true, 1},
        {"one tick later", 90, 1, "00 : 01 : 29", 0, true, 1},
        {"three days ahead", 3 * 86400 + 5, 0, "3天后", 0, true, 3600},
        {"seven days still count", 7 * 86400 + 5, 0, "7天后", 0, true, 3600},
        {"eight days stop", 8 * 86400 + 5, 0, "一周后", 0, false, 1},
        {"day boundary: hourly, then every second", 86400 + 1800, 3600, "23 : 30 : 00", 0, true, 1},
        {"last second reports the start", 2, 2, "已结束", 1, false, 1},
        {"a start already passed reports nothing", -5, 0, "已结束", 0, false, 1},
        {"an empty start reports nothing", -1e12, 0, "已结束", 0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new row per case: the one before is gone by then and cannot tick while this case
        // advances the clock.
        CountingRow row;
        row.cell->displayInfoWithBetModel(betWithOdds({1.85f, 1.85f}), matchStartingIn(c.startIn));
        RunLoop::main().advance(c.advance);
        EXPECT_EQ(row.text(), c.text);
        EXPECT_EQ(row.starts, c.starts);
        EXPECT_EQ(row.cell->runningTimer() != nullptr, c.counting);
        // The period is compared only while a timer runs; the value in the other cases is a
        // filler.
        if (c.counting) {
            EXPECT_EQ(row.cell->runningTimer()->timeInterval(), c.period);
        }
    }
}

// A match time from the esports server is a time only when its whole text is
// Unix seconds; any other text is a missing time on every row that shows one
// (no date, no relative text, no countdown), and a far one never overflows.
TEST_F(GuessOptionCellTest, MatchTimesAreReadWholeOnEveryRow) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> seconds;
        std::string runningText;  // the guess list's text for a running match, at 1800000060
    };
    // The range ends at 253402300799: one second more is refused like a malformed text.
    // "-9223372036854775807" would fit in 64 bits, so there it is the sign that rules it out.
    const Case cases[] = {
        {"1800000000", 1800000000, "已开赛1分钟"},
        {"0", 0, "已开赛一周"},
        {"253402300799", 253402300799, ""},  // the last second of 9999, ahead
        {"1800000000abc", std::nullopt, ""},
        {"", std::nullopt, ""},
        {" 12", std::nullopt, ""},
        {"+12", std::nullopt, ""},
        {"1e3", std::nullopt, ""},
        {"1800000000.5", std::nullopt, ""},
        {"-5", std::nullopt, ""},
        {"-9223372036854775807", std::nullopt, ""},
        {"-99999999999999999999", std::nullopt, ""},
        {"99999999999999999999", std::nullopt, ""},
        {"253402300800", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(OVEsportMatchModel::unixSeconds(c.text), c.seconds);
        // Zero can be read as a number but counts as no time on these rows, so value_or(0) < 1
        // puts it together with the unreadable texts.
        EXPECT_EQ(OVGuessHeaderView::matchTimeText(c.text).empty(), c.seconds.value_or(0) < 1);
        EXPECT_EQ(OVEsportGuessBetCell::timeText(c.text).empty(), c.seconds.value_or(0) < 1);
        EXPECT_EQ(OVMatchScheduleRules::startTimeText(c.text, "MM-dd HH:mm") == OVMatchScheduleRules::kUnknownTime,
                  c.seconds.value_or(0) < 1);
        // A schedule lists an unreadable start with the missing ones, first.
        auto later = New<OVEsportMatchModel>();
        later->startTime = "100";
        auto odd = New<OVEsportMatchModel>();
        odd->startTime = c.text;
        const auto ordered = OVMatchScheduleMatchListPage::inStartOrder({later, odd});
        // The other match starts at 100. An unreadable text or "0" has to come before it, while
        // 1800000000 and the year-9999 time come after it.
        EXPECT_EQ(ordered.front() == odd, c.seconds.value_or(0) < 100);
        // A league whose play-off start cannot be read is taken as begun, as one without a start.
        OVEsportGameModel league;
        league.playoffsStartTime = c.text;
        // The moment asked about is 60 seconds after the readable start in the table, so only the
        // year-9999 case counts as not yet begun.
        EXPECT_EQ(OVESportMatchContainerVC::playoffsBegun(league, 1'800'000'060),
                  c.seconds.value_or(0) <= 1'800'000'000);

        OVEsportMatchModel running;
        running.state = 1;
        running.startTime = c.text;
        // Here zero is a real time, unlike on the rows above: "0" gives 已开赛一周, while an unreadable
        // text gives nothing.
        EXPECT_EQ(OVEsportGuessListRevesionCell::guessTimeText(running, 1'800'000'060), c.runningText);
        OVEsportMatchModel ended;
        ended.state = 2;
        ended.endTime = c.text;
        // An end still ahead gives no text, just as an unreadable one does.
        EXPECT_EQ(OVEsportGuessListRevesionCell::guessTimeText(ended, 1'800'000'060).empty(),
                  !c.seconds || *c.seconds > 1'800'000'060);

        // Zero and the unreadable texts must give the same finished row wherever the run loop's
        // clock stands. The other starts would depend on that clock, so they are left out.
        if (c.seconds.value_or(0) == 0) {
            CountingRow row;
            auto match = matchStartingIn(0);
            match->startTime = c.text;
            row.cell->displayInfoWithBetModel(betWithOdds({1.85f, 1.85f}), match);
            EXPECT_EQ(row.text(), "已结束");
            EXPECT_EQ(row.starts, 0);
            EXPECT_EQ(row.cell->runningTimer(), nullptr);
        }
    }
}

TEST_F(GuessOptionCellTest, MissedTickAfterTheStartStillReportsItOnce) {
    CountingRow row;
    row.cell->displayInfoWithBetModel(betWithOdds({2.1f, 1.7f}), matchStartingIn(3));
    EXPECT_EQ(row.text(), "00 : 00 : 03");
    // The run loop comes back to the timer only after the start (a stalled
    // main thread): the late step still reports the start.
    row.cell->runningTimer()->setFireDate(now() + 5);
    // The start was 3 seconds ahead and the timer now fires at 5, so its first step comes 2
    // seconds late and never sees exactly zero remaining.
    RunLoop::main().advance(5);
    EXPECT_EQ(row.text(), "已结束");
    EXPECT_EQ(row.starts, 1);
    EXPECT_EQ(row.cell->runningTimer(), nullptr);
    // The timer is gone after the report, so an hour more must not raise the count.
    RunLoop::main().advance(3600);
    EXPECT_EQ(row.starts, 1);
}

TEST_F(GuessOptionCellTest, RefilledRowCountsWithTheNewPeriod) {
    CountingRow row;
    row.cell->displayInfoWithBetModel(betWithOdds({1, 2}), matchStartingIn(3 * 86400));
    EXPECT_EQ(row.cell->runningTimer()->timeInterval(), 3600);
    // The same cell is filled again while its hourly timer is running. If that timer were kept,
    // the text would stand still for up to an hour instead of showing 99 seconds after the next
    // tick.
    row.cell->displayInfoWithBetModel(betWithOdds({1, 2}), matchStartingIn(100));
    EXPECT_EQ(row.cell->runningTimer()->timeInterval(), 1);
    RunLoop::main().advance(1);
    EXPECT_EQ(row.text(), "00 : 01 : 39");
}

// The device clock is days behind the time server: before the first sync the
// row counts on the device clock, after it on the network clock.
TEST_F(GuessOptionCellTest, CountdownFollowsTheNetworkClockAgainstASkewedDevice) {
    struct Case {
        const char* name;
        double skew;
        std::string before;
    };
    // The start is the skew plus 90 seconds ahead on the device clock, but 90 seconds ahead on the
    // server's. At nine days the row is past the range in which it counts, so it has no timer
    // before the sync.
    for (const Case& c : {Case{"two days behind", 2 * 86400, "2天后"}, Case{"nine days behind", 9 * 86400, "一周后"}}) {
        SCOPED_TRACE(c.name);
        NetworkClock::resetForTesting();
        testsupport::SntpResponder responder;
        ASSERT_TRUE(responder.start());
        const double skew = c.skew;
        responder.setClock([skew] { return RunLoop::main().now() + skew; });
        CountingRow row;
        row.cell->displayInfoWithBetModel(betWithOdds({1, 2}), matchStartingIn(skew + 90));
        EXPECT_EQ(row.text(), c.before);
        auto clock = NetworkClock::shared();
        clock->start({responder.address()});
        // The row is not filled again after this. The change of its text, and for nine days the
        // timer itself, has to come from the clock becoming synchronized.
        ASSERT_TRUE(testenv::waitFor([&] { return clock->isSynchronized(); }));
        // Compares the ten characters up to the seconds, because the sync may move those by a
        // moment around 30.
        EXPECT_EQ(row.text().substr(0, 10), "00 : 01 : ");
        ASSERT_NE(row.cell->runningTimer(), nullptr);
        EXPECT_EQ(row.cell->runningTimer()->timeInterval(), 1);
        // Goes past the 90 seconds that remain on the network clock, while the device clock is
        // still days short of the start.
        RunLoop::main().advance(100);
        EXPECT_EQ(row.text(), "已结束");
        EXPECT_EQ(row.starts, 1);
        // The second case must begin without a sync, and the clock is reset while the responder
        // still exists.
        NetworkClock::resetForTesting();
    }
}

TEST_F(GuessOptionCellTest, RowThatGoesAwayStopsItsTimer) {
    // A weak reference, so the test itself does not keep the timer alive.
    Weak<NSTimer> timer;
    {
        CountingRow row;
        row.cell->displayInfoWithBetModel(betWithOdds({1, 2}), matchStartingIn(100));
        timer = row.cell->runningTimer();
        ASSERT_FALSE(timer.expired());
    }
    // Two periods of the one-second timer: enough for it to fire if the row had left it scheduled.
    RunLoop::main().advance(2);
    EXPECT_TRUE(timer.expired());
}

TEST_F(GuessOptionCellTest, OddsColoursAndVictoryMark) {
    struct Case {
        std::vector<float> odds;
        std::int64_t status;
        std::vector<bool> correct;
        std::string left, right;
        int side;
    };
    // Only status 3 together with a correct option gives a mark: side 0 is the first option, 1 the
    // second and -1 none. Status 4 gives none even with a correct option. With a single option
    // both odds stay empty.
    const Case cases[] = {
        {{1.85f, 1.85f}, -1, {false, false}, "1.85", "1.85", -1},
        {{2.1f, 1.7f}, 3, {false, true}, "2.10", "1.70", 1},
        {{2.1f, 1.7f}, 3, {true, false}, "2.10", "1.70", 0},
        {{2.1f, 1.7f}, 3, {false, false}, "2.10", "1.70", -1},  // no correct option: no mark
        {{2.1f, 1.7f}, 4, {true, false}, "2.10", "1.70", -1},
        {{3.5f}, -1, {false}, "", "", -1},
    };
    for (const auto& c : cases) {
        auto bet = betWithOdds(c.odds, c.status);
        // Indexes the options by the length of the correct list, so a case must not list more
        // flags than odds.
        for (std::size_t i = 0; i < c.correct.size(); ++i) bet->betOptions[i]->isCorrect = c.correct[i];
        CountingRow row;
        // The start is still 100 seconds ahead, so the finished text has to come from state 2 and
        // not from the countdown.
        row.cell->displayInfoWithBetModel(bet, matchStartingIn(100, 2));
        EXPECT_EQ(row.cell->leftOdd()->text(), c.left);
        EXPECT_EQ(row.cell->rightOdd()->text(), c.right);
        EXPECT_EQ(row.cell->victorySide(), c.side);
        EXPECT_EQ(row.text(), "已结束");
    }
}

TEST(GuessMatchRow, RelativeTimeTexts) {
    struct Case {
        std::int64_t state;
        double startOffset;  // start minus now
        double endOffset;    // end minus now
        std::string text;
    };
    // 11101 seconds ahead reads as 3 hours and 5 minutes, with the odd second dropped. Exactly
    // seven days is already 一周后 here, while the option cell above still shows 7天后. State 2
    // measures from the end, and state 5 has no text.
    const Case cases[] = {
        {0, 59, 0, "即将开始!"},
        {0, 61, 0, "1分钟后"},
        {0, 3 * 3600 + 5 * 60 + 1, 0, "3小时5分钟后"},
        {0, 26 * 3600, 0, "1天后"},
        {0, 7 * 86400, 0, "一周后"},
        {1, 30, 0, ""},  // a running match whose start lies ahead
        {1, -90, 0, "已开赛1分钟"},
        {1, -8 * 86400, 0, "已开赛一周"},
        {2, -3600, -10, "刚刚结束"},
        {2, -3600, -2 * 86400, "2天前"},
        {5, -3600, -10, ""},
    };
    // The time is passed in, so the run loop's clock plays no part.
    const double at = 1'800'000'000;
    for (const auto& c : cases) {
        OVEsportMatchModel match;
        match.state = c.state;
        match.startTime = std::to_string(static_cast<std::int64_t>(at + c.startOffset));
        match.endTime = std::to_string(static_cast<std::int64_t>(at + c.endOffset));
        EXPECT_EQ(OVEsportGuessListRevesionCell::guessTimeText(match, at), c.text) << c.state << " " << c.startOffset;
    }
}

TEST(GuessMatchRow, StatesAndEmptyStart) {
    auto cell = New<OVEsportGuessListRevesionCell>(UITableViewCellStyle::Default, "match");
    auto match = New<OVEsportMatchModel>();
    match->startTime = "0";
    match->state = 2;
    match->leftTeamScore = 2;
    match->rightTeamScore = 2;
    cell->setInfoWithMatch(match);
    EXPECT_EQ(cell->timeLabel()->text(), "");
    EXPECT_TRUE(cell->statusLabel()->isHidden());
    EXPECT_EQ(cell->score1Lab()->text(), "2");
    EXPECT_TRUE(cell->watchImg()->isHidden());
    // The match is changed in place, and the cell is filled again to show it.
    match->state = 0;
    cell->setInfoWithMatch(match);
    EXPECT_EQ(cell->statusLabel()->text(), "竞猜中");
    int games = 0;
    cell->jumpToGameBlock = [&](const Ref<OVEsportGameModel>&) { ++games; };
    cell->tapGameAction();  // no league: nothing
    match->game = New<OVEsportGameModel>();
    // The league was added to the match after the last fill, yet the tap finds it, so the cell
    // looks at the shared match when tapped and not at a copy made earlier.
    cell->tapGameAction();
    EXPECT_EQ(games, 1);
}

TEST(GuessHeaderViewRow, WinMarksAndDimming) {
    struct Case {
        std::int64_t left, right;
        const char* winner;  // team id or ""
        bool leftMark, rightMark;
        double leftAlpha, rightAlpha;
    };
    // With no winner named, the higher score decides. A named winner goes before the score: 2 to 1
    // with "R" still marks the right side. With no winner the icons stay at full alpha; otherwise
    // the losing one drops to 0.4.
    const Case cases[] = {
        {2, 1, "", true, false, 1, 0.4},
        {1, 1, "R", false, true, 0.4, 1},
        {2, 1, "R", false, true, 0.4, 1},  // the right-team test comes first
        {0, 0, "", false, false, 1, 1},
    };
    // One row serves all the cases, so filling it must also clear the marks and dimming of the
    // case before.
    auto row = New<OVGuessHeaderView>(UITableViewCellStyle::Default, "header");
    for (const auto& c : cases) {
        auto match = New<OVEsportMatchModel>();
        match->state = 2;
        match->leftTeam = New<OVEsportTeamModel>();
        match->leftTeam->teamId = "L";
        match->rightTeam = New<OVEsportTeamModel>();
        match->rightTeam->teamId = "R";
        // Tests the first character, so "" leaves the winner unset.
        if (*c.winner) {
            match->winnerTeam = New<OVEsportTeamModel>();
            match->winnerTeam->teamId = c.winner;
        }
        match->leftTeamScore = c.left;
        match->rightTeamScore = c.right;
        row->setMatch(match);
        EXPECT_EQ(!row->leftWinIcon()->isHidden(), c.leftMark);
        EXPECT_EQ(!row->rightWinIcon()->isHidden(), c.rightMark);
        EXPECT_DOUBLE_EQ(row->leftTeamIcon()->alpha(), c.leftAlpha);
        EXPECT_DOUBLE_EQ(row->rightTeamIcon()->alpha(), c.rightAlpha);
    }
}

TEST(GuessHeaderViewRow, WatchButtonAndTime) {
    auto row = New<OVGuessHeaderView>(UITableViewCellStyle::Default, "header");
    auto match = New<OVEsportMatchModel>();
    match->state = 1;
    match->liveURL = "http://live";
    match->videoURL = "http://video";
    std::vector<std::string> opened;
    row->watchVideoBlock = [&](const std::string& url) { opened.push_back(url); };
    row->setMatch(match);
    EXPECT_FALSE(row->watchVideo()->isHidden());
    row->watchVideoAction();
    // With the live address gone the button falls back to the video, although the match is still
    // running.
    match->liveURL.clear();
    row->setMatch(match);
    row->watchVideoAction();
    match->state = 2;
    match->videoURL.clear();
    row->setMatch(match);
    EXPECT_TRUE(row->watchVideo()->isHidden());
    match->state = 0;
    row->setMatch(match);
    EXPECT_TRUE(row->watchVideo()->isHidden());
    // The order shows the preference: the live address while there was one, then the video.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://live", "http://video"}));
    EXPECT_EQ(OVGuessHeaderView::matchTimeText("0"), "");
    EXPECT_EQ(OVGuessHeaderView::matchTimeText(""), "");
    EXPECT_FALSE(OVGuessHeaderView::matchTimeText("1800000000").empty());
}

}  // namespace
