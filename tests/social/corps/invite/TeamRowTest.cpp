// The team row of the team lists: its three fills as case tables (button,
// its action, colours and label), the strip's order and width, the heights,
// and member lists that arrive for a team no longer shown.
#include <gtest/gtest.h>

#include "CorpsScreenTest.h"
#include "6_util/UIColor+HexString.h"
#include "community/OVPostApiData.h"
#include "esports/model/OVEsportClanModel.h"
#include "esports/model/OVEsportTeamMemberModel.h"
#include "esports/model/OVEsportTeamModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "social/corps/OVCircleAvatarListCell.h"
#include "social/corps/OVCircleCropsCell.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

using Action = OVCircleCropsCell::ButtonAction;

// Lies outside the member uids from 80100 on, so the viewer belongs to a team only when a test
// puts them there.
constexpr std::int64_t kTeamRowViewer = 80001;

Ref<OVEsportUserModel> teamRowUser(std::int64_t uid) {
    auto user = New<OVEsportUserModel>();
    user->uid = uid;
    user->name = "队员" + std::to_string(uid);
    return user;
}

// A team of `count` members 80100…; the viewer among them when `withViewer`;
// the leader is `leaderUid` (also a member).
Ref<OVEsportClanModel> teamRowClan(std::size_t count, bool withViewer, std::int64_t leaderUid = 80100,
                                   std::int64_t status = 1, const std::string& id = "t1") {
    auto clan = New<OVEsportClanModel>();
    clan->clanId = id;
    clan->name = "流云";
    clan->slogan = "缺一位辅助";
    clan->status = status;
    clan->section = 3;
    // The leader is a separate object from the member with the same uid, so the row has to match
    // them by uid and not by pointer.
    clan->leader = teamRowUser(leaderUid);
    for (std::size_t i = 0; i < count; ++i) clan->members.push_back(teamRowUser(80100 + static_cast<std::int64_t>(i)));
    // The viewer replaces the last member instead of being added, so the size stays as asked: a
    // count of 3 gives 80100, 80101 and 80001.
    if (withViewer && count > 0) clan->members.back()->uid = kTeamRowViewer;
    return clan;
}

// Fixture that fills single rows without showing a screen. What a row offers depends on its team
// and on the viewer's profile in the shared OVPostApiData, so SetUp puts a viewer without a team
// there before each test.
class TeamRowTest : public corpstest::CorpsScreenTest {
protected:
    void SetUp() override {
        CorpsScreenTest::SetUp();
        viewAs(kTeamRowViewer, "");
    }
    // The signed-in player's esports profile, with the team they belong to.
    static void viewAs(std::int64_t uid, const std::string& teamId) {
        auto profile = teamRowUser(uid);
        if (!teamId.empty()) {
            profile->clan = New<OVEsportClanModel>();
            profile->clan->clanId = teamId;
        }
        // The profile is shared state, so it stays in force for later rows until viewAs is called
        // again.
        OVPostApiData::sharedInstance()->setEsportUserInfo(profile);
    }
    // A new cell for each case keeps a button or label set by one fill from hiding a fault in the
    // next.
    static Ref<OVCircleCropsCell> row() { return New<OVCircleCropsCell>(UITableViewCellStyle::Default, "r"); }
    static std::string button(const Ref<OVCircleCropsCell>& cell) {
        // A hidden button reads as "(hidden)", which keeps it apart from a visible button with an
        // empty title.
        return cell->inOrOutBtn()->isHidden() ? "(hidden)" : cell->inOrOutBtn()->currentTitle();
    }
    static bool colourIs(const Ref<UIColor>& colour, const char* hex) {
        // Colours are compared by value, and a missing colour counts as a mismatch.
        return colour && *colour == *UIColor_HexString::colorWithHexString(hex);
    }
};

TEST_F(TeamRowTest, TeamsPageFill) {
    struct Case {
        const char* name;
        Ref<OVEsportClanModel> clan;
        bool isMine, isJoinMatch;
        const char* button;
        Action action;
        const char* label;
        const char* nameColour;
    };
    // For a match the viewer's role picks the action: the leader enrols, a member notifies the
    // leader. Otherwise isMine gives the leave button even when the viewer is not in the member
    // list, and so does membership. An outsider may apply at six members but not at seven, which
    // is a full team.
    const std::vector<Case> cases = {
        {"enrol as leader", teamRowClan(3, true, kTeamRowViewer), false, true, "报名参加", Action::Enrol, "战队成员 :",
         "0x333333"},
        {"enrol as member", teamRowClan(3, true), false, true, "通知队长报名", Action::NotifyLeader, "战队成员 :",
         "0x333333"},
        {"own teams page", teamRowClan(3, false), true, false, "退出战队", Action::Leave, "我的战队成员 :", "0xff7404"},
        {"a member", teamRowClan(5, true), false, false, "退出战队", Action::Leave, "我的战队成员 :", "0xff7404"},
        {"full, outsider", teamRowClan(7, false), false, false, "(hidden)", Action::None, "战队成员 :", "0xff7404"},
        {"six, outsider", teamRowClan(6, false), false, false, "申请加入", Action::Apply, "战队成员 :", "0xff7404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = row();
        cell->setClanInfoWtihClan(c.clan, c.isMine, c.isJoinMatch);
        EXPECT_EQ(button(cell), c.button);
        EXPECT_EQ(cell->buttonAction(), c.action);
        EXPECT_EQ(cell->membersLabel()->text(), c.label);
        EXPECT_TRUE(colourIs(cell->teamName()->textColor(), c.nameColour));
        // The row keeps the very clan object it was given, not a copy.
        EXPECT_EQ(cell->clan(), c.clan);
    }
}

TEST_F(TeamRowTest, MatchEnrolmentFill) {
    auto team = [](std::size_t count, bool withViewer) {
        auto t = New<OVEsportTeamModel>();
        t->teamId = "m1";
        t->name = "赤霄";
        // The leader arrives as raw data with a null name, which the row must turn into an empty
        // string.
        t->leader = Value{{"uid", 80100}, {"name", nullptr}};
        for (std::size_t i = 0; i < count; ++i) {
            auto m = New<OVEsportTeamMemberModel>();
            m->uid = static_cast<std::uint64_t>(80100 + i);
            t->members.push_back(m);
        }
        if (withViewer) t->members.back()->uid = kTeamRowViewer;
        return t;
    };
    struct Case {
        const char* name;
        std::size_t count;
        bool withViewer, showApply;
        const char* button;
        Action action;
        bool reactsToTaps;
    };
    // Hiding and disabling are separate. A full team keeps a visible button with no title that
    // ignores taps, while the enrolled outsider's button is hidden yet still enabled.
    const std::vector<Case> cases = {
        {"full", 7, false, true, "", Action::None, false},
        {"six", 6, false, true, "申请加入", Action::Apply, true},
        {"enrolled member", 4, true, false, "退出战队", Action::Leave, true},
        {"enrolled outsider", 4, false, false, "(hidden)", Action::None, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = row();
        auto t = team(c.count, c.withViewer);
        cell->setClanInfoWtihTeam(t, c.showApply);
        EXPECT_EQ(button(cell), c.button);
        EXPECT_EQ(cell->buttonAction(), c.action);
        EXPECT_EQ(cell->inOrOutBtn()->isUserInteractionEnabled(), c.reactsToTaps);
        EXPECT_EQ(cell->team(), t);
        // The row turns the team into a clan, so the team id becomes the clan id and the leader
        // becomes a user object.
        EXPECT_EQ(cell->clan()->clanId, "m1");
        EXPECT_EQ(cell->clan()->leader->uid, 80100);
        EXPECT_EQ(cell->clan()->leader->name, "");
        EXPECT_EQ(cell->avatars().size(), c.count);
        const std::string realm = cell->areaName()->text();
        // The last three characters hold the member count out of seven, such as 6/7. This works
        // because the counts used here have one digit.
        EXPECT_EQ(realm.substr(realm.size() - 3), std::to_string(c.count) + "/7");
    }
}

TEST_F(TeamRowTest, SchoolCircleFill) {
    struct Case {
        const char* name;
        bool home;
        const char* viewerTeam;
        Ref<OVEsportClanModel> clan;
        const char* button;
        const char* label;
    };
    // A row from another school offers nothing. In the home school the viewer's team id decides
    // next: t1 matches the clan's id and gives leave, t9 does not and hides the button. Without a
    // team the viewer may apply if there is room and the status is 1; seven members or status 0
    // hide the button.
    const std::vector<Case> cases = {
        {"another school", false, "", teamRowClan(3, false), "(hidden)", "战队成员 :"},
        {"own team", true, "t1", teamRowClan(3, true), "退出战队", "我的战队成员 :"},
        {"has another team", true, "t9", teamRowClan(3, false), "(hidden)", "战队成员 :"},
        {"no team, full", true, "", teamRowClan(7, false), "(hidden)", "战队成员 :"},
        {"no team, recruiting", true, "", teamRowClan(3, false), "申请加入", "战队成员 :"},
        {"no team, formed", true, "", teamRowClan(3, false, 80100, 0), "(hidden)", "战队成员 :"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile must be set before the fill, which reads it to choose the button.
        viewAs(kTeamRowViewer, c.viewerTeam);
        auto cell = row();
        cell->setIsMyHomeCollege(c.home, c.clan);
        EXPECT_EQ(button(cell), c.button);
        EXPECT_EQ(cell->membersLabel()->text(), c.label);
    }
    // The loop ended with a viewer without a team, so the profile is set again before the heights
    // are compared.
    viewAs(kTeamRowViewer, "t1");
    const auto clan = teamRowClan(3, true);
    // With equal member counts, the viewer's own team t1 gets a row 20 points higher than t2.
    EXPECT_DOUBLE_EQ(OVCircleCropsCell::cellHeightWithClanInfo(clan) - 20,
                     OVCircleCropsCell::cellHeightWithClanInfo(teamRowClan(3, false, 80100, 1, "t2")));
    EXPECT_EQ(OVCircleCropsCell::cellHeightWithClanInfo(nullptr), 0);
}

TEST_F(TeamRowTest, TheLeaderLeadsTheStripWithRingAndStar) {
    // The leader is third in the member list, so the strip can only start with 80102 if the row
    // moves it there. The others keep their order behind it.
    auto clan = teamRowClan(7, false, 80102);
    auto cell = row();
    cell->setClanInfoWtihClan(clan, false, false);
    ASSERT_EQ(cell->avatars().size(), 7u);
    EXPECT_EQ(cell->avatars()[0]->uid, 80102);
    EXPECT_EQ(cell->avatars()[1]->uid, 80100);
    EXPECT_EQ(cell->avatars()[2]->uid, 80101);
    auto item = New<OVCircleAvatarListCell>(CGRect{0, 0, 40, 40});
    item->setUserInfo(cell->avatars()[0], 80102);
    EXPECT_FALSE(item->starView()->isHidden());
    // The same item is filled again with someone who is not the leader, so the star has to be
    // taken away and not just left as it was.
    item->setUserInfo(cell->avatars()[1], 80102);
    EXPECT_TRUE(item->starView()->isHidden());
    // Seven avatars: 350 points, capped at 335 stacked and 285 inline.
    cell->setFrame(CGRect{0, 0, 375, 200});
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->avatarsList()->frame().width(), 335);
    // Sorting again with false switches to the inline strip, and the next layout pass must pick up
    // the smaller cap.
    cell->sortAvatarsWithMembers(clan->members, false);
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->avatarsList()->frame().width(), 285);
}

TEST_F(TeamRowTest, AMemberListForATeamNoLongerShownIsDropped) {
    // The row asks for 星火's members, then shows another team before the
    // answer arrives.
    auto cell = row();
    auto first = New<OVEsportTeamModel>();
    first->teamId = "team001";
    // The team has an id but no members, which makes the row ask for them.
    cell->setClanInfoWtihTeam(first, true);
    // The second fill comes before settle(), so the reply for team001 finds the row already
    // showing t2.
    cell->setClanInfoWtihClan(teamRowClan(2, false, 80100, 1, "t2"), false, false);
    settle();
    EXPECT_EQ(cell->clan()->clanId, "t2");
    // Two members are what t2 brought along; three would mean that the late list had replaced
    // them.
    ASSERT_EQ(cell->avatars().size(), 2u);
    EXPECT_EQ(cell->avatars()[0]->uid, 80100);
    // Asked alone, the list arrives and is drawn.
    auto again = row();
    again->setClanInfoWtihTeam(first, true);
    settle();
    // This shows that the request really yields three members, so the check above cannot pass
    // merely because no list ever came.
    EXPECT_EQ(again->avatars().size(), 3u);
}

}  // namespace
