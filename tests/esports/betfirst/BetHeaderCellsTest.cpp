// The match header bet card and the plain bet card with their reminder
// bells: heights and header states as tables, the taps handed to the owner,
// the watch alerts, and the bell against the reminder table on the run
// loop's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../betinfo/BetInfoTestSupport.h"
#include "8_db/notify/OVDBLocalNotifyService.h"
#include "8_db/notify/OVLocalNotifyManager.h"
#include "core/RunLoop.h"
#include "esports/OVEsportGuessNotifyUtil.h"
#include "esports/betcells/OVEsportBetRemindBell.h"
#include "esports/betcells/OVEsportHotBetCell.h"
#include "esports/betcells/OVEsportMatchBetCell.h"
#include "esports/model/OVEsportBetModel.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "esports/model/OVEsportGameModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportScheduModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UNUserNotificationCenter.h"

namespace {

// The lambda runs once, when this constant is initialised before the tests start, and registers
// the hook for all later resets. Dropping the shared manager makes the next user create a new one
// in the new sandbox instead of keeping the old table.
const bool betHeaderRemindersReset = [] {
    // The reminder table lives in each test's own sandbox.
    testenv::addResetHook([] { OVLocalNotifyManager::resetSharedInstance(); });
    return true;
}();

using betinfotest::makeBet;
using betinfotest::makeOption;
using betinfotest::makeTeam;

// The full name and the short name differ so that a test can tell which label shows which. The id
// is the key under which a reminder is stored, so cells given the same id share one reminder.
Ref<OVEsportBetModel> betOf(std::int64_t status, std::size_t options, const std::string& id = "bet-7") {
    auto bet = makeBet(status, id);
    bet->name = "冠军竞猜";
    bet->shortName = "谁能夺冠";
    for (std::size_t i = 0; i < options; ++i) {
        bet->betOptions.push_back(makeOption("o" + std::to_string(i), "选项" + std::to_string(i), 1.5f));
    }
    return bet;
}

// startIn counts seconds from the run loop's clock, not the wall clock: 600 is ten minutes ahead
// and -60 a minute ago. Tests that advance the loop can therefore reach the start exactly. Only
// the left team gets a uid; the right one keeps 0, which stands for a team without a home page.
Ref<OVEsportMatchModel> matchOf(std::int64_t state, double startIn) {
    auto match = New<OVEsportMatchModel>();
    match->matchId = "m-7";
    match->state = state;
    // The model holds the start as a decimal string of whole Unix seconds, so the fraction of the
    // clock is cut off.
    match->startTime = std::to_string(static_cast<std::int64_t>(RunLoop::main().now() + startIn));
    match->leftTeam = makeTeam("t1", "霜刃");
    match->leftTeam->uid = 501;
    match->leftTeam->logo = "https://img.example/t1.png";
    match->rightTeam = makeTeam("t2", "炎阳");
    match->rightTeam->logo = "file:///etc/passwd";
    match->game = New<OVEsportGameModel>();
    match->game->name = "春季联赛";
    match->schedule = New<OVEsportScheduModel>();
    match->schedule->name = "半决赛";
    return match;
}

// The picture's name without its bundle.
std::string bellPictureOf(const Ref<UIImageView>& view) {
    // An empty result means no picture at all, which the plain card's bell relies on as a state of
    // its own.
    const std::string name = view && view->image() ? view->image()->name() : "";
    return name.substr(name.find('/') == std::string::npos ? 0 : name.find('/') + 1);
}

// Gives each test an empty notification state, a signed-in player with uid 42 and a screen to put
// cells on.
class BetHeaderCellsTest : public betinfotest::BetInfoCellsTest {
protected:
    void SetUp() override {
        (void)betHeaderRemindersReset;
        BetInfoCellsTest::SetUp();
        // Both objects are shared by the whole process and hold scheduled reminders. Without these
        // resets pendingReminders() could count what an earlier test left behind.
        UIApplication::resetForTesting();
        UNUserNotificationCenter::resetForTesting();
        // Reminders are stored per account, so a player has to be signed in before a bell reads or
        // writes one.
        signInCommunity(42, "玩家");
        host = New<UIViewController>();
        show(host);
    }
    // Puts a cell on screen, laid out at its height.
    void place(const Ref<UITableViewCell>& cell, CGFloat height) {
        // The driver taps what is on screen, so a cell needs a real frame in the window and a
        // finished layout before its bell or button can be hit.
        cell->setFrame(CGRect{0, 64, 375, height});
        host->view()->addSubview(cell);
        cell->layoutIfNeeded();
    }
    static std::size_t pendingReminders() {
        // A reminder may be scheduled through the notification centre or as a local notification
        // of the application. Adding both queues keeps the tests independent of the way chosen.
        return UNUserNotificationCenter::currentNotificationCenter()->pendingNotificationRequests().size() +
               UIApplication::sharedApplication()->scheduledLocalNotifications().size();
    }
    // An owner that stores and schedules what the bell asks for.
    static void storingOwner(const Ref<OVEsportBetModel>& bet, bool remind, std::vector<bool>& asked) {
        // Records the request before acting on it, so a test can compare what the bell asked for
        // with what it shows afterwards.
        asked.push_back(remind);
        if (remind) {
            OVEsportGuessNotifyUtil::addLocalNotifyWithBet(*bet);
        } else {
            OVEsportGuessNotifyUtil::removeLocalNotifyWithBet(*bet);
        }
    }

    Ref<UIViewController> host;
};

TEST_F(BetHeaderCellsTest, HeightsAddTheHeaderToTheCard) {
    struct Case {
        std::int64_t status;
        std::size_t options;
        float match;
        float hot;
    };
    // Each height is the card plus a fixed header, 158 for the match card and 87 for the plain
    // one. The card part grows by 42 for each row of three options and is 15 lower at statuses 2
    // and 3: seven options at status 2 take three rows, 110 + 2 x 42 = 194.
    const Case cases[] = {
        {-1, 0, 125 + 158, 125 + 87}, {0, 3, 125 + 158, 125 + 87}, {0, 4, 167 + 158, 167 + 87},
        {3, 6, 152 + 158, 152 + 87},  {2, 7, 194 + 158, 194 + 87}, {4, 2, 125 + 158, 125 + 87},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + "/" + std::to_string(c.options));
        const auto bet = betOf(c.status, c.options);
        EXPECT_FLOAT_EQ(OVEsportMatchBetCell::getHeight(bet), c.match);
        EXPECT_FLOAT_EQ(OVEsportHotBetCell::getHeight(bet), c.hot);
    }
}

TEST_F(BetHeaderCellsTest, TheMatchHeaderShowsTeamsLeagueTimeAndTheWatchButtonByState) {
    struct Case {
        const char* what;
        std::int64_t state;
        const char* live;
        const char* video;
        bool shown;
        const char* title;
        float alpha;
    };
    // Before the start the button is hidden and half transparent, yet already carries its live
    // title. From then on the links decide: live first and then video while the match runs, video
    // only once it has ended.
    const Case cases[] = {
        {"not started", 0, "https://l", "https://v", false, "观看直播", 0.5f},
        {"live", 1, "https://l", "", true, "观看直播", 1.0f},
        {"live, video only", 1, "", "https://v", true, "观看视频", 1.0f},
        {"live, nothing", 1, "", "", false, "", 1.0f},
        {"ended", 2, "", "https://v", true, "观看视频", 1.0f},
        {"ended without video", 2, "https://l", "", false, "", 1.0f},
    };
    auto cell = New<OVEsportMatchBetCell>(UITableViewCellStyle::Default, "OVEsportMatchBetCell");
    place(cell, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bet = betOf(-1, 3);
        bet->match = matchOf(c.state, 3600);
        bet->match->liveURL = c.live;
        bet->match->videoURL = c.video;
        cell->setBet(bet);
        EXPECT_EQ(cell->match(), bet->match);
        EXPECT_EQ(cell->leftTeamName()->text(), "霜刃");
        EXPECT_EQ(cell->rightTeamName()->text(), "炎阳");
        EXPECT_EQ(cell->leftTeamIcon()->accessibilityLabel(), "霜刃");
        EXPECT_EQ(cell->game()->text(), "春季联赛");
        EXPECT_EQ(cell->schedule()->text(), "半决赛");
        // Compares with the shared formatter, and the line after makes sure that two empty texts
        // do not pass as equal.
        EXPECT_EQ(cell->matchTime()->text(), OVEsportGuessBetCell::timeText(bet->match->startTime));
        EXPECT_NE(cell->matchTime()->text().find("月"), std::string::npos);
        EXPECT_EQ(cell->betNameLabel()->text(), "谁能夺冠");
        EXPECT_EQ(!cell->watchVideo()->isHidden(), c.shown);
        // The title is also checked for a match that has not started, because it is set there
        // although the button is hidden. In the other hidden cases it is left open.
        if (c.shown || c.state == 0) {
            EXPECT_EQ(cell->watchVideo()->currentTitle(), c.title);
        }
        EXPECT_FLOAT_EQ(static_cast<float>(cell->watchVideo()->alpha()), c.alpha);
        EXPECT_TRUE(cell->indicatorUp()->isHidden());
        EXPECT_FALSE(cell->remindView()->isHidden());
        EXPECT_EQ(cell->tipLabels().size(), 3u);
    }
    // A start time of 0 or none reads empty, not a 1970 date.
    for (const char* start : {"0", ""}) {
        auto bet = betOf(0, 1);
        bet->match = matchOf(0, 0);
        bet->match->startTime = start;
        cell->setBet(bet);
        EXPECT_EQ(cell->matchTime()->text(), "") << start;
    }
    // A bet without a match fills the card and keeps the header.
    auto plain = betOf(3, 2);
    plain->shortName = "单独竞猜";
    // Reuses the cell that last showed a match. The new bet has to replace the name and the tiles,
    // while the team names of the earlier match stay in place.
    cell->setBet(plain);
    EXPECT_EQ(cell->betNameLabel()->text(), "单独竞猜");
    EXPECT_EQ(cell->leftTeamName()->text(), "霜刃");
    EXPECT_EQ(cell->tipLabels().size(), 2u);
}

TEST_F(BetHeaderCellsTest, AFinishedMatchMarksItsWinnerAndDimsTheLoser) {
    struct Case {
        const char* what;
        std::int64_t state;
        std::int64_t left;
        std::int64_t right;
        const char* winnerId;  // nullptr: no winner
        int side;
    };
    // In an ended match a winner whose id names one of the teams decides, even against the score,
    // as with 3:1 and "t2" named. Otherwise the higher score wins, and a level score without a
    // usable winner marks nobody. A match that has not ended marks nobody, whatever its scores or
    // winner say.
    const Case cases[] = {
        {"left 2:1", 2, 2, 1, nullptr, -1},
        {"right 0:2", 2, 0, 2, nullptr, 1},
        {"level, right named", 2, 1, 1, "t2", 1},
        {"level, left named", 2, 1, 1, "t1", -1},
        {"level, no winner", 2, 1, 1, nullptr, 0},
        {"level, winner of no team", 2, 1, 1, "t9", 0},
        {"level, winner without id", 2, 1, 1, "", 0},
        {"right named though the left scored more", 2, 3, 1, "t2", 1},
        {"live match, scores apart", 1, 2, 0, "t1", 0},
        {"not started", 0, 0, 0, "t1", 0},
    };
    auto cell = New<OVEsportMatchBetCell>(UITableViewCellStyle::Default, "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bet = betOf(3, 2);
        bet->match = matchOf(c.state, -3600);
        bet->match->leftTeamScore = c.left;
        bet->match->rightTeamScore = c.right;
        // nullptr leaves the match without a winner object, while "" creates a winner with an
        // empty id; the table covers both.
        if (c.winnerId) bet->match->winnerTeam = makeTeam(c.winnerId, "胜者");
        // winnerSide() is asked directly only for ended matches. For the other states the card
        // itself is checked, which must show no winner.
        if (c.state == 2) {
            EXPECT_EQ(OVEsportMatchBetCell::winnerSide(*bet->match), c.side);
        }
        cell->setBet(bet);
        EXPECT_EQ(!cell->leftWinIcon()->isHidden(), c.side < 0);
        EXPECT_EQ(!cell->rightWinIcon()->isHidden(), c.side > 0);
        // The loser is the side that fades, so the left icon is dimmed when the right side has
        // won, and the reverse on the next line. With side 0 both stay at 1.
        EXPECT_FLOAT_EQ(static_cast<float>(cell->leftTeamIcon()->alpha()), c.side > 0 ? 0.4f : 1.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(cell->rightTeamIcon()->alpha()), c.side < 0 ? 0.4f : 1.0f);
    }
}

TEST_F(BetHeaderCellsTest, WatchTapsPlayTheOfferedLinkOrAnswerWhyNot) {
    struct Case {
        const char* what;
        std::int64_t state;
        const char* start;  // nullptr: an hour ahead
        const char* live;
        const char* video;
        const char* played;  // "" none
        const char* alert;   // "" none; "*" the start time
    };
    // A start of "0" or "" cannot be announced, so the answer falls back to "暂无直播~", as it does
    // for a live match without any link. A state outside 0 to 2 neither plays nor answers.
    const Case cases[] = {
        {"not started", 0, nullptr, "https://l", "https://v", "", "*"},
        {"not started, no start time", 0, "0", "https://l", "", "", "暂无直播~"},
        {"not started, start missing", 0, "", "", "", "", "暂无直播~"},
        {"live", 1, nullptr, "https://l", "https://v", "https://l", ""},
        {"live, video only", 1, nullptr, "", "https://v", "https://v", ""},
        {"live, nothing", 1, nullptr, "", "", "", "暂无直播~"},
        {"ended", 2, nullptr, "https://l", "https://v", "https://v", ""},
        {"ended, no video", 2, nullptr, "https://l", "", "", "暂无视频~"},
        {"unknown state", 5, nullptr, "https://l", "https://v", "", ""},
    };
    auto cell = New<OVEsportMatchBetCell>(UITableViewCellStyle::Default, "x");
    place(cell, 300);
    UITestDriver driver(window);
    std::vector<std::string> played;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bet = betOf(-1, 2);
        bet->match = matchOf(c.state, 3600);
        if (c.start) bet->match->startTime = c.start;
        bet->match->liveURL = c.live;
        bet->match->videoURL = c.video;
        cell->setBet(bet);
        // The reused cell still holds the block of the previous case; it is removed to show that
        // without an owner even the alert stays away.
        cell->watchVideoBlock = nullptr;
        cell->watchVideoAction();
        EXPECT_FALSE(driver.isAlertShown()) << "no block, no answer";
        played.clear();
        cell->watchVideoBlock = [&](const std::string& url) { played.push_back(url); };
        cell->watchVideoAction();
        // Comparing whole vectors also proves that nothing was played where the table expects no
        // link, and that a link is passed on only once.
        EXPECT_EQ(played, std::string(c.played).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.played});
        // "*" stands for the announcement of the start. Its time is built with the card's own
        // formatter, since the start moves with the clock.
        const std::string expected = std::string(c.alert) == "*"
                                         ? "直播将于" + OVEsportGuessBetCell::timeText(bet->match->startTime) + "开始"
                                         : c.alert;
        EXPECT_EQ(driver.isAlertShown(), !expected.empty());
        if (driver.isAlertShown()) {
            EXPECT_EQ(driver.alertMessage(), expected);
            // The alert has to be closed and the run loop settled before the next case, whose
            // first check expects no alert on screen.
            ASSERT_TRUE(driver.pressAlertButton("确定"));
            testenv::settle();
        }
    }
    // The button itself reaches the same action.
    auto live = betOf(-1, 2);
    live->match = matchOf(1, -60);
    live->match->liveURL = "https://live";
    cell->setBet(live);
    played.clear();
    // The button has just become visible for this bet, so the layout must be brought up to date
    // before the driver looks for a place to tap.
    cell->layoutIfNeeded();
    ASSERT_TRUE(driver.tap(cell->watchVideo()));
    EXPECT_EQ(played, std::vector<std::string>{"https://live"});
}

TEST_F(BetHeaderCellsTest, LogoAndLeagueTapsReachTheOwnerOnlyWithSomethingToOpen) {
    auto cell = New<OVEsportMatchBetCell>(UITableViewCellStyle::Default, "x");
    auto bet = betOf(-1, 2);
    bet->match = matchOf(1, -60);
    cell->setBet(bet);
    // Both actions run before any block is set and must simply do nothing.
    cell->leftTeamIconTap();
    cell->tapGameAction();  // no blocks: nothing
    std::vector<std::int64_t> teams;
    std::vector<std::string> leagues;
    cell->jumpToTeamHome = [&](std::int64_t uid) { teams.push_back(uid); };
    cell->jumpToGameBlock = [&](const Ref<OVEsportGameModel>& game) { leagues.push_back(game->name); };
    cell->leftTeamIconTap();
    // The right team kept uid 0, so its tap does not reach the block and the list below holds only
    // 501.
    cell->rightTeamIconTap();  // uid 0
    cell->tapGameAction();
    EXPECT_EQ(teams, std::vector<std::int64_t>{501});
    EXPECT_EQ(leagues, std::vector<std::string>{"春季联赛"});
    // A bet without a match has no league to open, though its header stays.
    cell->setBet(betOf(-1, 2));
    // The header still shows the league of the previous match, but the tap must go by the current
    // bet, which has no match.
    cell->tapGameAction();
    EXPECT_EQ(leagues.size(), 1u);
    // Here the match exists and only its league is missing; this has to stay silent as well.
    bet->match->game = nullptr;
    cell->setBet(bet);
    cell->tapGameAction();
    EXPECT_EQ(leagues.size(), 1u);
}

TEST_F(BetHeaderCellsTest, TheMatchBellAsksTheOwnerAndShowsWhatItStored) {
    auto bet = betOf(0, 2);
    // The start lies 600 seconds ahead on the run loop's clock; the advances at the end of the
    // test are measured against it.
    bet->match = matchOf(0, 600);
    auto cell = New<OVEsportMatchBetCell>(UITableViewCellStyle::Default, "x");
    place(cell, OVEsportMatchBetCell::getHeight(bet));
    cell->setBet(bet);
    EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOffImage);

    // Without a block the bell keeps what it shows.
    UITestDriver driver(window);
    // An unanswered tap must not switch the bell on by itself, because the picture reflects the
    // stored reminder and not the tap.
    ASSERT_TRUE(driver.tap(cell->remindView()));
    EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOffImage);

    std::vector<bool> asked;
    cell->remindClickBlock = [&](const Ref<OVEsportBetModel>& b, bool remind) { storingOwner(b, remind, asked); };
    ASSERT_TRUE(driver.tap(cell->remindView()));
    // A bell that is off asks for true, one that is on asks for false. After the block returns,
    // the bell reads the table again and shows what it finds there.
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOnImage);
    EXPECT_TRUE(OVDBLocalNotifyService::isBetExist(std::string("bet-7"), 42));
    EXPECT_EQ(pendingReminders(), 1u);

    // A fresh cell for the same bet reads the stored reminder.
    auto again = New<OVEsportMatchBetCell>(UITableViewCellStyle::Default, "x");
    // This cell is never placed on screen; setBet alone has to read the table and choose the
    // picture.
    again->setBet(bet);
    EXPECT_EQ(bellPictureOf(again->remindView()), OVEsportBetRemindBell::kOnImage);
    // Another player has none.
    signInCommunity(43, "别人");
    // The same bet is set again after the change of account, because the bell looks up the
    // reminder by bet and player when the bet is set.
    again->setBet(bet);
    EXPECT_EQ(bellPictureOf(again->remindView()), OVEsportBetRemindBell::kOffImage);
    signInCommunity(42, "玩家");

    // An owner that stores nothing leaves the bell off.
    cell->remindClickBlock = [&](const Ref<OVEsportBetModel>&, bool remind) { asked.push_back(remind); };
    // The bell is on, so the tap asks for removal, but this owner only notes the request. The
    // reminder stays in the table and the bell therefore stays on.
    ASSERT_TRUE(driver.tap(cell->remindView()));
    EXPECT_EQ(asked.back(), false);
    EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOnImage) << "still stored";

    cell->remindClickBlock = [&](const Ref<OVEsportBetModel>& b, bool remind) { storingOwner(b, remind, asked); };
    ASSERT_TRUE(driver.tap(cell->remindView()));
    EXPECT_EQ(asked.back(), false);
    EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOffImage);
    // Removing the reminder must also cancel the scheduled notification, not just the row in the
    // table.
    EXPECT_EQ(pendingReminders(), 0u);

    // Set again, then the match starts: the reminder fires on the clock and
    // the live match's bell is off and answers with a message only.
    ASSERT_TRUE(driver.tap(cell->remindView()));
    EXPECT_EQ(pendingReminders(), 1u);
    // 590 seconds stop short of the start at 600, so the reminder must still be waiting; the next
    // 20 go past it.
    RunLoop::main().advance(590);
    EXPECT_EQ(pendingReminders(), 1u);
    RunLoop::main().advance(20);
    EXPECT_EQ(pendingReminders(), 0u) << "fired at the start";
    // Remembers how often the owner was asked so far, so that the end of the test can show that a
    // started match adds no request.
    const std::size_t calls = asked.size();
    struct Closed {
        std::int64_t state;
        const char* message;
    };
    for (const Closed& closed : {Closed{1, "比赛已开始,无法订阅~"}, Closed{2, "比赛已结束,无法订阅~"}}) {
        SCOPED_TRACE(closed.state);
        // The state is changed on the shared match object, so the cell needs setBet again before
        // its bell follows.
        bet->match->state = closed.state;
        cell->setBet(bet);
        EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOffImage);
        ASSERT_TRUE(driver.tap(cell->remindView()));
        EXPECT_TRUE(driver.findByText(closed.message));
        EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOffImage);
        testenv::settle();
        // Lets the message run its time, so that the next state is judged by its own message and
        // not by one still on screen.
        RunLoop::main().advance(5);
    }
    EXPECT_EQ(asked.size(), calls) << "no request for a match under way";
}

TEST_F(BetHeaderCellsTest, ThePlainCardShowsTheBetUnderItsNameAndItsBellOnlyBeforeItOpens) {
    struct Case {
        std::int64_t status;
        bool caption;
    };
    auto cell = New<OVEsportHotBetCell>(UITableViewCellStyle::Default, "OVEsportHotBetCell");
    // The caption shows for statuses -1, 0 and 3. The two statuses without it come last, on a cell
    // that has just shown it, so a caption that is not hidden again would be noticed.
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{3, true}, Case{4, false}, Case{1, false}}) {
        SCOPED_TRACE(c.status);
        cell->setBet(betOf(c.status, 4));
        EXPECT_EQ(cell->titleLabel()->text(), "冠军竞猜");
        EXPECT_EQ(cell->detailLabel()->text(), "谁能夺冠");
        EXPECT_EQ(cell->betNameLabel()->text(), "谁能夺冠");
        EXPECT_EQ(!cell->indicator()->isHidden(), c.caption);
        EXPECT_TRUE(cell->indicatorUp()->isHidden());
        EXPECT_TRUE(cell->bottomLine()->isHidden());
        EXPECT_EQ(cell->tipLabels().size(), 4u);
    }
    auto shortless = betOf(0, 1);
    // The short name is optional. Without it the detail line must become empty, although the same
    // label held text for the bet before.
    shortless->shortName.reset();
    cell->setBet(shortless);
    EXPECT_EQ(cell->detailLabel()->text(), "");

    auto bet = betOf(-1, 2, "bet-hot");
    place(cell, OVEsportHotBetCell::getHeight(bet));
    cell->setBet(bet);
    // Unlike the match card's bell, which shows its off picture as soon as the bet is set, this
    // one has no picture at first.
    EXPECT_EQ(bellPictureOf(cell->remindView()), "") << "no picture until a tap";
    std::vector<bool> asked;
    cell->remindClickBlock = [&](const Ref<OVEsportBetModel>& b, bool remind) { storingOwner(b, remind, asked); };
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tap(cell->remindView()));
    EXPECT_TRUE(asked.empty()) << "an open bet takes no reminder";
    EXPECT_EQ(bellPictureOf(cell->remindView()), "");

    // Status 0 is the only one used here in which the bell passes a tap on to the owner; the open
    // bet above, with status -1, ignored it.
    bet->status = 0;
    cell->setBet(bet);
    ASSERT_TRUE(driver.tap(cell->remindView()));
    ASSERT_TRUE(driver.tap(cell->remindView()));
    ASSERT_TRUE(driver.tap(cell->remindView()));
    // Three taps alternate between set, remove and set again, which shows that each one starts
    // from the stored state. The last leaves the reminder in place for the checks below.
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(bellPictureOf(cell->remindView()), OVEsportBetRemindBell::kOnImage);
    EXPECT_TRUE(OVDBLocalNotifyService::isBetExist(std::string("bet-hot"), 42));
    // A bet of no match has no start: its reminder comes at once.
    EXPECT_EQ(pendingReminders(), 1u);
    // A few seconds of the loop's clock are enough for a reminder with no start to wait for,
    // unlike the match reminder, which waits out its 600.
    RunLoop::main().advance(5);
    EXPECT_EQ(pendingReminders(), 0u);
}

}  // namespace
