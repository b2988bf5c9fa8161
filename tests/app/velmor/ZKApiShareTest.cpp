// Shares through the facade and the share core to the fake IM app on the
// device, its answers back, and which answers the library takes.
#include "VelmorTestSupport.h"

#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "PeerIMApp.h"
#include "PeerShareScreen.h"
#include "storage/PropertyList.h"
#include "uikit/UITestDriver.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Objects/ZKApiAddFriendObject.h"
#include "ZKApi/Objects/ZKApiImageArrayForLumioObject.h"
#include "ZKApi/Objects/ZKApiImageObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/Objects/ZKApiPayObject.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Objects/ZKApiWPAObject.h"
#include "ZKApi/Store/ZKPluginMetadata.h"
#include "ZKApi/ZKApiInterface/GetMessageFromZKReq.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKReq.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKResp.h"
#include "ZKApi/ZKApiInterface/ShowMessageFromZKReq.h"

namespace {

using velmortest::kCallbackScheme;

// Sends shares both through ZKApiInterface::sendReq and straight through ZKApi::sendMessage, with
// a PeerIMApp installed on the device to receive them. A send returns its code at once and only
// puts this app in the background; the peer sees the request when switchOver runs the main loop,
// and then records it in im->shares(). Its answer comes back through the callback scheme into
// listener.responses. SetUp installs the peer and registers the scheme first, since without either
// a send is refused.
class ZKApiShareTest : public velmortest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        im = New<PeerIMApp>(6);
        // The device gets the same object the fixture holds, so setBehavior and setApiLevel in a
        // test change the installed app.
        DeviceApps::shared().install(im);
        ZKApi::registerPluginWithId(kCallbackScheme);
    }
    // The preview is given as bytes, so there is nothing to fetch and the share leaves at once
    // with kSent.
    static Ref<ZKApiNewsObject> article() {
        return ZKApiURLObject::objectWithURL<ZKApiNewsObject>(NSURL::URLWithString("https://news.example/1"),
                                                              "星陨杯报名公告：赤焰赛区名额开放", "赛区名额开放",
                                                              velmortest::pictureBytes(8));
    }
    // The code returned tells only whether the request left. What became of the share arrives
    // later, as a response to the listener.
    static std::int32_t share(const Ref<ZKApiObject>& object) {
        return ZKApiInterface::sendReq(SendMessageToZKReq::reqWithContent(object));
    }
    // The IM app runs on the next turn.
    static void switchOver() { RunLoop::main().runDue(); }

    Ref<PeerIMApp> im;
};

// No behaviour is set, so the peer shows its screen and nothing is answered until a friend and
// then the send button are tapped.
TEST_F(ZKApiShareTest, ANewsShareReachesTheIMAppsScreenAndComesBackSent) {
    ASSERT_EQ(share(article()), ZKApi::kSent);
    // Checked before switchOver: the app leaves the foreground with the send itself, while the
    // peer has not run yet.
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Background);
    switchOver();
    // A fatal check, because back() below must not be called on an empty list.
    ASSERT_EQ(im->shares().size(), 1u);
    const auto& request = im->shares().back();
    EXPECT_EQ(request.sourceBundleIdentifier, NSBundle::mainBundle()->bundleIdentifier());
    EXPECT_EQ(request.text("title"), "星陨杯报名公告：赤焰赛区名额开放");
    EXPECT_EQ(request.item("file_type"), "news");
    EXPECT_EQ(request.item("sdkv"), "3.1");
    EXPECT_TRUE(request.fromGeneralBoard);
    EXPECT_EQ(request.largeBytes("previewimagedata"), velmortest::pictureBytes(8));

    UITestDriver driver;
    ASSERT_TRUE(driver.findByText("发送给好友"));
    EXPECT_TRUE(driver.findByText("星陨杯报名公告：赤焰赛区名额开放"));
    ASSERT_TRUE(driver.tapText("林小雨"));
    ASSERT_TRUE(driver.tapText("发送"));
    // No further switchOver is needed: by the time the tap on the send button returns, this app is
    // active again and its delegate has the answer.
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationState::Active);
    ASSERT_EQ(listener.responses.size(), 1u);
    auto response = as<SendMessageToZKResp>(listener.responses[0]);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->type, 2);
    EXPECT_EQ(response->result, "0");
    EXPECT_FALSE(UIPasteboard::generalPasteboard()->dataForPasteboardType(kZKBoardApiLargeData))
        << "the large data leaves the general board after the exchange";
}

// With each of these behaviours the peer answers without a tap, so a single switchOver covers the
// whole round trip.
TEST_F(ZKApiShareTest, CancelAndFailureReachTheDelegate) {
    struct Case {
        PeerIMApp::Behavior behavior;
        const char* result;
        // Optional, so that an answer without a description is told apart from one with an empty
        // text. Only the failure carries one here.
        std::optional<std::string> description;
    } cases[] = {
        {PeerIMApp::Behavior::Cancel, "-4", std::nullopt},
        {PeerIMApp::Behavior::Fail, "-1", std::string("发送失败")},
        {PeerIMApp::Behavior::Send, "0", std::nullopt},
    };
    for (const auto& c : cases) {
        im->setBehavior(c.behavior);
        // The list grows over the cases; emptied here, a size of 1 below means this case was
        // answered exactly once.
        listener.responses.clear();
        ASSERT_EQ(share(ZKApiTextObject::objectWithText("战报")), ZKApi::kSent);
        switchOver();
        ASSERT_EQ(listener.responses.size(), 1u) << c.result;
        EXPECT_EQ(listener.responses[0]->result, c.result);
        EXPECT_EQ(listener.responses[0]->errorDescription, c.description);
    }
}

// Each case says whether a share is waiting for its answer, how an answer is delivered, and
// whether the library takes it. The answer is taken only when a share is pending, it comes on the
// registered scheme, and the system names the IM app as its source.
TEST_F(ZKApiShareTest, ReplyRule) {
    im->setBehavior(PeerIMApp::Behavior::Send);
    struct Case {
        const char* what;
        bool pending;
        std::function<bool()> deliver;
        bool taken;
    } cases[] = {
        {"the answer to a pending share", true, [&] { return im->answer(PeerIMApp::Behavior::Send); }, true},
        {"no share pending", false, [&] { return im->forgeReply(kCallbackScheme); }, false},
        {"another scheme of the app", true, [&] { return im->forgeReply("velmor1105230467"); }, false},
        {"from another app",
         true,
         [&] {
             return UIApplication::sharedApplication()->returnFromOtherApp(
                 *NSURL::URLWithString(std::string(kCallbackScheme) + "://response_from_zk?error=0"), "com.example.forger");
         },
         false},
        // Only the IM app can say the message went: a source the system
        // does not name completes nothing.
        {"source unknown", true,
         [&] {
             return UIApplication::sharedApplication()->deliverOpenURL(
                 *NSURL::URLWithString(std::string(kCallbackScheme) + "://response_from_zk?error=0"));
         },
         false},
    };
    for (const auto& c : cases) {
        // The gate is shared by the cases. A refused answer leaves its share unanswered, and that
        // state must not decide the next case.
        ZKApiReplyGate::resetForTesting();
        listener.responses.clear();
        if (c.pending) {
            // ShowScreen keeps the peer from answering by itself. With Send, switchOver would
            // already complete the share and deliver would find nothing pending.
            im->setBehavior(PeerIMApp::Behavior::ShowScreen);
            ASSERT_EQ(share(ZKApiTextObject::objectWithText("战报")), ZKApi::kSent) << c.what;
            switchOver();
        }
        // Two separate effects are checked: the return value tells whether the URL was taken, the
        // count below whether the delegate heard of it.
        EXPECT_EQ(c.deliver(), c.taken) << c.what;
        EXPECT_EQ(listener.responses.size(), c.taken ? 1u : 0u) << c.what;
    }
    // Replayed: the same answer a second time is refused.
    listener.responses.clear();
    // The gate is not reset here. The share of the last case was never answered, and a new one
    // still goes out and gets its answer. Send completes it inside switchOver, so the replay meets
    // a finished exchange.
    im->setBehavior(PeerIMApp::Behavior::Send);
    ASSERT_EQ(share(ZKApiTextObject::objectWithText("战报")), ZKApi::kSent);
    switchOver();
    ASSERT_EQ(listener.responses.size(), 1u);
    EXPECT_FALSE(im->replayLastReply());
    EXPECT_EQ(listener.responses.size(), 1u) << "a replayed answer is not taken";
}

// Requests need no pending share, unlike answers, but their source is checked too. The path picks
// the class: /pick gives a GetMessageFromZKReq, /view a ShowMessageFromZKReq with the content from
// the query.
TEST_F(ZKApiShareTest, RequestsOfTheIMAppReachTheDelegate) {
    auto app = UIApplication::sharedApplication();
    const std::string base = std::string(kCallbackScheme) + "://request_from_zk";
    EXPECT_TRUE(app->returnFromOtherApp(*NSURL::URLWithString(base + "/pick?src=zk"), PeerIMApp::kBundleIdentifier));
    ASSERT_EQ(listener.requests.size(), 1u);
    EXPECT_TRUE(isExactly<GetMessageFromZKReq>(listener.requests[0]));
    EXPECT_EQ(listener.requests[0]->type, 0);
    // 5pif is the Base64 form of the three UTF-8 bytes E6 98 9F, which are the one character
    // expected below.
    EXPECT_TRUE(app->returnFromOtherApp(*NSURL::URLWithString(base + "/view?file_type=text&file_data=5pif"),
                                        PeerIMApp::kBundleIdentifier));
    ASSERT_EQ(listener.requests.size(), 2u);
    EXPECT_EQ(as<ZKApiTextObject>(as<ShowMessageFromZKReq>(listener.requests[1])->message)->text, "星");
    // The same URL as the first request, with only the source changed, so the refusal can come
    // from nothing else.
    EXPECT_FALSE(app->returnFromOtherApp(*NSURL::URLWithString(base + "/pick?src=zk"), "com.example.forger"));
    EXPECT_EQ(listener.requests.size(), 2u);
}

// Levels 1 and 2 lie on the two sides of the change: at 1 the peer finds the data off the general
// board, at 2 on it.
TEST_F(ZKApiShareTest, LargeDataTravelsOnTheBoardTheIMAppsLevelReads) {
    for (int level : {1, 2}) {
        im->setApiLevel(level);
        im->setBehavior(PeerIMApp::Behavior::Send);
        // The first argument must arrive as file_data. The second is a different single byte, so a
        // mix-up of the two would fail the comparison.
        auto picture = ZKApiExtendObject::objectWithData<ZKApiImageObject>(velmortest::pictureBytes(4), Bytes{1},
                                                                           "截图", std::nullopt);
        ASSERT_EQ(share(picture), ZKApi::kSent) << level;
        switchOver();
        const auto& request = im->shares().back();
        EXPECT_EQ(request.fromGeneralBoard, level >= 2) << level;
        EXPECT_EQ(request.largeBytes("file_data"), velmortest::pictureBytes(4)) << level;
    }
}

// Calls the core below the facade, where the message type can be chosen freely. Every send here is
// refused, so the loop is never run, and each expectation depends on the level set last above it.
TEST_F(ZKApiShareTest, ResultCodesByIMAppAndMessage) {
    auto send = [](const Ref<ZKApiObject>& object, std::uint64_t type) {
        return ZKApi::sendMessage(ZKApiMessage::messageWithObject(object, type));
    };
    auto text = [] { return ZKApiTextObject::objectWithText("战报"); };
    auto picture = [] {
        return ZKApiExtendObject::objectWithData<ZKApiImageObject>(Bytes{1}, std::nullopt, "t", std::nullopt);
    };
    auto images = [] { return ZKApiImageArrayForLumioObject::objectWithimageDataArray(std::vector<Bytes>{{1}}, "t"); };
    im->setApiLevel(6);
    // Tried at level 6, the highest used in this test, so that the type is refused and not the
    // level.
    for (std::uint64_t type : {1u, 3u, 6u}) EXPECT_EQ(send(text(), type), ZKApi::kBadMessageType) << type;
    EXPECT_EQ(send(text(), 7), ZKApi::kLumioNoText);
    EXPECT_EQ(send(picture(), 7), ZKApi::kLumioNoImage);
    EXPECT_EQ(send(ZKApiPayObject::objectWithOrderNo("1", "i"), 7), ZKApi::kUnsupportedApi);
    EXPECT_EQ(send(New<ZKApiResultObject>(), 2), ZKApi::kBadObject);
    EXPECT_EQ(send(nullptr, 5), ZKApi::kNoObject);
    // Plain text that differs from the other texts only by its flag; at level 4 the flag alone
    // brings the refusal.
    auto favourite = text();
    favourite->cflag = ZKApiObject::kFlagDataLine;
    im->setApiLevel(4);
    EXPECT_EQ(send(favourite, 5), ZKApi::kDataLineUnsupported);
    ASSERT_TRUE(ZKApi::errorPage()) << "the person is told on the error page";
    EXPECT_TRUE(ZKApi::errorPage()->window());
    // Takes down the page of this refusal so that it does not stay for what follows.
    ZKApi::resetErrorPageForTesting();
    im->setApiLevel(3);
    // Type 7 refuses text and a single picture by their kind, as seen above, but an image array by
    // the level.
    EXPECT_EQ(send(images(), 7), ZKApi::kLumioTooOld);
    EXPECT_EQ(send(text(), 8), ZKApi::kUnsupportedApi);
    // At level 0 even plain text to type 5, the simplest share here, is refused.
    im->setApiLevel(0);
    EXPECT_EQ(send(text(), 5), ZKApi::kUnsupportedApi);
    EXPECT_EQ(send(ZKApiWPAObject::objectWithUin("10001"), 5), ZKApi::kUnsupportedApi);
    DeviceApps::shared().uninstall(PeerIMApp::kBundleIdentifier);
    EXPECT_EQ(send(text(), 5), ZKApi::kNotInstalled);
    DeviceApps::shared().install(im);
    // The level was left at 0, which is answered with kUnsupportedApi; it is raised so that the
    // missing scheme is what the next sends run into.
    im->setApiLevel(3);
    // Emptying the stored scheme is enough to undo the registration. SetUp registers again for the
    // next test.
    ZKApiDatastore::instance().scheme.reset();
    EXPECT_EQ(send(text(), 5), ZKApi::kNotRegistered);
    EXPECT_EQ(send(ZKApiAddFriendObject::objecWithOpenID("B2"), 5), ZKApi::kNotRegistered);
}

TEST_F(ZKApiShareTest, FacadeRejectsWrongRequestsAndResponses) {
    EXPECT_EQ(ZKApiInterface::sendReq(nullptr), -1);
    EXPECT_EQ(ZKApiInterface::sendReq(GetMessageFromZKReq::req()), -1);
    // Filled like a proper request, so only its class can be the reason for the refusal.
    struct DerivedRequest : SendMessageToZKReq {};
    auto derived = New<DerivedRequest>();
    derived->type = 1;
    derived->message = ZKApiTextObject::objectWithText("x");
    EXPECT_EQ(ZKApiInterface::sendReq(derived), -1) << "the class test is exact";
    // This response is one the app receives after its own share, not one it may send, so it is
    // refused although it is well formed.
    EXPECT_EQ(ZKApiInterface::sendResp(SendMessageToZKResp::respWithResult("0", std::nullopt, std::nullopt)), -1);
    EXPECT_EQ(ZKApiInterface::sendResp(nullptr), -1);
    // Text to the social space goes to a friend chat: the app is not on the web-share whitelist.
    im->setBehavior(PeerIMApp::Behavior::Send);
    ASSERT_EQ(ZKApiInterface::SendReqToLumio(SendMessageToZKReq::reqWithContent(ZKApiTextObject::objectWithText("x"))),
              ZKApi::kSent);
    switchOver();
    EXPECT_EQ(im->shares().back().item("shareType"), "0");
    // The same entry point as for the text above; the kind of object decides, and a news link
    // keeps share type 1 where text fell back to 0.
    ASSERT_EQ(ZKApiInterface::SendReqToLumio(SendMessageToZKReq::reqWithContent(article())), ZKApi::kSent);
    switchOver();
    EXPECT_EQ(im->shares().back().item("shareType"), "1");
}

// SetUp has already registered once, so the record is expected before the test registers anything
// itself.
TEST_F(ZKApiShareTest, RegistrationPublishesThePluginRecord) {
    const auto plugins = ZKApiDatastore::instance().registeredPlugins();
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_EQ(plugins[0]->scheme, kCallbackScheme);
    EXPECT_EQ(plugins[0]->bundleIdentifier, NSBundle::mainBundle()->bundleIdentifier());
    // Registering again replaces the record of this bundle instead of adding a second one.
    ZKApi::registerPluginWithId(kCallbackScheme);
    EXPECT_EQ(ZKApiDatastore::instance().registeredPlugins().size(), 1u);
    EXPECT_EQ(ZKApiDatastore::instance().scheme, kCallbackScheme);
}

}  // namespace
