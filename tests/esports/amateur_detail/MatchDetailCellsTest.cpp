// The rows of the amateur match detail and its bottom bar: heights and texts
// as tables at 320, 375 and 414 points, the enrolment bar, the reward and
// own-team rows (leader first, badge only on a leader found, logos cleared),
// the play-date strip, the participants strip and the state of the action.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Value.h"
#include "esports/amateur/OVESportSchoolMatchDetailBottom.h"
#include "esports/amateur/OVEsportMatchBasicInfoCell.h"
#include "esports/amateur/OVEsportMatchEnjionNumCell.h"
#include "esports/amateur/OVEsportMatchEnjionPersonCell.h"
#include "esports/amateur/OVEsportMatchEnjoyClanCell.h"
#include "esports/amateur/OVEsportMatchIntroCell.h"
#include "esports/amateur/OVEsportMatchMyClanCell.h"
#include "esports/amateur/OVEsportMatchResultCell.h"
#include "esports/amateur/OVEsportMatchTimeCell.h"
#include "esports/amateur/OVEsportMatchWatchMoreCell.h"
#include "esports/amateur/OVEsportSchollMatchDetailVC.h"
#include "esports/model/OVEsportMatchDayJoinClanModel.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/model/OVEsportMatchJoinUserModel.h"
#include "esports/model/OVEsportMatchModel.h"
#include "esports/model/OVEsportMatchMyJoinClanModelDataRsp.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUniversityModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "support/TestEnvironment.h"
#include "uikit/CALayer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"

namespace {
// The cells' static height functions take no width and follow the main screen, so the height tests
// repeat their sums at each of these widths.
constexpr double kWidths[] = {320, 375, 414};

class MatchDetailCellsTest : public ::testing::Test {
protected:
    // The main screen is shared by the whole process. Without the reset, a width set here would
    // leak into whatever test runs next.
    void TearDown() override { UIScreen::resetForTesting(); }
    static void setWidth(double width) { UIScreen::mainScreen()->setBounds(CGRect{0, 0, width, 667}); }
    template <typename Cell>
    static Ref<Cell> make() {
        // Built with the class's own reuse identifier, as a table would do it.
        return New<Cell>(UITableViewCellStyle::Default, Cell::cellReuseIdentifier());
    }
};

// Measures text wrapped at the given width. The height limit of 1e6 is there so that it does not
// cut the result, and the line-fragment option makes the measurement cover several lines instead
// of one.
CGFloat lineHeight(const std::string& text, CGFloat size, CGFloat width) {
    return TextMetrics::boundingRectWithSize(text, UIFont::systemFontOfSize(size), CGSize{width, 1e6},
                                             NSStringDrawingUsesLineFragmentOrigin)
        .size.height;
}

Ref<OVEsportTeamMemberModel> member(const std::string& id, std::uint64_t uid, const std::string& avatar = "") {
    auto m = New<OVEsportTeamMemberModel>();
    m->memberId = id;
    m->uid = uid;
    m->avatar = avatar;
    return m;
}

// At 375 points the text column is 375 - 95 - 30 = 250 wide and the poster needs 75 + 20 = 95 in
// height. At 320 points the poster part shrinks to 64 + 20 = 84. The row takes the larger of the
// text height and the poster height.
TEST_F(MatchDetailCellsTest, IntroHeightFoldsToOneLineAndNeverBelowThePoster) {
    const std::string longText(300, 'x');
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        setWidth(width);
        const CGFloat text = width - width * 95 / 375 - 30;
        const CGFloat poster = width * 75 / 375 + 20;
        const CGFloat title = std::ceil(lineHeight("星火校园杯", 18, text));
        // With no name and no text the poster alone decides the height.
        EXPECT_FLOAT_EQ(OVEsportMatchIntroCell::cellHeightWithName("", "", false), poster);
        // Folded text counts as one line however long it is, so a short sample line stands in for
        // the 300 characters. Title and text are each rounded up before the 40 points are added.
        const CGFloat folded = title + std::ceil(lineHeight("一行", 14, text)) + 40;
        EXPECT_FLOAT_EQ(OVEsportMatchIntroCell::cellHeightWithName("星火校园杯", longText, false),
                        std::max(folded, poster));
        const CGFloat unfolded = title + std::ceil(lineHeight(longText, 14, text)) + 40;
        EXPECT_FLOAT_EQ(OVEsportMatchIntroCell::cellHeightWithName("星火校园杯", longText, true),
                        std::max(unfolded, poster));
        // Makes sure the long text really wraps at this width; otherwise the folded and unfolded
        // checks would test the same number.
        EXPECT_GT(unfolded, folded);
    }
}

// The value wraps in what the label leaves over: the screen width less the label's width, rounded
// up, less 20. The row then adds 20 to the wrapped height.
TEST_F(MatchDetailCellsTest, InfoLineHeightUsesTheValueColumn) {
    const std::string value(120, 'y');
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        setWidth(width);
        const CGSize label = TextMetrics::sizeOfText("比赛地方：", UIFont::systemFontOfSize(14), 0, 1);
        // An empty value would measure less than the label, so here the label's height carries the
        // row.
        EXPECT_FLOAT_EQ(OVEsportMatchBasicInfoCell::cellHeightWithName("比赛地方：", ""), label.height + 20);
        const float wide = OVEsportMatchBasicInfoCell::cellHeightWithName("比赛地方：", value);
        EXPECT_FLOAT_EQ(wide, lineHeight(value, 14, width - std::ceil(label.width) - 20) + 20);
        // Just a lower bound: the net-bar variant may be taller than the plain row for the same
        // text, but not shorter.
        EXPECT_GE(OVEsportMatchBasicInfoCell::netBarCellHeightWithName("比赛地方：", value), wide);
    }
    auto cell = make<OVEsportMatchBasicInfoCell>();
    cell->showName("联系电话：", "0731");
    EXPECT_EQ(cell->nameLabel()->text(), "联系电话：");
    EXPECT_EQ(cell->infoLabel()->text(), "0731");
}

// A reward with a team has the plain rank and a prefixed prize, because the team is shown too.
// Without a team the rank becomes a caption with 奖励 and the prize stands bare. A numeric rank must
// turn into text, so 1 gives "1奖励：".
TEST_F(MatchDetailCellsTest, RewardTextsAndHeights) {
    struct Case {
        const char* name;
        const char* reward;
        std::string rank, prize;
        bool team;
    };
    const std::vector<Case> cases = {
        {"team and prize", R"({"rank": "冠军", "good": "3000 元", "team": {"id": "t", "name": "云岚战队"}})", "冠军：",
         "奖品：3000 元", true},
        {"team without prize", R"({"rank": "亚军", "good": "", "team": {"id": "t"}})", "亚军：", "", true},
        {"no team", R"({"rank": "季军", "good": "500 元"})", "季军奖励：", "500 元", false},
        {"no team, no prize", R"({"rank": "八强"})", "八强奖励：", "", false},
        {"numeric rank", R"({"rank": 1, "good": "x"})", "1奖励：", "x", false},
    };
    for (double width : kWidths) {
        setWidth(width);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            const Value reward = Value::parse(c.reward);
            EXPECT_EQ(OVEsportMatchResultCell::rankText(reward), c.rank);
            EXPECT_EQ(OVEsportMatchResultCell::prizeText(reward), c.prize);
            // The prize shares its line with the rank, so it wraps in the width left after the
            // rank text and 11 points. The expected height therefore depends on the rank's wording
            // as well.
            const CGFloat rankWidth = TextMetrics::sizeOfText(c.rank, UIFont::systemFontOfSize(14)).width;
            float expected = 0;
            if (!c.prize.empty()) {
                // A team adds 65 to the prize's height instead of 20, thus 45 points more than a
                // row without one.
                expected = lineHeight(c.prize, 14, width - rankWidth - 11) + (c.team ? 65 : 20);
            } else {
                // With no prize to measure, a team row is a fixed 55, and a row without a team
                // takes the height of its rank text plus 20.
                expected = c.team ? 55 : TextMetrics::sizeOfText(c.rank, UIFont::systemFontOfSize(14)).height + 20;
            }
            EXPECT_FLOAT_EQ(OVEsportMatchResultCell::cellHeightWithReward(reward), expected);
        }
    }
}

TEST_F(MatchDetailCellsTest, RewardRowShowsTeamAndClearsAMissingLogo) {
    auto cell = make<OVEsportMatchResultCell>();
    // A picture is put in beforehand, as a reused cell would carry one. The null logo must then
    // remove it, or the row would show another team's logo.
    cell->teamLogoImageView()->setImage(UIImage::imageWithPixels(1, 1, {0, 0, 0, 255}));
    cell->showReward(Value::parse(R"({"rank": "冠军", "team": {"id": "t", "name": "云岚战队", "logo": null}})"));
    EXPECT_FALSE(cell->teamLogoImageView()->isHidden());
    EXPECT_EQ(cell->teamLogoImageView()->image(), nullptr);
    EXPECT_EQ(cell->teamNameLabel()->text(), "云岚战队");
    Value tapped;
    // The click hands over the reward that was shown last, as a whole, so the receiver can reach
    // the team's id through it.
    cell->setClanClick([&](const Value& reward) { tapped = reward; });
    cell->avatarClick();
    EXPECT_EQ(tapped["team"]["id"], "t");
    // The same cell now shows a reward without a team, so the views used a moment ago have to be
    // hidden again.
    cell->showReward(Value::parse(R"({"rank": "季军"})"));
    EXPECT_TRUE(cell->teamLogoImageView()->isHidden());
    EXPECT_TRUE(cell->teamNameLabel()->isHidden());
}

// The leader is matched by member id. Here m3 moves from third place to the front, while the
// others keep their order among themselves. A member with uid 0, such as m5, stays in the list.
TEST_F(MatchDetailCellsTest, MyTeamPutsTheLeaderFirstAndBadgesOnlyALeaderFound) {
    auto reply = New<OVEsportMatchMyJoinClanModelDataRsp>();
    reply->approve = 1;
    reply->team = New<OVEsportTeamModel>();
    reply->team->name = "云岚战队";
    reply->team->members = {member("m1", 1), member("m2", 2), member("m3", 3), member("m4", 4), member("m5", 0)};
    reply->team->leader = Value{{"id", "m3"}};
    auto cell = make<OVEsportMatchMyClanCell>();
    cell->showMyClan(reply);
    std::vector<std::string> order;
    for (const auto& m : cell->members()) order.push_back(m->memberId);
    EXPECT_EQ(order, (std::vector<std::string>{"m3", "m1", "m2", "m4", "m5"}));
    EXPECT_TRUE(cell->leaderFound());
    EXPECT_EQ(cell->nameLabel()->text(), "云岚战队");
    // Five avatars and the badge.
    EXPECT_EQ(cell->memberView()->subviews().size(), 6u);
    Ref<OVEsportTeamMemberModel> tapped;
    cell->setMemberClick([&](const Ref<OVEsportTeamMemberModel>& m) { tapped = m; });
    // The tag is the base plus the position in the reordered list: 0 is m3, 1 is m1, 2 is m2.
    // Counting in the reply's own order would give m3 here, so the check tells the two apart.
    cell->avatarClick(OVEsportMatchMyClanCell::kAvatarTagBase + 2);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->memberId, "m2");

    // A leader not among the members: no badge, order kept; reuse leaves nothing behind.
    reply->team->leader = Value{{"id", "gone"}};
    reply->team->members = {member("a", 1), member("b", 2)};
    // The cell that just held five avatars and a badge is filled again. Two subviews afterwards
    // mean that the old ones were removed, not added to.
    cell->showMyClan(reply);
    EXPECT_FALSE(cell->leaderFound());
    EXPECT_EQ(cell->memberView()->subviews().size(), 2u);
    // The member in first place is not the leader here, so no border may mark that avatar.
    EXPECT_EQ(cell->memberView()->subviews()[0]->layer()->borderWidth(), 0);
}

// The approval values 0, 1 and 2 have a picture each. Whatever lies outside, above or below, gives
// an empty name and with it no picture.
TEST_F(MatchDetailCellsTest, StatusPictureByApproval) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "match_statu_enroll_reviewing"}, {1, "match_statu_enroll_succeed"}, {2, "match_statu_enroll_failled"},
        {3, ""}, {-1, ""}};
    for (const auto& [approve, name] : cases) EXPECT_EQ(OVEsportMatchMyClanCell::statusImageName(approve), name);
    // Each status shows its picture: under review, accepted, refused.
    auto cell = make<OVEsportMatchMyClanCell>();
    auto reply = New<OVEsportMatchMyJoinClanModelDataRsp>();
    reply->team = New<OVEsportTeamModel>();
    reply->team->name = "云岚战队";
    for (const std::int64_t approve : {0, 1, 2}) {
        SCOPED_TRACE(approve);
        reply->approve = approve;
        cell->showMyClan(reply);
        const auto picture = cell->statuImageView()->image();
        ASSERT_TRUE(picture);
        // The size shows that a real picture was loaded for the name: 20 points high and at least
        // 60 wide.
        EXPECT_EQ(picture->size().height, 20);
        EXPECT_GE(picture->size().width, 60);
    }
    // Comes after a value that had a picture, so the unknown value must clear the image view and
    // not just skip setting it.
    reply->approve = 5;
    cell->showMyClan(reply);
    EXPECT_FALSE(cell->statuImageView()->image());
}

// With a limit the bar is num / total, capped at 1: 3/8 gives 0.375, and 12/8 would be 1.5 but
// stays at 1. The text is not capped. A total of zero or less means no limit; the bar then shows a
// fixed 0.3 if someone has enrolled and 0 otherwise, also for a negative number.
TEST_F(MatchDetailCellsTest, EnrolmentCountTextAndBar) {
    struct Case {
        std::int64_t num, total;
        std::string text;
        double fraction;
    };
    const std::vector<Case> cases = {{3, 8, "3/8", 3.0 / 8}, {12, 8, "12/8", 1}, {0, 8, "0/8", 0},
                                     {2, 0, "2/不限", 0.3},   {0, -1, "0/不限", 0}, {-1, 0, "-1/不限", 0}};
    auto cell = make<OVEsportMatchEnjionNumCell>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cell->setNum(c.num, c.total);
        ASSERT_TRUE(cell->numLabel()->attributedText());
        EXPECT_EQ(cell->numLabel()->attributedText()->string(), c.text);
        EXPECT_DOUBLE_EQ(cell->fraction(), c.fraction);
    }
}

// The count is the number of members over a fixed 7 and is not capped, hence "10/7". A null name
// and a null leader both leave the bare captain caption, so neither may break the row.
TEST_F(MatchDetailCellsTest, EnrolledTeamRow) {
    struct Case {
        const char* leader;
        int members;
        std::string captain, count;
    };
    const std::vector<Case> cases = {
        {R"({"uid": 1, "name": "林逐光"})", 5, "队长：林逐光", "5/7"},
        {R"({"uid": 1, "name": null})", 10, "队长：", "10/7"},
        {"null", 0, "队长：", "0/7"},
    };
    auto cell = make<OVEsportMatchEnjoyClanCell>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto entry = New<OVEsportMatchDayJoinClanModel>();
        entry->team = New<OVEsportTeamModel>();
        entry->team->name = "逐光者";
        entry->team->leader = Value::parse(c.leader);
        // The same id and uid are repeated on purpose: the row needs the number of entries, not
        // who they are.
        for (int i = 0; i < c.members; ++i) entry->team->members.push_back(member("m", 1));
        cell->showJoinClan(entry);
        EXPECT_EQ(cell->nameLabel()->text(), "逐光者");
        EXPECT_EQ(cell->captainLabel()->text(), c.captain);
        EXPECT_EQ(cell->memberNumLabel()->attributedText()->string(), c.count);
    }
}

// The middle entry has no play time. It still gets a segment, with an empty title, so that segment
// i keeps matching dates[i]; dropping it would make a tap on the last segment report the wrong
// date.
TEST_F(MatchDetailCellsTest, PlayDateStripKeepsTitlesAlignedAndReportsPicks) {
    auto cell = make<OVEsportMatchTimeCell>();
    const Value dates = Value::parse(R"([{"playTime": "2026-12-26"}, {"todayTeamsNumber": 3}, {"playTime": "2027-01-03"}])");
    cell->setTimeArray(dates);
    auto control = cell->segmentedControl();
    ASSERT_EQ(control->numberOfSegments(), 3u);
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "");
    // Widths follow the titles: a segment with a date is wider than the one with an empty title.
    EXPECT_GT(control->widthForSegmentAtIndex(0), control->widthForSegmentAtIndex(1));
    std::vector<Value> picked;
    cell->setSelectedIndex(2);
    EXPECT_TRUE(picked.empty());
    cell->setSelectedTimeChanged([&](const Value& date) { picked.push_back(date); });
    control->setSelectedSegmentIndex(1);
    // Setting the index in code does not send the control's event, so the test sends it by hand to
    // act as a tap.
    control->sendActionsForControlEvents(UIControlEventValueChanged);
    ASSERT_EQ(picked.size(), 1u);
    // The callback receives the entire date entry, here the one without a play time.
    EXPECT_EQ(picked[0], dates[1]);
    // A tap reports the pick but leaves the cell's own index at the 2 set earlier. It is up to the
    // receiver to call setSelectedIndex().
    EXPECT_EQ(cell->selectedIndex(), 2);
}

// The spacing is (width - 240) / 7, which gives about 11.4 at 320 points, 19.3 at 375 and 24.9 at
// 414.
TEST_F(MatchDetailCellsTest, ParticipantsStripSpacingAndTaps) {
    for (double width : kWidths) {
        setWidth(width);
        EXPECT_DOUBLE_EQ(OVEsportMatchEnjionPersonCell::avatarSpacing(width), (width - 240) / 7);
    }
    auto cell = make<OVEsportMatchEnjionPersonCell>();
    // The caption's number is set apart from the list of people: it says 25 although just three
    // are shown below.
    cell->setMemberNum(25);
    EXPECT_EQ(cell->memberNumLabel()->text(), "25人正在参与");
    std::vector<Ref<OVEsportMatchJoinUserModel>> people;
    for (int i = 0; i < 3; ++i) {
        auto p = New<OVEsportMatchJoinUserModel>();
        p->user = New<OVEsportUserModel>();
        p->user->uid = 100 + i;
        people.push_back(p);
    }
    cell->setMembers(people);
    EXPECT_EQ(cell->membersView()->subviews().size(), 3u);
    Ref<OVEsportMatchJoinUserModel> tapped;
    cell->setMemberClick([&](const Ref<OVEsportMatchJoinUserModel>& p) { tapped = p; });
    // Avatar tags count up from the base in list order, so base + 1 is the second person, whose
    // uid is 100 + 1.
    cell->avatarClick(OVEsportMatchEnjionPersonCell::kAvatarTagBase + 1);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->user->uid, 101);
    // An empty list must take the three old avatars away.
    cell->setMembers({});
    EXPECT_TRUE(cell->membersView()->subviews().empty());
}

// One cell goes through the types in turn, so type 1 has to undo the border that type 0 drew. A
// value that is neither, such as 7, gets the same text as type 1.
TEST_F(MatchDetailCellsTest, WatchMoreStyles) {
    auto cell = make<OVEsportMatchWatchMoreCell>();
    cell->setType(0);
    EXPECT_EQ(cell->moreLabel()->text(), " 查看全部队伍 ");
    EXPECT_EQ(cell->moreLabel()->layer()->borderWidth(), 0.5);
    cell->setType(1);
    EXPECT_EQ(cell->moreLabel()->text(), "点击查看更多 >");
    EXPECT_EQ(cell->moreLabel()->layer()->borderWidth(), 0);
    cell->setType(7);
    EXPECT_EQ(cell->moreLabel()->text(), "点击查看更多 >");
}

// State 1 is the one where enrolment changes the text. A match that has not started keeps its text
// even with fixtures, and an unknown state reads like an ended one.
TEST_F(MatchDetailCellsTest, BottomBarByStateAndEnrolment) {
    struct Case {
        std::int64_t state;
        bool enrolled, fixtures;
        std::string text;
        bool tappable;
    };
    const std::vector<Case> cases = {
        {0, false, true, "未开始", false},   {1, true, false, "已报名", false},  {1, false, false, "报名参加", true},
        {2, false, true, "查看赛程", true},  {3, true, false, "报名结束", false}, {4, false, true, "查看赛程", true},
        {-1, false, false, "报名结束", false},
    };
    auto bar = New<OVESportSchoolMatchDetailBottom>();
    int enrolTaps = 0;
    bar->setEnrollClick([&] { ++enrolTaps; });
    // Before a match is set the bar already has the text of a match not yet started.
    EXPECT_EQ(bar->enrollLabel()->text(), "未开始");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto match = New<OVEsportMatchDetailModel>();
        match->state = c.state;
        // Five digits on purpose: 12345 / 10000 is shown with one decimal, "1.2万".
        match->totalComment = 12345;
        // One bare fixture is enough, since the bar needs to know that there are some and not what
        // they hold.
        if (c.fixtures) match->unprofessionalMatch = {New<OVEsportMatchModel>()};
        bar->setViewWithMatchDetail(match, c.enrolled);
        EXPECT_EQ(bar->enrollLabel()->text(), c.text);
        EXPECT_EQ(bar->enrollLabel()->isUserInteractionEnabled(), c.tappable);
        EXPECT_EQ(bar->commentLabel()->text(), "1.2万");
        const int before = enrolTaps;
        // Called directly, past the label's interaction flag. The bar itself therefore has to
        // ignore the tap in a state without an action, and must not run the enrolment callback.
        bar->enrollTap();
        EXPECT_EQ(enrolTaps, before + (c.tappable ? 1 : 0));
    }
    // The short form begins at 10000, which keeps its decimal as "1.0万"; 9999 is still written
    // out.
    const std::vector<std::pair<std::int64_t, std::string>> counts = {{0, "0"}, {9999, "9999"}, {10000, "1.0万"},
                                                                      {12345, "1.2万"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(OVESportSchoolMatchDetailBottom::commentNumText(count), text);
}

// The blanks around the state texts belong to them and are compared too. States outside 0 to 4
// give an empty text.
TEST_F(MatchDetailCellsTest, StateLabelsAndIds) {
    const std::vector<std::pair<std::int64_t, std::string>> states = {
        {0, " 未开始 "}, {1, " 报名中 "}, {2, " 比赛中 "}, {3, " 已结束 "}, {4, " 报名结束 "}, {5, ""}, {-1, ""}};
    for (const auto& [state, text] : states) EXPECT_EQ(OVEsportSchollMatchDetailVC::stateText(state), text);
    EXPECT_EQ(OVEsportSchollMatchDetailVC::stateColor(1), "0xf5160c");
    EXPECT_EQ(OVEsportSchollMatchDetailVC::matchLink("xh-cup"), "app://com.wq.orvyn/match?id=xh-cup");
    // An id is plain if it has 1 to 64 characters from a narrow ASCII set; the accepted ones here
    // use letters, digits, hyphen and underscore. Quotes, backslashes, control characters, dots
    // with slashes and non-ASCII text are refused. The zero byte needs the explicit length 3:
    // without it the string would end after "a" and count as plain.
    const std::vector<std::pair<std::string, bool>> ids = {
        {"xh-cup", true},       {"am_1", true},        {"", false},          {"a\"b", false},  {"a\\b", false},
        {"a\rb", false},        {"a\tb", false},       {"\"){x}", false},    {std::string("a\0b", 3), false},
        {"赛事", false},        {"a/../b", false},     {std::string(64, 'a'), true}, {std::string(65, 'a'), false},
        {"😀", false},
    };
    for (const auto& [id, plain] : ids) EXPECT_EQ(OVEsportSchollMatchDetailVC::isPlainMatchId(id), plain) << id;
}

// Name, IM number, telephone and id number must each be non-empty. The university is needed for
// type 2 but not for type 3, as the second and third rows show with otherwise equal data.
TEST_F(MatchDetailCellsTest, ProfileCompleteness) {
    struct Case {
        const char* name;
        std::string realName, zk, telephone, idNumber;
        bool university;
        std::int64_t type;
        bool complete;
    };
    // Each incomplete row lacks a single thing, so a failure points to the one check that went
    // wrong.
    const std::vector<Case> cases = {
        {"all, school", "林", "7", "138", "110", true, 2, true},
        {"no university, school", "林", "7", "138", "110", false, 2, false},
        {"no university, city", "林", "7", "138", "110", false, 3, true},
        {"empty name", "", "7", "138", "110", true, 3, false},
        {"empty IM number", "林", "", "138", "110", true, 3, false},
        {"empty telephone", "林", "7", "", "110", true, 3, false},
        {"empty id number", "林", "7", "138", "", true, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OVEsportUserModel user;
        user.realName = c.realName;
        user.zk = c.zk;
        user.telephone = c.telephone;
        user.idNumber = c.idNumber;
        // An empty university model is enough: what counts is that one is present.
        if (c.university) user.university = New<OVEsportUniversityModel>();
        EXPECT_EQ(OVEsportSchollMatchDetailVC::isProfileComplete(user, c.type), c.complete);
    }
}

}  // namespace
