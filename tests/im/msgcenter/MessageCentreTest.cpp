// The message centre: notice rows with the unread counter's counts and the
// team-invitation dot, rows that open their screens, and the recent chats
// kept in step with the chat store and the chat engine.
#include <gtest/gtest.h>

#include "99_im/OVChatMessageManager.h"
#include "99_im/msgcenter/OVChatNoReadBadge.h"
#include "99_im/msgcenter/OVChatRecentMsgCell.h"
#include "MsgCentreTestSupport.h"
#include "support/TestEnvironment.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "widgets/OVNormalConfirmAlertView.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "router/OVAppInnerJumpHelper.h"
#include "router/OVUnservedLinkViewController.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "99_im/msgcenter/OVIMMessageData.h"
#include "99_im/msgcenter/OVIMMessageViewController.h"
#include "99_im/msgcenter/OVMessageTypeModel.h"
#include "99_im/msgcenter/OVNoReadBadge.h"
#include "99_im/msgcenter/OVTweetMessageNoReadCell.h"

namespace {

// Builds the answer to request V2 6-16. The first notice row shows community and communityat added
// together, so the arguments (2, 3, 4, 120, 0) give it 5, while twitter, gift and system each feed
// a row of their own.
Value messageCentreCounts(int community, int at, int twitter, int gift, int system) {
    return Value{{"code", 0},
                 {"msg", ""},
                 {"data",
                  {{"community", community}, {"communityat", at}, {"twitter", twitter}, {"gift", gift}, {"system", system}}}};
}


// The helpers address the table by section: 0 holds the five notice rows, 1 the recent chats. They
// read what the cells show rather than the model, so an expectation also covers the reload that
// has to follow a change of data.
class MessageCentreTest : public msgcentretest::MsgCentreTest {
protected:
    // The cast yields null both when the table has no cell at that index and when the cell is of
    // another class.
    Ref<OVTweetMessageNoReadCell> row(const Ref<OVIMMessageViewController>& centre, NSInteger index) {
        return std::dynamic_pointer_cast<OVTweetMessageNoReadCell>(
            centre->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    // The badge's text, or "" while it is hidden.
    std::string badgeOf(const Ref<OVIMMessageViewController>& centre, NSInteger index) {
        auto cell = row(centre, index);
        // This text can equal neither a count nor the empty text of a hidden badge, so an absent
        // cell fails the comparison instead of passing for a row without unread items.
        if (!cell) return "no row";
        return cell->badge()->isHidden() ? "" : cell->badge()->countLabel()->text();
    }
    Ref<OVChatRecentMsgCell> chatRow(const Ref<OVIMMessageViewController>& centre, NSInteger index) {
        return std::dynamic_pointer_cast<OVChatRecentMsgCell>(
            centre->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1)));
    }
    // "name|digest|badge" of every chat row, top first.
    std::vector<std::string> chatRows(const Ref<OVIMMessageViewController>& centre) {
        std::vector<std::string> rows;
        const NSInteger count = centre->tableView()->numberOfRowsInSection(1);
        for (NSInteger i = 0; i < count; ++i) {
            auto cell = chatRow(centre, i);
            if (!cell) {
                // The placeholder keeps the later rows at their own index, so a failed comparison
                // points at the right row.
                rows.push_back("no row");
                continue;
            }
            const auto& badge = cell->noReadBadge();
            // A hidden badge leaves the last field empty whatever its label still holds: a chat
            // that is read gives "苏晚|晚上开黑|", one with two unread messages "墨离|在吗|2".
            rows.push_back(cell->titleLabel()->text() + "|" + cell->detailMsg()->text() + "|" +
                           (badge->isHidden() ? "" : badge->countLabel()->text()));
        }
        return rows;
    }
    // A centre with the player signed in, shown, its first answers in.
    Ref<OVIMMessageViewController> showCentre() {
        // The counts are registered first because the centre's data object asks for them as soon
        // as it exists. Callers sign in and fill the store before this call, so that the first
        // load already finds the chats.
        server.on("V2", "6-16", messageCentreCounts(0, 0, 0, 0, 0));
        auto centre = New<OVIMMessageViewController>();
        nav = show(centre);
        pump();
        return centre;
    }
    // Set by showCentre() for tests that look at what the centre pushed. A test that calls show()
    // itself leaves it null.
    Ref<UINavigationController> nav;
};

// The first row adds 2 and 3 to 5, the gift count of 120 is shown as "99+", and a count of 0 hides
// the badge. The last row stays bare because a community sign-in alone gives no esports session to
// ask for invitations.
TEST_F(MessageCentreTest, RowsShowTheCounterCountsInOrder) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", messageCentreCounts(2, 3, 4, 120, 0));
    auto centre = New<OVIMMessageViewController>();
    show(centre);
    pump();
    EXPECT_EQ(centre->title(), "消息");
    EXPECT_EQ(server.count("V2", "6-16"), 1u);
    EXPECT_EQ(server.last("V2", "6-16")->params.value("sid", ""), "sid-42");
    ASSERT_EQ(centre->tableView()->numberOfSections(), 2);
    ASSERT_EQ(centre->tableView()->numberOfRowsInSection(0), 5);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"社区", "5"}, {"动态", "4"}, {"礼物", "99+"}, {"系统通知", ""}, {"战队邀请", ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto cell = row(centre, static_cast<NSInteger>(i));
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->nameLabel()->text(), expected[i].first);
        EXPECT_EQ(badgeOf(centre, static_cast<NSInteger>(i)), expected[i].second) << expected[i].first;
        EXPECT_TRUE(cell->iconImageView()->image()) << expected[i].first;
        // The notice rows share one cell class, so the dot meant for invitations exists in each of
        // them and has to stay hidden here.
        EXPECT_TRUE(cell->tipView()->isHidden()) << expected[i].first;
        EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    }
    EXPECT_EQ(centre->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 50);
    // The badge sits on the icon's top-right corner.
    auto first = row(centre, 0);
    // The frames read below come from the layout pass; before it they need not match the cell's
    // final size.
    first->layoutIfNeeded();
    const CGRect icon = first->iconImageView()->frame();
    const CGRect badge = first->badge()->frame();
    EXPECT_EQ(icon.minX(), 15);
    EXPECT_GT(icon.width(), 0);
    // The badge starts 7 points above the icon and is 13 high, so its lower 6 points overlap the
    // icon; to the right it sticks out by the same 7.
    EXPECT_EQ(badge.minY(), icon.minY() - 7);
    EXPECT_EQ(badge.maxX(), icon.maxX() + 7);
    EXPECT_EQ(badge.height(), 13);
    EXPECT_EQ(first->nameLabel()->frame().minX(), icon.maxX() + 10);
}

TEST_F(MessageCentreTest, ANewCounterAnswerReloadsTheRowsAndAFailedOneShowsNoBadges) {
    signInCommunity(42, "sid-42");
    // This answer carries no counts at all. The five rows must still be there with hidden badges,
    // since an absent row would read "no row" and fail the loop below.
    server.on("V2", "6-16", Value{{"code", 500}, {"msg", "busy"}});
    auto centre = New<OVIMMessageViewController>();
    show(centre);
    pump();
    for (NSInteger i = 0; i < 5; ++i) EXPECT_EQ(badgeOf(centre, i), "") << i;

    server.on("V2", "6-16", messageCentreCounts(0, 1, 0, 0, 7));
    // The shared counter asks again and passes the answer to its delegates, among them the open
    // centre's data object; the test never touches the table itself. Community 0 plus communityat
    // 1 gives "1" in the first row, and system gives "7" in the fourth.
    OVTweetMessageTool::sharedInstance()->loadNoReadCount();
    pump();
    EXPECT_EQ(badgeOf(centre, 0), "1");
    EXPECT_EQ(badgeOf(centre, 1), "");
    EXPECT_EQ(badgeOf(centre, 3), "7");

    // A second centre finds the counts held and does not ask again.
    const auto asked = server.count("V2", "6-16");
    // The count of requests was taken just before, so the comparison below concerns this second
    // centre alone. Its badge of 7 has to come from the counts the shared counter already holds.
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
        // The inner block ends the life of the data object before the last check, which then finds
        // the counter without delegates. A delegate left behind would stand for a screen that is
        // gone.
        auto data = New<OVIMMessageData>();
        EXPECT_EQ(tool->delegateCount(), 1u);
        int changes = 0;
        // The requests are already under way when the callback is set, but their answers come in
        // with pump(), so both are still counted.
        data->setDataChangedBlock([&] { ++changes; });
        pump();
        // The counter's answer and the invitation query's failure (no esports session).
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(data->messageTypes()[0]->noReadCount, 1);
        EXPECT_FALSE(data->isLoadingInviteInfo());
    }
    EXPECT_EQ(tool->delegateCount(), 0u);
}

TEST_F(MessageCentreTest, RowTapPushesTheNamedScreen) {
    signInCommunity(42, "sid-42");
    server.on("V2", "6-16", messageCentreCounts(0, 0, 0, 0, 0));
    auto centre = New<OVIMMessageViewController>();
    auto nav = show(centre);
    pump();
    // The names follow the order of the notice rows, so index i is also the row to tap.
    const std::vector<std::string> screens = {"OVPostMessageContainerVC", "OVTweetMessageContainerVC",
                                              "OVGiftSendMessageVC", "OVUpdateMessageVC", "OVCropsInviteMeVC"};
    for (std::size_t i = 0; i < screens.size(); ++i) {
        ASSERT_TRUE(centre->tableView()->simulateTapRow(NSIndexPath::indexPathForRow(static_cast<NSInteger>(i), 0)));
        pump();
        auto top = nav->topViewController();
        ASSERT_NE(top, centre) << screens[i];
        EXPECT_EQ(top->className(), screens[i]);
        EXPECT_FALSE(centre->tableView()->indexPathForSelectedRow());
        // The next tap has to start from the centre. With this screen left on top, the check that
        // something was pushed would pass even if the next tap did nothing.
        nav->popViewControllerAnimated(false);
        pump();
    }
}

TEST_F(MessageCentreTest, TheRouterOpensTheCentre) {
    auto screen = OVAppInnerJumpHelper::screenFor({"OVIMMessageViewController", {}, {}, {}});
    EXPECT_TRUE(std::dynamic_pointer_cast<OVIMMessageViewController>(screen));
}

// The model counts the invitations, but the row turns that count into a dot: with noReadCount at 2
// the tip view shows and the number badge stays hidden. The player is signed in before the centre
// is built because the invitation query needs the esports session.
TEST_F(MessageCentreTest, PendingTeamInvitationsShowADotWithoutANumber) {
    signInPlayer();
    auto centre = showCentre();
    auto invitations = row(centre, 4);
    ASSERT_TRUE(invitations);
    EXPECT_EQ(invitations->nameLabel()->text(), "战队邀请");
    EXPECT_EQ(centre->messageData()->clan()->noReadCount, 2) << "the fake's two invitations";
    EXPECT_FALSE(invitations->tipView()->isHidden());
    EXPECT_TRUE(invitations->badge()->isHidden());
    EXPECT_FALSE(centre->messageData()->isLoadingInviteInfo());
}

TEST_F(MessageCentreTest, WithoutAnEsportsSessionTheInvitationRowShowsNothing) {
    // Signing in to the community alone makes the invitation query fail. The failure has to read
    // as zero invitations, not as a dot.
    signInCommunity(42, "sid-42");
    auto centre = showCentre();
    EXPECT_EQ(centre->messageData()->clan()->noReadCount, 0);
    EXPECT_TRUE(row(centre, 4)->tipView()->isHidden());
}

TEST_F(MessageCentreTest, RecentChatsComeNewestFirstWithTheirPartnersAndUnreadCounts) {
    signInPlayer();
    storeContact(20001, "墨离");
    storeContact(20002, "苏晚");
    // The first two messages form one session: its digest is the later one, from 1100, and both
    // are unread, hence 2. The third is the player's own, so it counts as read and shows no badge,
    // while its time of 1200 puts its session on top.
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("a2", 20001, 1100, "在吗"));
    store(chat("b1", 20002, 1200, "晚上开黑", true));
    auto centre = showCentre();
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"苏晚|晚上开黑|", "墨离|在吗|2"}));
    EXPECT_EQ(centre->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).height(), 60);
    // The table asks its delegate whether a row may be swiped: a chat in section 1 may, a notice
    // row in section 0 may not.
    EXPECT_TRUE(centre->tableViewCanEditRowAtIndexPath(*centre->tableView(), NSIndexPath::indexPathForRow(0, 1)));
    EXPECT_FALSE(centre->tableViewCanEditRowAtIndexPath(*centre->tableView(), NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(centre->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(*centre->tableView(),
                                                                                 NSIndexPath::indexPathForRow(0, 1)),
              "删除");
}

TEST_F(MessageCentreTest, ArrivalsMoveTheirSessionUpOrBringANewPartner) {
    signInPlayer();
    storeContact(20001, "墨离");
    storeContact(20002, "苏晚");
    storeContact(20003, "顾北");
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("b1", 20002, 1200, "晚上开黑"));
    auto centre = showCentre();
    // Index 1 is 墨离's entry, as 1000 is older than 1200. It is kept here because the arrival below
    // replaces it in the list.
    const auto before = centre->recentMessageList()[1];
    ASSERT_TRUE(before->userInfo);

    // A known partner: his row goes to the top and keeps his profile.
    auto newer = chat("a2", 20001, 1300, "来了");
    store(newer);
    centre->didReceiveMessage(newer);
    pump();
    // The list takes the announced entity itself, and the profile pointer moves over to it from
    // the entry it replaces, so the row keeps its name without another lookup.
    EXPECT_EQ(centre->recentMessageList()[0], newer);
    EXPECT_EQ(newer->userInfo, before->userInfo);
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"墨离|来了|2", "苏晚|晚上开黑|1"}));

    // A new partner: the list is read again from the store.
    auto stranger = chat("c1", 20003, 1400, "加个好友");
    // The write comes before the announcement: a list read from the store can show the new session
    // only if its message is already there.
    store(stranger);
    centre->didReceiveMessage(stranger);
    pump();
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"顾北|加个好友|1", "墨离|来了|2", "苏晚|晚上开黑|1"}));
}

// Messages of one session that arrive together (a picture and a voice sent
// within the same second) leave the last of them on the row, however the
// background searches behind each arrival happen to end.
TEST_F(MessageCentreTest, MessagesArrivingTogetherLeaveTheLastOnTheRow) {
    signInPlayer();
    storeContact(20001, "墨离");
    store(chat("a0", 20001, 1000, "早上好"));
    auto centre = showCentre();
    // The eight messages of a round share one time, so time cannot rank them and the order of
    // arrival has to: r1-7 must win over r1-0 to r1-6. A late search result that overwrites a
    // newer one would show up only now and then, which is why the round is repeated.
    for (int round = 1; round <= 12; ++round) {
        OVChatDatabaseUtil::Messages arrivals;
        for (int i = 0; i < 8; ++i) {
            const std::string id = "r" + std::to_string(round) + "-" + std::to_string(i);
            arrivals.push_back(chat(id, 20001, 1000 + round, "消息" + id));
        }
        store(arrivals);
        // Nothing is pumped between the calls, so the work behind one arrival can still be under
        // way when the next comes in.
        for (const auto& message : arrivals) centre->didReceiveMessage(message);
        pump();
        testenv::settle();
        const std::string shown = chatRows(centre).at(0);
        // Only name and digest are compared. The number after the last bar is left out because
        // each round stores eight more unread messages.
        const std::string expected = "墨离|消息r" + std::to_string(round) + "-7|";
        ASSERT_EQ(shown.substr(0, expected.size()), expected) << "round " << round;
    }
}

TEST_F(MessageCentreTest, AnAcknowledgedOwnMessageUpdatesItsSession) {
    signInPlayer();
    storeContact(20001, "墨离");
    storeContact(20002, "苏晚");
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("b1", 20002, 1200, "晚上开黑"));
    auto centre = showCentre();
    store(chat("own1", 20001, 1500, "马上上线", true));
    // The engine reports just the local id, so the centre has to find the message by it, and the
    // message must be stored first. The badge stays at 1: the player's own message counts as read,
    // and "早上好" is still unread.
    centre->didSuccessSendMessage("own1");
    pump();
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"墨离|马上上线|1", "苏晚|晚上开黑|1"}));
    // An id that matches no message must neither add a row nor remove one.
    centre->didSuccessSendMessage("no-such-message");
    pump();
    EXPECT_EQ(chatRows(centre).size(), 2u);
}

TEST_F(MessageCentreTest, ADeletedMessageRepairsOrRemovesItsSessionRow) {
    signInPlayer();
    storeContact(20001, "墨离");
    storeContact(20002, "苏晚");
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("b1", 20002, 900, "昨天的"));
    store(chat("b2", 20002, 1200, "晚上开黑"));
    auto centre = showCentre();
    ASSERT_EQ(chatRows(centre), (std::vector<std::string>{"苏晚|晚上开黑|2", "墨离|早上好|1"}));

    // The store's recent row now holds the older message: digest, time and order follow it.
    auto older = chat("b1", 20002, 900, "昨天的");
    bool done = false;
    store()->updateRecentMessageForMessage(older, [&](bool) { done = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return done; }));
    // The engine passes on the session id alone and the centre looks up the rest, so the store
    // must have finished its write by now. Time 900 drops the session below the 1000 of 墨离. The
    // badge keeps its 2 because b1 and b2 are both still unread in the message table; only the
    // recent row was changed.
    OVChatMessageManager::instance()->deleteChatMessageMayChangeRecentMessage("20002");
    pump();
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"墨离|早上好|1", "苏晚|昨天的|2"}));

    // No recent row left: the row goes.
    done = false;
    store()->deleteRecentMesagesForSession("20001", [&](bool) { done = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return done; }));
    // The same event is handed straight to the centre this time. With no recent row to fall back
    // on, it has to drop the session instead of repairing it.
    centre->deleteChatMessageMayChangeRecentMessage("20001");
    pump();
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"苏晚|昨天的|2"}));
}

TEST_F(MessageCentreTest, SwipeDeleteConfirmsThenReportsWhatTheStoreDid) {
    signInPlayer();
    storeContact(20001, "墨离");
    storeContact(20002, "苏晚");
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("b1", 20002, 1200, "晚上开黑"));
    auto centre = showCentre();
    UITestDriver driver;
    // Committing the edit only raises the question; row 0 is 苏晚, the newer chat at 1200. The waits
    // give the alert time to appear and to leave before the driver looks for its texts.
    ASSERT_TRUE(centre->tableView()->simulateCommitEditing(NSIndexPath::indexPathForRow(0, 1)));
    driver.wait(0.5);
    ASSERT_TRUE(driver.findByText("确认删除?"));
    // Cancel changes nothing.
    ASSERT_TRUE(driver.tapText("取消"));
    driver.wait(0.5);
    pump();
    EXPECT_EQ(chatRows(centre).size(), 2u);
    EXPECT_FALSE(driver.findByText("删除成功"));

    ASSERT_TRUE(centre->tableView()->simulateCommitEditing(NSIndexPath::indexPathForRow(0, 1)));
    driver.wait(0.5);
    ASSERT_TRUE(driver.tapText("确认"));
    pump();
    driver.wait(0.5);
    EXPECT_TRUE(driver.findByText("删除成功"));
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"墨离|早上好|1"}));
    // The unread count in the store has to go with the row; otherwise a deleted chat would go on
    // counting as unread.
    EXPECT_EQ(unread("20002"), 0);
}

// The store is closed only after the centre has loaded, so a row is there to be deleted while the
// delete itself fails. The row has to stay, since the chat was not removed.
TEST_F(MessageCentreTest, ADeleteTheStoreRefusesSaysSoAndKeepsTheRow) {
    signInPlayer();
    storeContact(20001, "墨离");
    store(chat("a1", 20001, 1000, "早上好"));
    auto centre = showCentre();
    // Without an open file every write of the store fails.
    store()->closeCurrentUserDB();
    UITestDriver driver;
    ASSERT_TRUE(centre->tableView()->simulateCommitEditing(NSIndexPath::indexPathForRow(0, 1)));
    driver.wait(0.5);
    ASSERT_TRUE(driver.tapText("确认"));
    pump();
    driver.wait(0.5);
    EXPECT_TRUE(driver.findByText("删除失败"));
    EXPECT_FALSE(driver.findByText("删除成功"));
    EXPECT_EQ(chatRows(centre).size(), 1u);
}

TEST_F(MessageCentreTest, TappingAChatClearsItsBadgeAndOpensTheConversation) {
    signInPlayer();
    storeContact(20001, "墨离");
    store(chat("a1", 20001, 1000, "早上好"));
    store(chat("a2", 20001, 1001, "在吗"));
    auto centre = showCentre();
    ASSERT_EQ(chatRows(centre), (std::vector<std::string>{"墨离|在吗|2"}));
    // The cell is taken before the tap, so the later check looks at the very cell that was tapped,
    // even though another screen then covers the centre.
    auto cell = chatRow(centre, 0);
    ASSERT_TRUE(centre->tableView()->simulateTapRow(NSIndexPath::indexPathForRow(0, 1)));
    pump();
    UITestDriver driver;
    driver.wait(0.5);
    EXPECT_TRUE(cell->noReadBadge()->isHidden());
    // Hiding the badge is not enough: the store must hold the messages as read too, or the next
    // load would bring the 2 back.
    EXPECT_EQ(unread("20001"), 0);
    auto top = nav->topViewController();
    ASSERT_NE(top, centre);
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    // The conversation's own screen, or the router's stand-in for it.
    if (auto standIn = std::dynamic_pointer_cast<OVUnservedLinkViewController>(top)) {
        EXPECT_EQ(standIn->screen(), "OVChatMainVC");
        // The partner's uid travels to the conversation as text under the key "uid".
        EXPECT_EQ(standIn->request().text("uid"), "20001");
    } else {
        EXPECT_EQ(top->className(), "OVChatMainVC");
    }
}

// Three kinds of news are played in turn: a contact's profile, a session read elsewhere and a
// cleared history. Each carries little more than an id or a profile, so the expected rows show
// what the centre takes from the news and what it reads from the store.
TEST_F(MessageCentreTest, EngineNewsOfReadsContactsAndClearedHistoryReachTheRows) {
    signInPlayer();
    store(chat("a1", 20001, 1000, "早上好"));
    storeContact(20002, "苏晚");
    store(chat("b1", 20002, 1200, "晚上开黑"));
    auto centre = showCentre();
    // 20001 is unknown to the store and to the community fake: no name yet.
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"苏晚|晚上开黑|1", "||1"}));

    // The fourth argument is the nickname. Until a profile is there the row shows neither name nor
    // digest, only its badge; with it "||1" becomes "墨离|早上好|1".
    centre->notiHasUpdateContact(New<OVChatUserInfoEntity>(20001, std::string(), 0, std::string("墨离"),
                                                           std::string(), std::vector<std::int64_t>{}));
    pump();
    EXPECT_EQ(chatRows(centre)[1], "墨离|早上好|1");

    bool read = false;
    store()->setUnReadMessageAsHasReadForSessionId("20002", [&](bool) { read = true; });
    ASSERT_TRUE(testenv::waitFor([&] { return read; }));
    // The store is marked as read before the news is given, because the news names only the
    // session.
    centre->messageHasRedForSession("20002");
    pump();
    EXPECT_EQ(chatRows(centre)[0], "苏晚|晚上开黑|");

    // Cleared in the chat settings: gone from the open centre, back with an
    // empty digest the next time the centre shows.
    OVChatMessageManager::instance()->deleteChatHistoryForSessionId("20002", false);
    pump();
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"墨离|早上好|1"}));
    // Rereading the store brings the cleared session back in its old place above the other chat,
    // with no digest and no unread messages.
    centre->loadRecentData();
    pump();
    // The contact news was never stored: the reread row has no name again.
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"苏晚||", "||1"}));
}

TEST_F(MessageCentreTest, APartnerUnknownToTheStoreIsFetchedStoredAndShown) {
    signInPlayer();
    // The partner's profile comes from this community answer, registered before the centre shows
    // the row. The message below is stored without a contact, which is what makes the centre ask.
    server.on("V2", "0-3",
              Value{{"code", 0},
                    {"msg", ""},
                    {"data", {{"nickname", "顾北"}, {"avatar", ""}, {"followtype", 1}, {"sign", "签名"}, {"medal", {1}}}}});
    store(chat("a1", 20003, 1000, "加个好友"));
    auto centre = showCentre();
    pump();
    // Once per display of the row; the centre shows it again as its counts come in.
    EXPECT_GE(server.count("V2", "0-3"), 1u);
    EXPECT_EQ(chatRows(centre), (std::vector<std::string>{"顾北|加个好友|1"}));
    EXPECT_FALSE(chatRow(centre, 0)->vImageView()->isHidden()) << "medal 1 gives the V badge";
    // The outer optional tells "not answered yet" from an answer with no user: the wait ends on
    // any answer, and the assertion after it then rejects a null user.
    std::optional<Ref<OVChatUserInfoEntity>> stored;
    store()->getUserFromID(20003, [&](const Ref<OVChatUserInfoEntity>& user) { stored = user; });
    ASSERT_TRUE(testenv::waitFor([&] { return stored.has_value(); }));
    ASSERT_TRUE(*stored);
    EXPECT_EQ((*stored)->nickname, "顾北");
}

}  // namespace
