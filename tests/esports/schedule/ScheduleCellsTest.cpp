// The team mark, the pairing, the group cell and both match cells as tables
// of matches: badges, marks, dimming, digits, watch and guessing buttons,
// their places and the row heights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScheduleTestSupport.h"
#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportGroupModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/schedule/OVMatchSchedule16Cell.h"
#include "esports/schedule/OVMatchSchedule2Cell.h"
#include "esports/schedule/OVMatchSchedule8Cell.h"
#include "esports/schedule/OVMatchScheduleClanSubView.h"
#include "esports/schedule/OVMatchSchedulePKSubView.h"
#include "gamedata/OVRplMatchGroupInGameRoundModel.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

using scheduletest::esportMatch;
using scheduletest::group;
using scheduletest::leagueMatch;
using scheduletest::MatchLinks;
using scheduletest::pictureOf;
using scheduletest::team;

namespace {

// Gives a cell the 375 width used throughout these tests and the wanted height, then forces layout
// so that its frames can be read. Apply the match first, so that the layout works from the final
// content.
template <class Cell>
Ref<Cell> laidOut(const Ref<Cell>& cell, double height) {
    cell->setFrame(CGRect{0, 0, 375, height});
    cell->layoutIfNeeded();
    return cell;
}

// A view that was never created counts as not shown. The check reads the view's own hidden flag
// and ignores its parents, its alpha and whether it is in a window.
bool shown(const Ref<UIView>& view) { return view && !view->isHidden(); }

}  // namespace

TEST(ScheduleTeamMark, NewMarkShowsThePlaceholderAndItsPartsSitAsDrawn) {
    auto mark = New<OVMatchScheduleClanSubView>();
    mark->setFrame(CGRect{0, 0, 67, 67});
    mark->layoutIfNeeded();
    EXPECT_EQ(pictureOf(mark->clanIcon()), "match_schedule_xteam.png");
    EXPECT_EQ(mark->clanName()->text(), "-");
    EXPECT_EQ(pictureOf(mark->scheduleStatu()), "");
    EXPECT_EQ(mark->clanIcon()->frame(), (CGRect{0, 15, 55, 30}));
    // The name is wider than the icon but centred under it: -10 + 75 / 2 = 27.5, the middle of the
    // 55 wide icon. It therefore hangs 10 over the mark's left edge, and its bottom, 47 + 20,
    // meets the mark's bottom at 67.
    EXPECT_EQ(mark->clanName()->frame(), (CGRect{-10, 47, 75, 20}));
    // 42 + 25 = 67 puts the badge flush with the top right corner, where it overlaps the icon's
    // last 13 points.
    EXPECT_EQ(mark->scheduleStatu()->frame(), (CGRect{42, 0, 25, 25}));
}

// One row: what the pairing shows for a match.
struct PairingCase {
    const char* what;
    // Holds either a professional or a league match. The test finds out which by casting and picks
    // the setter to match.
    Ref<NSObject> match;
    // Reaches the pairing with professional matches; the league setter takes no such flag.
    bool isFinal;
    // An empty string means that the side carries no mark picture.
    std::string leftMark, rightMark;
    double leftAlpha, rightAlpha;
    // The digits are the two score labels, the dash stands in while there is no score to show, and
    // the separator is the sign between the scores.
    bool digits, dash, separator;
};

TEST(SchedulePairing, MarksDimmingAndDigitsFollowTheMatch) {
    // Leaving out group and round gives 0 and 0, which the pairing treats as the winners' bracket.
    auto pro = [](std::int64_t state, std::int64_t l, std::int64_t r, std::int64_t group = 0,
                  std::int64_t round = 0) {
        auto m = esportMatch(state, l, r);
        m->group = group;
        m->groupRound = round;
        return Ref<NSObject>(m);
    };
    // A professional match in state 1 dims the side that is behind but gives no mark; in state 2
    // the winner gets one as well. That mark is the victory picture in a final or in the losers'
    // first round, and the promotion picture otherwise. States 0 and 3 ignore the scores and show
    // the dash. A league match with both teams known at 0:0 shows neither digits nor dash, just
    // the separator, so the three flags are not simple opposites.
    const std::vector<PairingCase> cases = {
        {"live 1:0", pro(1, 1, 0), false, "", "", 1, 0.4, true, false, true},
        {"ended 2:2", pro(2, 2, 2), false, "", "", 1, 1, true, false, true},
        {"final 0:3", pro(2, 0, 3), true, "", "match_schedule_shengli", 0.4, 1, true, false, true},
        {"losers' first round 2:1", pro(2, 2, 1, 1, 0), false, "match_schedule_shengli", "", 1, 0.4, true, false, true},
        {"losers' second round 2:1", pro(2, 2, 1, 1, 1), false, "match_schedule_jinji.png", "", 1, 0.4, true, false,
         true},
        {"winners' bracket 2:1", pro(2, 2, 1), false, "match_schedule_jinji.png", "", 1, 0.4, true, false, true},
        {"not started with scores", pro(0, 1, 0), false, "", "", 1, 1, false, true, false},
        {"unknown state", pro(3, 2, 0), false, "", "", 1, 1, false, true, false},
        {"league 2:1 winners'", leagueMatch(1, 2, 2, 1, "胜者组", "(第1轮)"), false, "match_schedule_siqiang", "", 1,
         0.4, true, false, true},
        {"league 1:2 first round", leagueMatch(1, 2, 1, 2, "败者组", "(第1轮)"), false, "", "match_schedule_shengli",
         0.4, 1, true, false, true},
        {"league teams unknown", leagueMatch(0, 0, 0, 0), false, "", "", 1, 1, false, true, false},
        {"league 0:0", leagueMatch(1, 2, 0, 0), false, "", "", 1, 1, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto pk = New<OVMatchSchedulePKSubView>();
        pk->setFrame(CGRect{0, 0, 300, 80});
        // The cast gives null for a professional match, which sends that row to the other branch.
        if (auto league = as<OVRplMatchGroupInGameRoundModel>(c.match)) {
            pk->setQuarzFinalMatchData(league);
        } else {
            pk->setEsportMatchData(as<OVEsportMatchModel>(c.match), c.isFinal);
        }
        EXPECT_EQ(pictureOf(pk->clan1SubView()->scheduleStatu()), c.leftMark);
        EXPECT_EQ(pictureOf(pk->clan2SubView()->scheduleStatu()), c.rightMark);
        EXPECT_DOUBLE_EQ(pk->clan1SubView()->alpha(), c.leftAlpha);
        EXPECT_DOUBLE_EQ(pk->clan2SubView()->alpha(), c.rightAlpha);
        EXPECT_EQ(shown(pk->score1Lab()), c.digits);
        EXPECT_EQ(shown(pk->score2Lab()), c.digits);
        EXPECT_EQ(shown(pk->dotLabel()), c.dash);
        EXPECT_EQ(shown(pk->scoreDot()), c.separator);
        // Applying either kind of match clears the score background that a new pairing starts
        // with; the next test reads that starting picture.
        EXPECT_EQ(pictureOf(pk->score1bg()), "");
    }
}

TEST(SchedulePairing, NewPairingAndTeamTaps) {
    auto pk = New<OVMatchSchedulePKSubView>();
    EXPECT_EQ(pictureOf(pk->score1bg()), "match_schedule_score_bg.png");
    EXPECT_FALSE(shown(pk->dotLabel()));
    EXPECT_TRUE(shown(pk->matchButton()));
    std::vector<std::int64_t> opened;
    pk->jumpToTeamHome = [&](std::int64_t uid) { opened.push_back(uid); };
    pk->leftTeamIconTap();  // nothing applied yet
    // The last argument is the bet link. With it the match button stays; the same match without
    // it, applied a few lines below, hides the button.
    pk->setMatchData(leagueMatch(1, 2, 2, 1, "", "", "http://bet"));
    pk->leftTeamIconTap();  // league data keeps no match
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shown(pk->matchButton()));
    pk->setMatchData(leagueMatch(1, 2, 2, 1));
    EXPECT_FALSE(shown(pk->matchButton()));
    auto m = esportMatch(2, 2, 0);
    // A uid of 0 means a team without a home page, so the right tap must report nothing while the
    // left one reports 11.
    m->rightTeam->uid = 0;
    pk->setEsportMatchData(m);
    pk->leftTeamIconTap();
    pk->rightTeamIconTap();
    EXPECT_EQ(opened, (std::vector<std::int64_t>{11}));
    // The league match without a bet hid the button, and professional data has to bring it back on
    // the same view.
    EXPECT_TRUE(shown(pk->matchButton()));
}

// One row: the buttons, badge and heights of a professional match.
struct ButtonsCase {
    std::int64_t state;
    // Which links are filled decides, together with the state, which buttons appear and how tall
    // the row is.
    MatchLinks links;
    std::string badge;
    // The last flag is about the guess button's place, not its visibility: it sits one line lower
    // when a watch button takes the line at the pairing's bottom.
    bool live, video, guess, guessUnderWatch;
    double height8, height2;
};

TEST(ScheduleMatchCells, BadgeButtonsAndHeightsFollowStateAndLinks) {
    // The strings are the live page, the video page, the bet and the note, in that order.
    const MatchLinks all{"https://l", "https://v", "app://bet", ""};
    // The live button needs state 1 and a live link. The video button needs a video link and
    // appears in state 2, or in state 1 when there is no live link. The guess button follows the
    // bet link in each state. An eight-cell row is 135 high with no button, 145 with one line of
    // buttons and 180 when the guess button goes under a watch button, since 145 + 10 gap + 25
    // button = 180. The two-cell row adds 10 to each of these.
    const std::vector<ButtonsCase> cases = {
        {1, all, "match_starting_icon", true, false, true, true, 180, 190},
        {1, {"", "https://v", "app://bet", ""}, "match_starting_icon", false, true, true, true, 180, 190},
        {1, {"", "https://v", "", ""}, "match_starting_icon", false, true, false, true, 145, 155},
        {2, {"", "", "app://bet", ""}, "match_end_icon", false, false, true, false, 145, 155},
        {2, {"https://l", "https://v", "", ""}, "match_end_icon", false, true, false, true, 145, 155},
        {0, all, "match_nostart_icon", false, false, true, false, 145, 155},
        {0, {}, "match_nostart_icon", false, false, false, false, 135, 145},
        {3, {"", "", "app://bet", ""}, "", false, false, true, false, 145, 155},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " live '" + c.links.live + "' video '" + c.links.video +
                     "' bet '" + c.links.bet + "'");
        const auto match = esportMatch(c.state, 1, 0, c.links);
        // The heights come from static functions of the match, so a table can ask for them before
        // a cell exists. They have to agree with what the cell lays out, which the checks below
        // compare.
        EXPECT_DOUBLE_EQ(OVMatchSchedule8Cell::cellHeightWithEsportMatch(match), c.height8);
        EXPECT_DOUBLE_EQ(OVMatchSchedule2Cell::cellHeightWithEsportMatch(match), c.height2);
        auto eight = New<OVMatchSchedule8Cell>();
        eight->setEsportMatchData(match, false);
        laidOut(eight, c.height8);
        auto two = New<OVMatchSchedule2Cell>();
        two->setEsportMatchData(match);
        laidOut(two, c.height2);
        // The raw pointers borrow the two cells, which the local references keep alive through the
        // loop.
        for (OVMatchScheduleMatchCell* cell : {static_cast<OVMatchScheduleMatchCell*>(eight.get()),
                                               static_cast<OVMatchScheduleMatchCell*>(two.get())}) {
            EXPECT_EQ(pictureOf(cell->matchStatu()), c.badge);
            EXPECT_EQ(shown(cell->liveButton()), c.live);
            EXPECT_EQ(shown(cell->videoButton()), c.video);
            EXPECT_EQ(shown(cell->guessButton()), c.guess);
            const CGRect pk = cell->pkSubView()->frame();
            const CGRect guess = cell->guessButton()->frame();
            // Size and place are checked even where the button is hidden, as it is laid out either
            // way.
            EXPECT_EQ(guess.size, (CGSize{110, 25}));
            EXPECT_DOUBLE_EQ(guess.midX(), pk.midX());
            if (c.guessUnderWatch) {
                EXPECT_DOUBLE_EQ(guess.minY(), pk.maxY() + 10);
            } else {
                EXPECT_DOUBLE_EQ(guess.maxY(), pk.maxY());
            }
            // Just a visible button has to fit. With a video but no bet, the hidden button keeps
            // its place under the pairing while the row height leaves out the 35 it would need.
            if (c.guess) {
                EXPECT_LE(guess.maxY(), cell->bounds().height());
            }
        }
    }
}

TEST(ScheduleMatchCells, ADescriptionShowsItsNoteAndAddsItsLine) {
    auto cell = New<OVMatchSchedule2Cell>();
    const auto match = esportMatch(1, 0, 0, {"", "https://v", "app://bet", "半决赛第一场"});
    // State 1 with a video and a bet gives 190, and the note line adds 25.
    EXPECT_DOUBLE_EQ(OVMatchSchedule2Cell::cellHeightWithEsportMatch(match), 215);
    cell->setEsportMatchData(match);
    EXPECT_TRUE(shown(cell->noteLabel()));
    EXPECT_EQ(cell->noteLabel()->text(), "注：半决赛第一场");
    // The same match is applied again without its note, so the cell has to hide the label it
    // showed before and the height falls back by 25.
    match->desc = "";
    cell->setEsportMatchData(match);
    EXPECT_FALSE(shown(cell->noteLabel()));
    EXPECT_DOUBLE_EQ(OVMatchSchedule2Cell::cellHeightWithEsportMatch(match), 190);
}

TEST(ScheduleMatchCells, BracketWordsAndTimes) {
    auto cell = New<OVMatchSchedule2Cell>();
    // Each row is group, round and the expected words. Group 0 reads as the winners' bracket
    // although its round is 1. Groups 1 and 2 both read as the losers' bracket, with round 0 as
    // the first round and round 3 as the second.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> words = {
        {0, 1, "胜者组"}, {2, 0, "败者组第一轮"}, {1, 3, "败者组第二轮"}};
    for (const auto& [group, round, text] : words) {
        auto m = esportMatch(0, 0, 0);
        m->group = group;
        m->groupRound = round;
        cell->setEsportMatchData(m);
        EXPECT_EQ(cell->groupNameLabel()->text(), text);
    }
    // The hour is padded to two digits, while the month and day are not.
    EXPECT_EQ(cell->matchtTimeLabel()->text(), "比赛时间：2月3日 09:05");
    auto eight = New<OVMatchSchedule8Cell>();
    eight->setMatchData(leagueMatch(1, 2, 0, 0));
    // The eight cell prints just the day of a league match; the two cell at the end of this test
    // prints the hour too, as 00:00.
    EXPECT_EQ(eight->matchtTimeLabel()->text(), "比赛时间：3月19日");
    auto broken = leagueMatch(1, 2, 0, 0);
    // A league match without a start time reads as a dash, unlike a professional one, which reads
    // as to be decided in the next test.
    broken->begin_time = 0;
    eight->setMatchData(broken);
    EXPECT_EQ(eight->matchtTimeLabel()->text(), "比赛时间：-");
    cell->setMatchData(leagueMatch(1, 2, 0, 0, "胜者组", "(第1轮)"));
    // The league's bracket and round words are joined as they arrive, with nothing put between
    // them.
    EXPECT_EQ(cell->groupNameLabel()->text(), "胜者组(第1轮)");
    EXPECT_EQ(cell->matchtTimeLabel()->text(), "比赛时间：3月19日 00:00");
}

TEST(ScheduleMatchCells, AMissingStartTimeReadsToBeDecidedNot1970) {
    // The start time is text, so it can be empty, zero or not a number at all. None of these may
    // be turned into a date, since a zero timestamp would print a day in 1970.
    for (const char* start : {"", "0", "abc"}) {
        SCOPED_TRACE(start);
        auto m = esportMatch(0, 0, 0);
        m->startTime = start;
        auto eight = New<OVMatchSchedule8Cell>();
        eight->setEsportMatchData(m, false);
        EXPECT_EQ(eight->matchtTimeLabel()->text(), "比赛时间：待定");
        auto two = New<OVMatchSchedule2Cell>();
        two->setEsportMatchData(m);
        EXPECT_EQ(two->matchtTimeLabel()->text(), "比赛时间：待定");
    }
}

TEST(ScheduleMatchCells, LeagueMatchesShowNoWatchButton) {
    // Each row is the two scores, the winner and the badge. A 0:0 match counts as not started even
    // with a winner set, so the scores are looked at first. Once there is a score, a winner of 0
    // means in progress and a non-zero one means ended.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::string>> badges = {
        {0, 0, 5, "match_nostart_icon"}, {2, 1, 0, "match_starting_icon"}, {2, 1, 5, "match_end_icon"}};
    for (const auto& [s1, s2, win, badge] : badges) {
        auto m = leagueMatch(1, 2, s1, s2, "", "", "http://bet");
        m->win_team = win;
        auto eight = New<OVMatchSchedule8Cell>();
        eight->setMatchData(m);
        auto two = New<OVMatchSchedule2Cell>();
        two->setMatchData(m);
        for (OVMatchScheduleMatchCell* cell : {static_cast<OVMatchScheduleMatchCell*>(eight.get()),
                                               static_cast<OVMatchScheduleMatchCell*>(two.get())}) {
            cell->setFrame(CGRect{0, 0, 375, 145});
            cell->layoutIfNeeded();
            EXPECT_EQ(pictureOf(cell->matchStatu()), badge);
            EXPECT_FALSE(shown(cell->liveButton()));
            EXPECT_FALSE(shown(cell->videoButton()));
            EXPECT_TRUE(shown(cell->guessButton()));
            // With no watch button on the row, the guess button shares the pairing's bottom line,
            // as it does for professional matches.
            EXPECT_DOUBLE_EQ(cell->guessButton()->frame().maxY(), cell->pkSubView()->frame().maxY());
        }
    }
}

TEST(ScheduleMatchCells, TapsReachTheOwnerOrAlert) {
    auto cell = New<OVMatchSchedule8Cell>();
    std::vector<std::string> log;
    // The block receives either kind of match as a plain NSObject, so the owner must cast to tell
    // them apart.
    cell->matchGuessBlock = [&](const Ref<NSObject>& m) { log.push_back(as<OVEsportMatchModel>(m) ? "pro" : "league"); };
    cell->liveBlock = [&](const std::string& url) { log.push_back("live " + url); };
    cell->videoBlock = [&](const std::string& url) { log.push_back("video " + url); };
    cell->setEsportMatchData(esportMatch(1, 0, 0, {"", "https://v", "app://bet", ""}), false);
    cell->guessButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    cell->videoAction();
    cell->liveAction();  // in progress without a live page: an alert, no block
    // The league match has to replace the professional one in the cell, or the second guess tap
    // would log "pro" again.
    cell->setMatchData(leagueMatch(1, 2, 1, 0, "", "", "http://bet"));
    cell->guessButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(log, (std::vector<std::string>{"pro", "video https://v", "league"}));
}

TEST(ScheduleGroupCell, PromotionDimsTheOthersAndPointsAreColoured) {
    auto cell = New<OVMatchSchedule16Cell>();
    // Each entry is name, uid, points and whether the team goes through, the last being false when
    // left out. The fourth team has neither a name nor points, so its slot shows dashes.
    cell->setGroupModel(group({{"甲", 0, 12, true}, {"乙", 0, 9, true}, {"丙", 0, 3, false}, {"", 0, 0, false}}));
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const bool up = k < 2;
        EXPECT_EQ(pictureOf(cell->clanSubView(k)->scheduleStatu()), up ? "match_schedule_jinji.png" : "");
        EXPECT_DOUBLE_EQ(cell->clanSubView(k)->alpha(), up ? 1 : 0.4);
        EXPECT_DOUBLE_EQ(cell->clanScore(k)->alpha(), up ? 1 : 0.4);
    }
    EXPECT_EQ(cell->clanSubView(3)->clanName()->text(), "-");
    EXPECT_EQ(cell->clanScore(3)->text(), "积分：-");
    EXPECT_EQ(cell->clanScore(0)->text(), "积分：12");
    const auto points = cell->clanScore(0)->attributedText();
    ASSERT_TRUE(points);
    EXPECT_EQ(UIColor_HexString::hexValuesFromUIColor(points->attributesAtIndex(0).foregroundColor), "666666");
    // The label part takes three characters, so index 3 is the first digit of the points, where
    // the colour changes.
    EXPECT_EQ(UIColor_HexString::hexValuesFromUIColor(points->attributesAtIndex(3).foregroundColor), "f49821");

    // The one promoted team is the fifth, which has no slot. The four visible teams are still
    // dimmed, so the cell must look for promotion in the whole group and not just in what it
    // draws.
    cell->setGroupModel(group({{"甲", 0, 1}, {"乙", 0, 1}, {"丙", 0, 1}, {"丁", 0, 1}, {"戊", 0, 1, true}}));
    for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(cell->clanSubView(k)->alpha(), 0.4);
    // With nobody promoted yet, no team is dimmed, and the 0.4 left by the previous group has to
    // be undone.
    cell->setGroupModel(group({{"甲", 0, 1}, {"乙", 0, 1}}));
    for (std::size_t k = 0; k < 2; ++k) EXPECT_DOUBLE_EQ(cell->clanSubView(k)->alpha(), 1);
}

TEST(ScheduleGroupCell, AGroupOfThreeAfterOneOfFourLeavesTheFourthSlotEmpty) {
    auto cell = New<OVMatchSchedule16Cell>();
    cell->setGroupModel(group({{"甲", 1, 9, true}, {"乙", 2, 6, true}, {"丙", 3, 3}, {"丁", 4, 0}}));
    EXPECT_EQ(cell->clanSubView(3)->clanName()->text(), "丁");
    // The fourth slot starts out filled and dimmed, so the smaller group below has both a name and
    // an alpha to clear.
    EXPECT_DOUBLE_EQ(cell->clanSubView(3)->alpha(), 0.4);
    cell->setGroupModel(group({{"戊", 5, 6}, {"己", 6, 3}, {"庚", 7, 0}}));
    EXPECT_EQ(cell->clanSubView(2)->clanName()->text(), "庚");
    EXPECT_EQ(cell->clanSubView(3)->clanName()->text(), "-");
    EXPECT_EQ(pictureOf(cell->clanSubView(3)->clanIcon()), "match_schedule_xteam.png");
    EXPECT_EQ(pictureOf(cell->clanSubView(3)->scheduleStatu()), "");
    EXPECT_EQ(cell->clanScore(3)->text(), "积分：-");
    // The new group has no promoted team, so the empty slot returns to full alpha too and does not
    // stay dimmed from the earlier group.
    EXPECT_DOUBLE_EQ(cell->clanSubView(3)->alpha(), 1);
    EXPECT_DOUBLE_EQ(cell->clanScore(3)->alpha(), 1);
}

TEST(ScheduleGroupCell, TapsOpenOnlyTeamsWithAHome) {
    auto cell = New<OVMatchSchedule16Cell>();
    std::vector<std::int64_t> opened;
    cell->jumpToTeamHome = [&](std::int64_t uid) { opened.push_back(uid); };
    cell->clanIconTap(0);  // nothing shown yet
    cell->setGroupModel(group({{"甲", 0, 1}, {"乙", 5, 1}}));
    cell->clanIconTap(0);
    cell->clanIconTap(1);
    // The group has two teams, so slot 2 has none behind it; the tap must be ignored and not read
    // past the end of the list.
    cell->clanIconTap(2);
    EXPECT_EQ(opened, (std::vector<std::int64_t>{5}));
}

TEST(ScheduleGroupCell, MarksSpreadWithEqualGaps) {
    // The marks start 15 from the left, end 5 from the right and are 67 wide. For 375 the gap is
    // (375 - 15 - 5 - 4 * 67) / 3 = 29, and for 320 it is 32 / 3.
    for (const auto& [width, gap] : std::vector<std::pair<double, double>>{{375, 29}, {320, 32.0 / 3}}) {
        SCOPED_TRACE(width);
        // The screen gets the same width as the cell before the cell is made, so a size taken from
        // either one agrees.
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, width, 568});
        auto cell = New<OVMatchSchedule16Cell>();
        cell->setFrame(CGRect{0, 0, width, 120});
        cell->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(cell->clanSubView(0)->frame().minX(), 15);
        for (std::size_t k = 1; k < 4; ++k) {
            // A third of 32 has no exact double value, so this check allows a tiny difference.
            EXPECT_NEAR(cell->clanSubView(k)->frame().minX() - cell->clanSubView(k - 1)->frame().maxX(), gap, 1e-9);
        }
        EXPECT_DOUBLE_EQ(cell->clanSubView(3)->frame().maxX(), width - 5);
        // The points sit under the 55 wide icon of the first mark and end at 112, 8 above the
        // bottom of the 120 high row.
        EXPECT_EQ(cell->clanScore(0)->frame(), (CGRect{15, 97, 55, 15}));
    }
}
