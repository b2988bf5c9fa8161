// Notification routing: every type of an opened remote notification, the
// application states that route or ignore it, the acknowledgement, links by
// scheme and host, pass-through messages and local notifications.
#include <gtest/gtest.h>

#include "99_im/OVNotiHandler.h"
#include "MsgCentreTestSupport.h"
#include "community/OVPostApiData.h"
#include "core/JsonReader.h"
#include "esports/amateur/OVEsportSchollMatchDetailVC.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "esports/betfirst/OVEsportBetDetailVC.h"
#include "network/settings/DeploymentSettings.h"
#include "router/OVUnservedLinkViewController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"
#include "userhome/message/OVTweetMessageListVC.h"

namespace {

// The screen's class, or the class the router's stand-in stands for.
std::string screenNameOf(const Ref<UIViewController>& screen) {
    // No screen gives the same empty text that opened() uses for "nothing opened".
    if (!screen) return "";
    if (auto standIn = std::dynamic_pointer_cast<OVUnservedLinkViewController>(screen)) return standIn->screen();
    return screen->className();
}


// Each test hands a payload to the notification handler and looks at what ends up above a plain
// root screen. opened() keeps that screen in top, and text() then reads from it, so text() is
// meaningful only after opened().
class NotiRoutingTest : public msgcentretest::MsgCentreTest {
protected:
    void SetUp() override {
        msgcentretest::MsgCentreTest::SetUp();
        signInCommunity(42, "sid-42");
        // V2 60-1 is the acknowledgement; the tests count these requests to see which
        // notifications were confirmed.
        server.on("V2", "60-1", Value{{"code", 0}, {"msg", ""}});
        for (const int env : {-1, 0, 1, 2, 3}) {
            DeploymentSettings::shared().setString(env, "communityWebHost", "https://maker.example");
        }
        root = New<UIViewController>();
        show(root);
    }
    // What an opened notification put on top of the root: the screen's name,
    // or "" when nothing opened.
    std::string opened(const Value& payload) {
        OVNotiHandler::sharedInstance()->handleRemoteNotifcation(payload);
        pump();
        driver.wait(0.5);
        // A routed screen may come up in a navigation stack of its own or be pushed onto the
        // root's stack, so the presented stack is looked at first and the root's second.
        auto presented = root->navigationController()->presentedViewController();
        auto nav = std::dynamic_pointer_cast<UINavigationController>(presented);
        if (nav) {
            top = nav->topViewController();
            return screenNameOf(top);
        }
        // With the root still on top nothing was pushed, and the empty name says so.
        top = root->navigationController()->topViewController();
        return top == root ? "" : screenNameOf(top);
    }
    std::string text(const std::string& name) const {
        if (auto list = std::dynamic_pointer_cast<OVTweetMessageListVC>(top); list && name == "tweetNoReadType") {
            return std::to_string(list->tweetNoReadType());
        }
        if (auto bet = std::dynamic_pointer_cast<OVEsportBetDetailVC>(top); bet && name == "betId") return bet->betId();
        if (auto match = std::dynamic_pointer_cast<OVEsportSchollMatchDetailVC>(top); match && name == "id_") {
            return match->matchDetail() ? match->matchDetail()->id_ : std::string();
        }
        auto standIn = std::dynamic_pointer_cast<OVUnservedLinkViewController>(top);
        return standIn ? standIn->request().text(name) : std::string();
    }
    // The handler finds its fields under "data", which may be an object or JSON text; the cases
    // use both forms.
    static Value payload(const Value& data) { return Value{{"aps", {{"alert", "新消息"}}}, {"data", data}}; }
    Ref<UIViewController> root;
    Ref<UIViewController> top;
    UITestDriver driver;
};

// An empty screen means that nothing may open, and an empty textName skips the check of a value on
// the screen.
struct NotiRouteCase {
    std::string name;
    Value data;
    std::string screen;
    std::string textName;
    std::string textValue;
};


// Types can share a screen and differ in the value handed to it: 1 and 3 open the message list
// with 3, type 2 with 2, and 9 and 10 with 1. The "mention text" case sends the data as JSON text
// with the type as a string, and both must be understood.
TEST_F(NotiRoutingTest, EveryTypeOpensItsScreen) {
    // For types 6 and 17 the link decides. Type 6 without a link opens the notice list, an https
    // link the web page, a tiezi link the post, and ftp nothing. Type 17 needs the activity prefix
    // and then looks at the inner address: the community host gets its own screen, another https
    // host a plain page, javascript nothing. A silent 721 opens nothing even with a match link,
    // and a type 13 body given as text instead of an object opens nothing either.
    const std::vector<NotiRouteCase> cases = {
        {"mention", {{"msgType", 1}, {"msg_id", "m1"}}, "OVTweetMessageListVC", "tweetNoReadType", "3"},
        {"mention text", R"({"msgType": "3", "msg_id": "m1"})", "OVTweetMessageListVC", "tweetNoReadType", "3"},
        {"comment", {{"msgType", 2}}, "OVTweetMessageListVC", "tweetNoReadType", "2"},
        {"gift", {{"msgType", 4}}, "OVGiftSendMessageVC", "", ""},
        {"system", {{"msgType", 5}}, "OVUpdateMessageVC", "", ""},
        {"post notice", {{"msgType", 6}}, "OVUpdateMessageVC", "", ""},
        {"post notice web", {{"msgType", 6}, {"msgBody", {{"url", "https://news.example/a.html"}}}}, "OVHostHtmlVC",
         "", ""},
        {"post notice thread", {{"msgType", 6}, {"msgBody", {{"url", "app://com.wq.orvyn/tiezi?id=555"}}}},
         "OVPostDetailViewController", "", ""},
        {"post notice other scheme", {{"msgType", 6}, {"msgBody", {{"url", "ftp://files.example/x"}}}}, "", "", ""},
        {"board comment", {{"msgType", 7}}, "OVBoardCommentMessageVC", "", ""},
        {"board mention", {{"msgType", 8}}, "OVBoardAtMeMessageVC", "", ""},
        {"likes", {{"msgType", 9}}, "OVTweetMessageListVC", "tweetNoReadType", "1"},
        {"likes too", {{"msgType", 10}}, "OVTweetMessageListVC", "tweetNoReadType", "1"},
        {"fans", {{"msgType", 11}}, "OVTweetFansVC", "", ""},
        {"maker page", {{"msgType", 17}, {"msgBody", {{"url", "app://com.wq.orvyn/activity?url=https://maker.example/act/1"}}}},
         "OVPersonalCenterViewController", "", ""},
        {"other page plain", {{"msgType", 17}, {"msgBody", {{"url", "app://com.wq.orvyn/activity?url=https://elsewhere.example/x"}}}},
         "OVHostHtmlVC", "", ""},
        {"page of another scheme", {{"msgType", 17}, {"msgBody", {{"url", "app://com.wq.orvyn/activity?url=javascript:alert(1)"}}}},
         "", "", ""},
        {"activity without prefix", {{"msgType", 17}, {"msgBody", {{"url", "https://maker.example/act/1"}}}}, "", "", ""},
        {"bet", {{"msgType", 18}, {"msgBody", {{"url", "app://com.wq.orvyn/game?id=77"}}}}, "OVEsportBetDetailVC", "betId",
         "77"},
        {"bet wrong prefix", {{"msgType", 18}, {"msgBody", {{"url", "app://com.wq.orvyn/games?id=77"}}}}, "", "", ""},
        {"news", {{"msgType", 100}, {"msgBody", {{"url", "https://news.example/n/1"}, {"title", "版本更新"}, {"time", 1765800000}}}},
         "OVInfoAdsWebBrowserVC", "addtime", "1765800000"},
        {"news other scheme", {{"msgType", 100}, {"msgBody", {{"url", "file:///etc/passwd"}}}}, "", "", ""},
        {"news without url", {{"msgType", 100}, {"msgBody", {{"title", "t"}}}}, "", "", ""},
        {"silent", {{"msgType", 721}, {"msgBody", {{"url", "app://com.wq.orvyn/match?id=5"}}}}, "", "", ""},
        {"match", {{"msgType", 13}, {"msgBody", {{"url", "app://com.wq.orvyn/match?id=m-88"}}}}, "OVEsportSchollMatchDetailVC",
         "id_", "m-88"},
        {"match body as text", {{"msgType", 13}, {"msgBody", "app://com.wq.orvyn/match?id=m-88"}}, "", "", ""},
        {"unknown", {{"msgType", 0}}, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have presented a stack or pushed a screen, so both are undone;
        // otherwise its screen would be taken for the result of this one.
        root->navigationController()->dismissViewControllerAnimated(false);
        root->navigationController()->popToRootViewControllerAnimated(false);
        pump();
        EXPECT_EQ(opened(payload(c.data)), c.screen);
        if (!c.textName.empty()) { EXPECT_EQ(text(c.textName), c.textValue); }
    }
}

// The first notification arrives before launch() is called and is routed. The same payload is then
// sent in the foreground and in the background, so the difference can come only from the
// application's state.
TEST_F(NotiRoutingTest, OnlyAnOpeningNotificationIsRoutedAndAcknowledged) {
    const Value data = {{"msgType", 2}, {"msg_id", "n-9"}};
    EXPECT_EQ(opened(payload(data)), "OVTweetMessageListVC");
    ASSERT_EQ(server.count("V2", "60-1"), 1u);
    const auto receipt = server.last("V2", "60-1")->params;
    // The receipt's type is 1 although the notification's msgType is 2, so the two must not be
    // mixed up. Comparing the dumps also tells the number 1 from the text "1".
    EXPECT_EQ(receipt.value("msg_id", Value()).dump() + receipt.value("type", Value()).dump(),
              Value("n-9").dump() + Value(1).dump())
        << receipt.dump();

    // In the foreground and in the background: nothing opens, nothing is sent.
    root->navigationController()->dismissViewControllerAnimated(false);
    pump();
    UIApplication::sharedApplication()->launch(nullptr, Value::object());
    EXPECT_EQ(opened(payload(data)), "");
    UIApplication::sharedApplication()->simulateEnterBackground();
    EXPECT_EQ(opened(payload(data)), "");
    EXPECT_EQ(server.count("V2", "60-1"), 1u);
}

TEST_F(NotiRoutingTest, ATypeWithoutItsLinkIsStillAcknowledgedAndBrokenPayloadsAreNot) {
    // Type 18 needs a link to open a bet, but the message was understood, so it is acknowledged
    // without a screen.
    EXPECT_EQ(opened(payload({{"msgType", 18}, {"msg_id", "n-1"}})), "");
    EXPECT_EQ(server.count("V2", "60-1"), 1u);
    // None of these yields a type: an empty payload, text that is not JSON, an object without
    // msgType, an array and a number. The third has a msg_id and still must not be acknowledged,
    // so the count stays at 1.
    const std::vector<Value> broken = {Value::object(), payload("not json"), payload(R"({"msg_id": "n-2"})"),
                                       payload(Value::array()), payload(7)};
    for (const auto& p : broken) EXPECT_EQ(opened(p), "") << p.dump();
    EXPECT_EQ(server.count("V2", "60-1"), 1u);
}

TEST_F(NotiRoutingTest, ABetLinkOpensOnlyForAPlainIdYetIsAcknowledged) {
    const std::string prefix = "app://com.wq.orvyn/game?id=";
    // The second text is the id the page must show, empty where no page may open. Letters, digits,
    // hyphen and underscore pass up to 64 characters; 65 are refused, as are an empty id, quotes,
    // dots and slashes, a space and Chinese characters. "77&x=1" is refused as a whole, not cut
    // down to 77.
    const std::vector<std::pair<std::string, std::string>> ids = {
        {"bet-1001", "bet-1001"}, {"A_9-z", "A_9-z"}, {std::string(64, 'x'), std::string(64, 'x')},
        {"", ""}, {std::string(65, 'x'), ""}, {"77\"){user(token:\"t\")}", ""}, {"../bet", ""},
        {"77&x=1", ""}, {"77 ", ""}, {"竞猜", ""}};
    std::size_t acknowledged = 0;
    for (const auto& [id, shown] : ids) {
        SCOPED_TRACE(id);
        root->navigationController()->dismissViewControllerAnimated(false);
        root->navigationController()->popToRootViewControllerAnimated(false);
        pump();
        const Value data = {{"msgType", 18}, {"msg_id", "b-" + std::to_string(acknowledged)}, {"msgBody", {{"url", prefix + id}}}};
        EXPECT_EQ(opened(payload(data)), shown.empty() ? "" : "OVEsportBetDetailVC");
        if (!shown.empty()) { EXPECT_EQ(text("betId"), shown); }
        // The counter rises before the comparison, so it is the number of requests expected after
        // this case; refused ids count as well, which makes ten by the end. Its value before the
        // rise also gives each message its own id, from "b-0" on.
        EXPECT_EQ(server.count("V2", "60-1"), ++acknowledged);
    }
}

TEST_F(NotiRoutingTest, FansOpenOnlyForASignedInUser) {
    // SetUp() signs a user in, and with one the fans type opens its screen. Taking the user away
    // is the only difference here.
    OVPostApiData::sharedInstance()->setUserInfo(nullptr);
    EXPECT_EQ(opened(payload({{"msgType", 11}})), "");
}

TEST_F(NotiRoutingTest, PassThroughMessagesReloadCountsOrShowAnAlert) {
    server.on("V2", "6-16", Value{{"code", 0}, {"msg", ""}, {"data", {{"system", 1}}}});
    auto router = OVNotiHandler::sharedInstance();
    // Type 3 makes the unread counter ask again, which is the single 6-16 request counted in this
    // test; type 16 shows its title and asks for nothing.
    router->handleToviSdkMsg(std::string(R"({"msgType": 3})"));
    pump();
    EXPECT_EQ(server.count("V2", "6-16"), 1u);
    router->handleToviSdkMsg(std::string(R"({"msgType": 16, "msgBody": {"title": "停服维护通知"}})"));
    pump();
    EXPECT_TRUE(driver.findByText("停服维护通知"));
    // Empty text, broken JSON, an array, an object without a type and type 12 must each be passed
    // over quietly, like the absent message after the loop. A reload set off by one of them would
    // raise the count above 1.
    for (const char* text : {"", "{", "[]", R"({"msgBody": {}})", R"({"msgType": 12})"}) {
        router->handleToviSdkMsg(std::string(text));
    }
    router->handleToviSdkMsg(std::nullopt);
    pump();
    EXPECT_EQ(server.count("V2", "6-16"), 1u);
}

TEST_F(NotiRoutingTest, LocalNotificationsOpenNothing) {
    // As a remote notification type 5 opens a screen; as a local one it is merely counted.
    OVNotiHandler::sharedInstance()->handleLocalNotification(Value{{"msgType", 5}});
    pump();
    EXPECT_FALSE(root->navigationController()->presentedViewController());
    EXPECT_EQ(OVNotiHandler::sharedInstance()->localNotificationCount(), 1);
}

// Over the tabs a routed screen starts a stack of its own, with no screen to
// go back to: whatever the screen, its first left item closes the stack (the
// bet page, whose empty state an unknown id shows, among them).
TEST_F(NotiRoutingTest, AScreenOpenedOverTheTabsCanBeClosed) {
    const std::vector<std::pair<const char*, Value>> cases = {
        {"bet", {{"msgType", 18}, {"msgBody", {{"url", "app://com.wq.orvyn/game?id=77"}}}}},
        {"system", {{"msgType", 5}}},
        {"fans", {{"msgType", 11}}},
        {"match", {{"msgType", 13}, {"msgBody", {{"url", "app://com.wq.orvyn/match?id=m-88"}}}}},
        {"web page", {{"msgType", 17}, {"msgBody", {{"url", "app://com.wq.orvyn/activity?url=https://elsewhere.example/x"}}}}},
        {"news", {{"msgType", 100}, {"msgBody", {{"url", "https://news.example/n/1"}, {"title", "版本更新"}}}}},
    };
    // The root here is a plain screen without a navigation stack, in a window that becomes the key
    // window, so there is nothing to push onto and the handler has to present a stack.
    auto tabs = New<UIViewController>();
    auto tabsWindow = New<UIWindow>();
    tabsWindow->setRootViewController(tabs);
    tabsWindow->makeKeyAndVisible();
    UITestDriver onTabs;
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        OVNotiHandler::sharedInstance()->handleRemoteNotifcation(payload(data));
        pump();
        onTabs.wait(0.5);
        auto nav = std::dynamic_pointer_cast<UINavigationController>(tabs->presentedViewController());
        ASSERT_TRUE(nav);
        // With a single screen in the stack the navigation bar offers no back button, so the
        // screen must bring its own way out.
        ASSERT_EQ(nav->viewControllers().size(), 1u);
        Ref<UIBarButtonItem> leave;
        for (const auto& item : nav->topViewController()->navigationItem()->leftBarButtonItems()) {
            // System items, such as a spacer in front of a button, are passed over; the first item
            // of the screen's own is the one that has to close the stack.
            if (!item->isSystemItem()) {
                leave = item;
                break;
            }
        }
        ASSERT_TRUE(leave) << "a way back";
        // A button that shows only a picture has no title, so it is pressed by its accessibility
        // label.
        EXPECT_TRUE(onTabs.pressBarButton(leave->title().empty() ? leave->accessibilityLabel() : leave->title()));
        onTabs.wait(0.5);
        EXPECT_FALSE(tabs->presentedViewController());
        // If the button failed to close the stack, the expectation above does not end the loop, so
        // the stack is dismissed here to give the next case a clear start.
        tabs->dismissViewControllerAnimated(false);
        pump();
    }
}

}  // namespace
