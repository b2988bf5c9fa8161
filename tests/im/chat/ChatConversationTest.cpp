// The conversation screen driven as a person would, on the player's real
// chat store: paging, arrivals older and newer, sending without a connection
// (the message fails and can be sent again), delete with the recent row
// repaired, copy, the menus by state, and another conversation's history.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "99_im/OVChatMessageManager.h"
#include "99_im/chat/OVChatMainVC.h"
#include "99_im/chat/OVChatTextCell.h"
#include "99_im/chat/OVLongPressMenuImageView.h"
#include "99_im/chat/OVTapImageView.h"
#include "99_im/entity/OVChatMessageEntity.h"
#include "99_im/entity/OVChatUserInfoEntity.h"
#include "99_im/input/OVIPlaceHolderTextView.h"
#include "99_im/input/OVMessageInputView.h"
#include "99_im/input/OVMessageInputView_Add.h"
#include "99_im/msgcenter/OVIMMessageViewController.h"
#include "MsgCentreTestSupport.h"
#include "core/Bytes.h"
#include "core/Value.h"
#include "router/OVAppInnerJumpHelper.h"
#include "support/TestEnvironment.h"
#include "uikit/RefreshHeader.h"
#include "uikit/UIButton.h"
#include "uikit/UIMenuController.h"
#include "uikit/UIPasteboard.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"

namespace {

using msgcentretest::kPlayerUid;
// Messages from any other uid, such as 20009 below, belong to a different conversation and must
// not appear on this screen.
constexpr std::int64_t kConversationPeer = 20002;

// Messages are either put in the store before the screen opens or handed to the message manager
// while it is open. Both routes finish later, so each helper runs the pending work before it
// returns, and the tests can check the rows straight away.
class ChatConversationTest : public msgcentretest::MsgCentreTest {
protected:
    void SetUp() override {
        MsgCentreTest::SetUp();
        signInPlayer();
        UIMenuController::resetForTesting();
        UIPasteboard::resetForTesting();
        // The reply has to be in place before a conversation opens, since the peer's name shown as
        // the screen's title comes from it.
        server.on("V2", "0-3", Value::parse(R"({"code":0,"data":{"nickname":"青木","avatar":"","followtype":1,"sign":"","medal":[]}})"));
    }

    // The peer's messages at times 1000, 1100, ... (ids m0, m1, ...).
    void storeHistory(int count) {
        // The times are 100 seconds apart, so the order is never in doubt and there is room
        // between two messages for a late one. Calling this before open() makes the messages part
        // of the first page.
        for (int i = 0; i < count; ++i) {
            store(chat("m" + std::to_string(i), kConversationPeer, 1000 + 100 * static_cast<std::uint64_t>(i),
                       "消息" + std::to_string(i)));
        }
    }

    void open() {
        screen = New<OVChatMainVC>();
        screen->setUid(kConversationPeer);
        // Pushed on a screen already on show, as every opener does.
        show(New<UIViewController>())->pushViewController(screen, false);
        // Loading the history is not finished when the push returns; without these two steps the
        // list would be read too early.
        pump();
        testenv::settle();
    }

    // Texts of the rows from top to bottom.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        // The list itself runs newest first while the table shows the oldest at the top, so the
        // texts are fetched through messageAtRow and not by walking the list.
        for (NSInteger row = 0; row < static_cast<NSInteger>(screen->dataList().size()); ++row) {
            texts.push_back(OVChatMessageEntity::text(screen->messageAtRow(row)->msgContent));
        }
        return texts;
    }

    void pullDown() {
        // Starting the header's refresh stands in for the finger's pull and loads the next older
        // page.
        UIScrollView_Refresh::header(*screen->myTableView())->beginRefreshing();
        pump();
        testenv::settle();
    }

    // A message from the peer as the broker delivers it.
    void deliver(const std::string& id, std::uint64_t seconds, const std::string& text,
                 std::int64_t from = kConversationPeer) {
        // The wire carries milliseconds, so 1300 is sent as 1300000. Tests that need an order
        // within one second use the function below directly.
        deliverAtMillis(id, seconds * 1000, text, from);
    }
    void deliverAtMillis(const std::string& id, std::uint64_t millis, const std::string& text,
                         std::int64_t from = kConversationPeer) {
        // The chat id is the sender's uid, so changing the sender also moves the message to
        // another conversation. The message goes in as JSON bytes through the manager, and so
        // passes through parsing, storing and notifying the screen instead of being placed in the
        // list.
        Value wire = Value::object();
        wire["fromUid"] = std::to_string(from);
        wire["toUid"] = std::to_string(kPlayerUid);
        wire["chatId"] = std::to_string(from);
        wire["sendTime"] = millis;
        wire["type"] = 0;
        wire["content"] = text;
        wire["messageId"] = id;
        OVChatMessageManager::instance()->handleMessage(toBytes(wire.dump()), std::to_string(kPlayerUid), false);
        pump();
        testenv::settle();
    }

    Ref<OVChatMessageEntity> recentRow() {
        // The optional separates two answers that would look alike: still empty means the store
        // has not replied, while a null message inside means it replied that there is no recent
        // row. Waiting on a plain pointer would never end in the second case.
        std::optional<Ref<OVChatMessageEntity>> row;
        store()->geRecentMessageForSession(std::to_string(kConversationPeer),
                                           [&](const Ref<OVChatMessageEntity>& m) { row = m; });
        EXPECT_TRUE(testenv::waitFor([&] { return row.has_value(); }));
        return row.value_or(nullptr);
    }

    Ref<OVChatMainVC> screen;
};

TEST_F(ChatConversationTest, PagesTenAtATimeNewestAtTheBottom) {
    storeHistory(25);
    open();
    // Of the 25 messages, 0 to 24, the first page holds the ten newest, 15 to 24. The next pull
    // adds 5 to 14, and the third finds only the five that remain.
    ASSERT_EQ(screen->dataList().size(), 10u);
    EXPECT_EQ(rows().front(), "消息15");
    EXPECT_EQ(rows().back(), "消息24");
    EXPECT_EQ(screen->title(), "青木");
    pullDown();
    ASSERT_EQ(screen->dataList().size(), 20u);
    EXPECT_EQ(rows().front(), "消息5");
    pullDown();
    ASSERT_EQ(screen->dataList().size(), 25u);
    EXPECT_EQ(rows().front(), "消息0");
    pullDown();
    // Nothing older is left, so the count stays at 25 and no row is added twice. The header still
    // has to stop, or it would hang open at the top of the table.
    EXPECT_EQ(screen->dataList().size(), 25u);
    EXPECT_FALSE(UIScrollView_Refresh::header(*screen->myTableView())->isRefreshing());
}

TEST_F(ChatConversationTest, EmptyConversationAsksAgainOnEveryPull) {
    open();
    EXPECT_TRUE(screen->dataList().empty());
    // With no row loaded there is no oldest message to page back from. Two pulls in a row show
    // that the first one ended properly and left the screen able to refresh again.
    pullDown();
    pullDown();
    EXPECT_TRUE(screen->dataList().empty());
    EXPECT_FALSE(UIScrollView_Refresh::header(*screen->myTableView())->isRefreshing());
}

TEST_F(ChatConversationTest, ArrivalsOlderAndNewerAndOtherConversations) {
    storeHistory(3);  // 1000, 1100, 1200
    open();
    // 1300 is later than all the stored times and goes to the bottom; 1050 arrives after it but
    // belongs between 1000 and 1100, so it is inserted there and not appended.
    deliver("n1", 1300, "新的");
    EXPECT_EQ(rows().back(), "新的");
    deliver("n0", 1050, "迟到的");
    EXPECT_EQ(rows(), (std::vector<std::string>{"消息0", "迟到的", "消息1", "消息2", "新的"}));
    // The time is the same as that of the first arrival, and the later one takes the lower place.
    deliver("n2", 1300, "同一秒");
    EXPECT_EQ(rows().back(), "同一秒");
    // It comes from another peer, so this screen ignores it: three stored rows and three arrivals
    // make 6.
    deliver("x1", 1400, "别人的", 20009);
    EXPECT_EQ(rows().size(), 6u);
    // Leaving marks what arrived read.
    EXPECT_EQ(unread(std::to_string(kConversationPeer)), 6);
    // Another screen goes on top.
    screen->navigationController()->pushViewController(New<UIViewController>(), false);
    // The arrivals are still unread while the conversation is showing; covering it with another
    // screen is what clears them. Only this conversation is cleared, and the message from 20009
    // keeps its count of 1.
    pump();
    testenv::settle();
    EXPECT_EQ(unread(std::to_string(kConversationPeer)), 0);
    EXPECT_EQ(unread("20009"), 1);
}

TEST_F(ChatConversationTest, OneSecondsArrivalsShowInTheirOwnOrderNotTheirArrivals) {
    storeHistory(1);  // 1000
    open();
    // All three fall in second 1300, at 900, 100 and 500 milliseconds, and arrive in the wrong
    // order. Sorting by whole seconds would leave them as they came; the milliseconds put them
    // right.
    deliverAtMillis("s3", 1300900, "第三");
    deliverAtMillis("s1", 1300100, "第一");
    deliverAtMillis("s2", 1300500, "第二");
    EXPECT_EQ(rows(), (std::vector<std::string>{"消息0", "第一", "第二", "第三"}));
    // Opened again, the stored order is the same.
    screen->navigationController()->popViewControllerAnimated(false);
    // The pop has to be finished before opening again. The new screen knows nothing of the
    // arrivals and takes its rows from the store, so the finer order must have been saved too.
    pump();
    testenv::settle();
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"消息0", "第一", "第二", "第三"}));
}

TEST_F(ChatConversationTest, SendingWithoutConnectionFailsAndResends) {
    open();
    // The row is expected in the list before any pending work has run, so the message is shown at
    // once and does not wait for the result of the send.
    screen->sendPrivateMessage("hi");
    ASSERT_EQ(screen->dataList().size(), 1u);
    auto sent = screen->dataList().front();
    EXPECT_EQ(sent->isRead, 1);  // the own text never counts as unread
    EXPECT_EQ(OVChatMessageEntity::text(sent->senderId), std::to_string(kPlayerUid));
    EXPECT_EQ(OVChatMessageEntity::text(sent->localMessageId).size(), 36u);
    pump();
    testenv::settle();
    // Not connected: the engine keeps it for later; then gives it up.
    EXPECT_EQ(sent->state, OVChatMessageEntity::kStateSending);
    EXPECT_EQ(OVChatMainVC::menuTitlesFor(*sent), (std::vector<std::string>{"拷贝"}));
    // The screen's failure callback is called by hand with the local id, which is how the message
    // is found again. Delete joins the menu only now, as it is held back while a message is
    // sending.
    screen->messageStatusChangeToFailWithLocalMessageId(*sent->localMessageId);
    EXPECT_EQ(sent->state, OVChatMessageEntity::kStateFailed);
    EXPECT_EQ(unread(std::to_string(kConversationPeer)), 0);
    EXPECT_EQ(OVChatMainVC::menuTitlesFor(*sent), (std::vector<std::string>{"删除", "拷贝"}));

    // The failed mark asks, "发送" sends again.
    auto cell = std::dynamic_pointer_cast<OVChatTextCell>(
        screen->myTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->failStatus()->isHidden());
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(cell->failStatus()));
    // The tap opens an alert, which needs a moment on screen before its title and buttons can be
    // read.
    driver.wait(0.5);
    EXPECT_EQ(driver.alertTitle(), "重新发送");
    EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"取消", "发送"}));
    ASSERT_TRUE(driver.pressAlertButton("发送"));
    driver.wait(0.5);
    // The message kept for the answer is the same object as the failed one, so its state can go
    // back to sending in place.
    EXPECT_EQ(screen->messageToResendOrDelete(), sent);
    // Sending again at once, published again.
    EXPECT_EQ(sent->state, OVChatMessageEntity::kStateSending);
    pump();
    testenv::settle();
}

TEST_F(ChatConversationTest, TypedTextGoesThroughTheInputBar) {
    open();
    UITestDriver driver;
    auto field = driver.findByAccessibilityIdentifier(OVMessageInputView::kTextViewId);
    ASSERT_TRUE(field) << driver.dumpTree(true);
    ASSERT_TRUE(driver.tap(field));
    // The field has to be the one with the focus before text can be typed.
    driver.wait(0.5);
    ASSERT_TRUE(driver.typeText("一起开黑吗"));
    // A return key press sends the text instead of adding a line, so the row holds the text
    // without the newline.
    ASSERT_TRUE(driver.typeText("\n"));
    driver.wait(0.5);
    ASSERT_EQ(screen->dataList().size(), 1u);
    EXPECT_EQ(rows(), (std::vector<std::string>{"一起开黑吗"}));
    EXPECT_EQ(screen->dataList().front()->state, OVChatMessageEntity::kStateSending);
    // The bar is this peer's: its draft went with the text.
    EXPECT_EQ(screen->myMsgInputView()->toUid(), kConversationPeer);
    // Drafts are kept in a table by peer. Sending must remove the entry, or the text just sent
    // would come back as a draft.
    EXPECT_EQ(OVMessageInputView::draftTable().count(OVMessageInputView::draftKeyForUid(kConversationPeer)), 0u);
}

TEST_F(ChatConversationTest, DeliveryAndFailureCallbacksChangeOnlyTheirMessage) {
    storeHistory(2);
    open();
    // The list is newest first, so of the two messages m0 is at index 1 and m1 at index 0. The
    // state is set to sending so that the change to sent can be seen.
    auto first = screen->dataList()[1];
    first->state = OVChatMessageEntity::kStateSending;
    screen->didSuccessSendMessage("m0");
    EXPECT_EQ(first->state, OVChatMessageEntity::kStateSent);
    screen->messageStatusChangeToFailWithLocalMessageId("m1");
    EXPECT_EQ(screen->dataList()[0]->state, OVChatMessageEntity::kStateFailed);
    // An id that matches no row must leave the rows alone; m1 has just failed, so a wrong match on
    // the newest one would show as sent.
    screen->didSuccessSendMessage("unknown");
    EXPECT_EQ(screen->dataList()[0]->state, OVChatMessageEntity::kStateFailed);
}

TEST_F(ChatConversationTest, CopyAndDeleteFromTheBubbleMenu) {
    storeHistory(3);
    open();
    UITestDriver driver;
    // Rows count from the top, so row 2 of three is the newest message.
    const auto lastRow = NSIndexPath::indexPathForRow(2, 0);
    auto cell = std::dynamic_pointer_cast<OVChatTextCell>(screen->myTableView()->cellForRowAtIndexPath(lastRow));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.longPress(cell->bgImgView(), 1.0));
    EXPECT_EQ(driver.menuItemTitles(), (std::vector<std::string>{"删除", "拷贝"}));
    ASSERT_TRUE(driver.chooseMenuItem("拷贝"));
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "消息2");

    // Deleting the newest: the recent row becomes the latest stored message.
    ASSERT_TRUE(driver.longPress(cell->bgImgView(), 1.0));
    // Choosing an item closed the menu, so it takes a new long press each time. Delete asks first:
    // cancelling must leave all three rows, and only the confirming button removes one.
    ASSERT_TRUE(driver.chooseMenuItem("删除"));
    driver.wait(0.5);
    EXPECT_EQ(driver.alertTitle(), "删除后将不会出现在你的私信记录中");
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    driver.wait(0.5);
    EXPECT_EQ(screen->dataList().size(), 3u);
    ASSERT_TRUE(driver.longPress(cell->bgImgView(), 1.0));
    ASSERT_TRUE(driver.chooseMenuItem("删除"));
    driver.wait(0.5);
    ASSERT_TRUE(driver.pressAlertButton("确认删除"));
    driver.wait(0.5);
    pump();
    testenv::settle();
    EXPECT_EQ(rows(), (std::vector<std::string>{"消息0", "消息1"}));
    // The recent row held the deleted message, so it has to be written again from the newest one
    // still stored.
    auto recent = recentRow();
    ASSERT_TRUE(recent);
    EXPECT_EQ(OVChatMessageEntity::text(recent->msgContent), "消息1");
}

TEST_F(ChatConversationTest, DeletingTheOnlyLoadedMessageKeepsOlderStoredOnesInTheRecentRow) {
    storeHistory(12);
    open();
    // Only the ten newest are loaded; delete them one by one.
    while (!screen->dataList().empty()) {
        // Of the twelve, messages 2 to 11 are loaded and 0 and 1 are only in the store. The front
        // of the list is the newest, and each deletion is finished before the next begins. When
        // the list is empty the recent row must fall back to message 1, which was never on screen.
        screen->deletePrivateMessageWithMsg(screen->dataList().front());
        pump();
        testenv::settle();
    }
    auto recent = recentRow();
    ASSERT_TRUE(recent);
    EXPECT_EQ(OVChatMessageEntity::text(recent->msgContent), "消息1");
    // With nothing stored the row goes.
    pullDown();
    // The pull brings in the two older messages, which shows that the deletions touched only what
    // they were asked to.
    ASSERT_EQ(screen->dataList().size(), 2u);
    screen->deletePrivateMessageWithMsg(screen->dataList().front());
    pump();
    testenv::settle();
    screen->deletePrivateMessageWithMsg(screen->dataList().front());
    pump();
    testenv::settle();
    // The last stored message is gone, so the store answers with no row at all, not with an empty
    // one.
    EXPECT_FALSE(recentRow());
}

TEST_F(ChatConversationTest, ClearedHistoryEmptiesOnlyItsOwnConversation) {
    storeHistory(2);
    open();
    // The session is the peer's uid as text. The first call names another conversation and must
    // leave both rows in place; the second names this one and empties the list.
    screen->removeChatHistoryForSession("20009");
    EXPECT_EQ(screen->dataList().size(), 2u);
    screen->removeChatHistoryForSession(std::to_string(kConversationPeer));
    EXPECT_TRUE(screen->dataList().empty());
}


// However the conversation is reached, the add panel shows where the bar's
// state says it is: raised as the conversation opens, and raised again by the
// add button after the player went to the keyboard and came back.
TEST_F(ChatConversationTest, TheAddPanelIsWhereTheBarSaysOnEveryWayIn) {
    struct Way {
        const char* name;
        int history;
        int kind;  // 0 pushed, 1 pushed with animation, 2 the message centre's row, 3 a link
    };
    // Each way in is tried with 2 messages and with 25, except the link, which uses 25. Two fit in
    // the first page of ten, while 25 leave older messages to load.
    for (const Way& way : {Way{"pushed", 2, 0}, Way{"pushed, long history", 25, 0}, Way{"animated", 2, 1},
                           Way{"animated, long history", 25, 1}, Way{"centre row", 2, 2},
                           Way{"centre row, long history", 25, 2}, Way{"link", 25, 3}}) {
        SCOPED_TRACE(way.name);
        storeHistory(way.history);
        UITestDriver driver;
        auto root = New<UIViewController>();
        auto nav = show(root);
        pump();
        if (way.kind <= 1) {
            auto chat = New<OVChatMainVC>();
            chat->setUid(kConversationPeer);
            nav->pushViewController(chat, way.kind == 1);
        } else if (way.kind == 2) {
            auto centre = New<OVIMMessageViewController>();
            nav->pushViewController(centre, false);
            pump();
            testenv::settle();
            driver.wait(0.5);
            // The row is found by an identifier made from the peer's uid. It exists because the
            // stored history gave this peer a recent row, and it can be tapped only once the
            // message centre has loaded its list.
            ASSERT_TRUE(driver.tap(driver.findByAccessibilityIdentifier("recent-chat-" + std::to_string(kConversationPeer))));
        } else {
            ASSERT_TRUE(OVAppInnerJumpHelper::jumpUrlString("app://com.wq.orvyn/chat?id=" + std::to_string(kConversationPeer), nav));
        }
        pump();
        testenv::settle();
        driver.wait(1);
        // The centre's row and the link create the conversation screen themselves, so it is taken
        // from the top of the navigation stack whichever way it was opened.
        screen = std::dynamic_pointer_cast<OVChatMainVC>(nav->topViewController());
        ASSERT_TRUE(screen);
        const auto bar = screen->myMsgInputView();
        const double H = UIScreen::mainScreen()->bounds().height();
        EXPECT_EQ(bar->inputState(), 2) << "opens with the add panel";
        // The panel's top edge lies 216 above the bottom of the screen. The state and the frame
        // are both checked, since the bar could claim the add panel while the panel itself is
        // still out of place.
        EXPECT_EQ(bar->addKeyboardView()->frame().origin.y, H - 216);
        // The keyboard, then the add button again.
        ASSERT_TRUE(driver.tap(bar->inputTextView()));
        // The keyboard is up now, so the add button has to bring the panel back from a different
        // state than the one it opened in.
        driver.wait(1);
        ASSERT_TRUE(driver.tap(bar->addButton()));
        driver.wait(1);
        EXPECT_EQ(bar->inputState(), 2);
        EXPECT_EQ(bar->addKeyboardView()->frame().origin.y, H - 216);
        EXPECT_TRUE(driver.findByText("红包")) << "the panel's items show";
        // GoogleTest runs these once for each test, not for each round of a loop, so every way in
        // gets its fresh fixture by hand; otherwise the history of the previous one would still be
        // stored. The set-up after the last round is matched by the framework's own final
        // TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
