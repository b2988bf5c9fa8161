// The message centre's notice rows: counts from the unread counter, a reload
// when the counter answers again, and rows that open their screens through
// the router (stand-ins for the kinds not built yet).
#include <gtest/gtest.h>

#include "UserListTestSupport.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/neighbours/OVJumpStandInViewController.h"
#include "social/corps/OVCropsInviteMeVC.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "userhome/message/OVPostMessageContainerVC.h"
#include "userhome/message/OVTweetMessageContainerVC.h"
#include "99_im/msgcenter/OVIMMessageData.h"
#include "99_im/msgcenter/OVIMMessageViewController.h"
#include "99_im/msgcenter/OVMessageTypeModel.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "99_im/msgcenter/OVTweetMessageNoReadCell.h"

namespace {

// Feeds chosen counts to the unread counter and checks what the message rows make of them. A test
// signs in, registers the answer for 6-16, shows the centre and pumps; the answer has to be
// registered first because opening the centre sends the request. The counts are held by the shared
// OVTweetMessageTool, which tells its delegates when they change, so a later answer reaches an
// open centre and a second centre starts from what is held. The remaining tests follow taps to the
// pushed screens and ask the router for the centre.
Value messageCentreCounts(int community, int at, int twitter, int gift, int system) {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"community", community}, {"communityat", at}, {"twitter", twitter}, {"gift", gift}, {"system", system}}}};
}

}  // namespace

class MessageCentreTest : public userhometest::UserListTest {
protected:
    // Gives null both when the table has no cell at the index and when the cell is of another
    // class, so callers check before they use it.
    Ref<OVTweetMessageNoReadCell> row(const Ref<OVIMMessageViewController>& centre, NSInteger index) {
        return std::dynamic_pointer_cast<OVTweetMessageNoReadCell>(
            centre->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    // The badge's text, or "" while it is hidden.
    std::string badgeOf(const Ref<OVIMMessageViewController>& centre, NSInteger index) {
        auto cell = row(centre, index);
        // "no row" is kept apart from "", so a missing cell cannot pass for a row without a badge.
        if (!cell) return "no row";
        return cell->badge()->isHidden() ? "" : cell->badge()->countLabel()->text();
    }
};

TEST_F(MessageCentreTest, RowsShowTheCounterCountsInOrder) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", messageCentreCounts(2, 3, 4, 120, 0));
    auto centre = New<OVIMMessageViewController>();
    show(centre);
    pump();
    EXPECT_EQ(centre->title(), "消息");
    EXPECT_EQ(server.count("V2", "6-16"), 1u);
    EXPECT_EQ(server.last("V2", "6-16")->params.value("sid", ""), "sid-42");
    ASSERT_EQ(centre->tableView()->numberOfSections(), 1);
    ASSERT_EQ(centre->tableView()->numberOfRowsInSection(0), 5);
    // The first row adds two counts, community 2 and communityat 3, to show 5. 120 is shown as
    // 99+, and a zero count hides the badge. The last row has no count in this answer and stays
    // without one.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"社区", "5"}, {"动态", "4"}, {"礼物", "99+"}, {"系统通知", ""}, {"战队邀请", ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto cell = row(centre, static_cast<NSInteger>(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->nameLabel()->text(), expected[i].first);
        EXPECT_EQ(badgeOf(centre, static_cast<NSInteger>(i)), expected[i].second) << expected[i].first;
        EXPECT_TRUE(cell->iconImageView()->image()) << expected[i].first;
        EXPECT_TRUE(cell->tipView()->isHidden()) << expected[i].first;
        EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    }
    EXPECT_EQ(centre->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 50);
    // The badge sits on the icon's top-right corner.
    auto first = row(centre, 0);
    // The frames below are only meaningful after layout.
    first->layoutIfNeeded();
    const CGRect icon = first->iconImageView()->frame();
    const CGRect badge = first->badge()->frame();
    EXPECT_EQ(icon.minX(), 15);
    EXPECT_GT(icon.width(), 0);
    // The badge reaches 7 points above and 7 points to the right of the icon. With an icon 30 wide
    // starting at 15, the icon ends at 45, the badge at 52, and the name begins at 55.
    EXPECT_EQ(badge.minY(), icon.minY() - 7);
    EXPECT_EQ(badge.maxX(), icon.maxX() + 7);
    EXPECT_EQ(badge.height(), 13);
    EXPECT_EQ(first->nameLabel()->frame().minX(), icon.maxX() + 10);
}

TEST_F(MessageCentreTest, ANewCounterAnswerReloadsTheRowsAndAFailedOneShowsNoBadges) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", Value{{"code", 500}, {"msg", "busy"}});
    auto centre = New<OVIMMessageViewController>();
    show(centre);
    pump();
    // An empty string, not "no row", is expected: the rows stay in place when the counter fails
    // and only the badges are absent.
    for (NSInteger i = 0; i < 5; ++i) EXPECT_EQ(badgeOf(centre, i), "") << i;

    server.on("V2", "6-16", messageCentreCounts(0, 1, 0, 0, 7));
    // The load goes through the shared tool and the centre is not touched, so badges that change
    // afterwards prove that the tool told the centre.
    OVTweetMessageTool::sharedInstance()->loadNoReadCount();
    pump();
    // 0 + 1 from the two community counts; the system count of 7 lands in row 3, and the zero for
    // row 1 leaves it blank.
    EXPECT_EQ(badgeOf(centre, 0), "1");
    EXPECT_EQ(badgeOf(centre, 1), "");
    EXPECT_EQ(badgeOf(centre, 3), "7");

    // A second centre finds the counts held and does not ask again.
    const auto asked = server.count("V2", "6-16");
    auto second = New<OVIMMessageViewController>();
    show(second);
    pump();
    EXPECT_EQ(server.count("V2", "6-16"), asked);
    EXPECT_EQ(badgeOf(second, 3), "7");
}

TEST_F(MessageCentreTest, TheDataObjectLeavesTheCounterWithTheScreen) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", messageCentreCounts(1, 0, 0, 0, 0));
    auto tool = OVTweetMessageTool::sharedInstance();
    {
        // Creating the data object registers it with the tool. The inner block ends its life while
        // the tool lives on, so the count after the block shows that it took itself off the list.
        auto data = New<OVIMMessageData>();
        EXPECT_EQ(tool->delegateCount(), 1u);
        int changes = 0;
        // Set before the pump, so the block is in place when the answer arrives; one answer must
        // give exactly one call.
        data->setDataChangedBlock([&] { ++changes; });
        pump();
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(data->messageTypes()[0]->noReadCount, 1);
    }
    EXPECT_EQ(tool->delegateCount(), 0u);
}

TEST_F(MessageCentreTest, RowTapPushesTheNamedScreen) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", messageCentreCounts(0, 0, 0, 0, 0));
    auto centre = New<OVIMMessageViewController>();
    auto nav = show(centre);
    pump();
    // Listed in row order: the loop index is both the row to tap and the screen to expect.
    const std::vector<std::string> screens = {"OVPostMessageContainerVC", "OVTweetMessageContainerVC",
                                              "OVGiftSendMessageVC", "OVUpdateMessageVC", "OVCropsInviteMeVC"};
    for (std::size_t i = 0; i < screens.size(); ++i) {
        ASSERT_TRUE(centre->tableView()->simulateTapRow(NSIndexPath::indexPathForRow(static_cast<NSInteger>(i), 0)));
        pump();
        auto top = nav->topViewController();
        ASSERT_NE(top, centre) << screens[i];
        if (i == 0) {
            EXPECT_TRUE(std::dynamic_pointer_cast<OVPostMessageContainerVC>(top));
        } else if (i == 1) {
            EXPECT_TRUE(std::dynamic_pointer_cast<OVTweetMessageContainerVC>(top));
        } else if (screens[i] == "OVCropsInviteMeVC") {
            EXPECT_TRUE(std::dynamic_pointer_cast<OVCropsInviteMeVC>(top));
        } else {
            // The gift and system rows reach this branch. The pushed controller has a general
            // class, so the screen is told by the name it carries.
            auto standIn = std::dynamic_pointer_cast<OVJumpStandInViewController>(top);
            ASSERT_TRUE(standIn) << screens[i];
            EXPECT_EQ(standIn->screen(), screens[i]);
        }
        // The row must not stay highlighted once its screen has been pushed.
        EXPECT_FALSE(centre->tableView()->indexPathForSelectedRow());
        // Without going back, the previous screen would still be on top, and the next round's
        // check that the top is not the centre would pass even if its tap did nothing.
        nav->popViewControllerAnimated(false);
        pump();
    }
}

TEST_F(MessageCentreTest, TheRouterOpensTheCentre) {
    // Only the name is given and the other fields stay empty: the centre needs no parameters, and
    // screenFor hands the screen back without pushing it.
    auto screen = OVAppInnerJumpHelper::screenFor({"OVIMMessageViewController", {}, {}, {}});
    EXPECT_TRUE(std::dynamic_pointer_cast<OVIMMessageViewController>(screen));
}
