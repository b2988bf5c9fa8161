// The share client's channels over both libraries: a web page shared to the
// chat app (codes 1 and 2) and to the IM app (code 4) goes through the fake
// app on the device and its answer ends the share. A social-space post (code
// 5) signs in through the IM app and fetches the profile first.
#include "ChatAppTestSupport.h"

#include "share/OVChatAppShareChannel.h"
#include "share/OVIMShareChannel.h"
#include "share/OVShareTargets.h"
#include "share/OVShareUtil.h"
#include "PeerChatApp.h"
#include "PeerIMApp.h"
#include "ZKApi/Core/ZKApiReplyGate.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "device/share/SocialShareClient.h"
#include "storage/NSError.h"
#include "uikit/UIImageView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "OpenApi/OpenApi.h"
#include "OpenApi/VelmorOAuth.h"
#include "network/http/HTTPOperationQueue.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeVelmorOpenPlatform.h"

namespace {

using chatapptest::kAppId;
// The id is decimal text; the IM channel turns it into the hexadecimal callback scheme
// `ZK41E07A83`, which the forged URL below has to match.
constexpr const char* kIMAppId = "1105230467";

// The app's delegate as the start-up wires it: opened URLs go to the share client.
struct ShareRoutingDelegate : UIApplicationDelegate {
    // When the system names no source app the default makes it an empty string, and the URL still
    // goes to the client, so refusing an unnamed source is left to the share code.
    bool applicationOpenURLOptions(UIApplication&, const NSURL& url, const Value& options) override {
        return SocialShareClient::shared()->handleOpenURL(
            url, options.value(UIApplicationOpenURLOptionsSourceApplicationKey, std::string()));
    }
};

// Records how a share ended: `done` stays false until the completion runs, and a null `error` then
// means success.
struct Outcome {
    bool done = false;
    Ref<NSError> error;
    Value reply;
};

// Installs a fake chat app and a fake IM app on a reset device and connects a channel to each. A
// share leaves through the client, the test acts as the person in the other app, and the answer
// returns through the routing delegate.
class ShareChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come before anything is installed or fetched, because the peers, the shared
        // client and its channels set up below would otherwise be built on state that is then
        // thrown away.
        chatapptest::resetDevice();
        ZKApiDatastore::resetForTesting();
        ZKApiReplyGate::resetForTesting();
        SocialShareClient::resetForTesting();
        delegate = std::make_shared<ShareRoutingDelegate>();
        UIApplication::sharedApplication()->launch(delegate, Value::object());
        chat = New<PeerChatApp>();
        im = New<PeerIMApp>(6);
        DeviceApps::shared().install(chat);
        DeviceApps::shared().install(im);
        auto client = SocialShareClient::shared();
        client->setChannel(SocialSharePlatform::ChatApp, New<OVChatAppShareChannel>(kAppId));
        client->setChannel(SocialSharePlatform::IMPlatform, New<OVIMShareChannel>(kIMAppId));
    }
    void TearDown() override {
        SocialShareClient::resetForTesting();
        ZKApiDatastore::resetForTesting();
        ZKApiReplyGate::resetForTesting();
        chatapptest::resetDevice();
    }
    static ShareMessage article() {
        ShareMessage message;
        message.webPage = ShareWebPage{"星陨杯报名公告：赤焰赛区名额开放", "赛区名额开放", "https://news.example/1",
                                       UIImage::imageWithData(chatapptest::pictureBytes(16))};
        return message;
    }
    // The code picks the target: 1 and 2 for the chat app, 4 for the IM app and 5 for the social
    // space. The completion keeps a reference to `outcome`, which therefore has to be alive
    // whenever it runs.
    void share(long code, Outcome& outcome) {
        SocialShareClient::shared()->shareToPlatform(code, article(), nullptr,
                                                     [&outcome](const Value& reply, const Ref<NSError>& error) {
                                                         outcome.done = true;
                                                         outcome.error = error;
                                                         outcome.reply = reply;
                                                     });
    }
    // Work done in one turn can queue more for the next, such as the other app starting and then
    // answering, so a single pass would not be enough. The clock does not move, so timed work
    // needs `advance`.
    static void turns() {
        for (int turn = 0; turn < 4; ++turn) RunLoop::main().runDue();
    }

    std::shared_ptr<ShareRoutingDelegate> delegate;
    Ref<PeerChatApp> chat;
    Ref<PeerIMApp> im;
};

TEST_F(ShareChannelTest, AChatAppShareEndsWhenThePersonSends) {
    Outcome outcome;
    share(1, outcome);
    turns();
    EXPECT_FALSE(outcome.done) << "the share waits for the person";
    UITestDriver driver;
    ASSERT_TRUE(driver.findByText("选择聊天"));
    ASSERT_TRUE(driver.tapText("林小雨"));
    ASSERT_TRUE(driver.tapText("发送"));
    turns();
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.reply["platform"], 1);
    ASSERT_FALSE(chat->commands().empty());
    EXPECT_EQ(chat->commands().back().recordTitle, "星陨杯报名公告：赤焰赛区名额开放");
}

TEST_F(ShareChannelTest, TheChatAppsCancelAndAMissingAppFailTheShare) {
    // The peer now answers by itself with a cancel, so no screen has to be driven in this test.
    chat->setBehavior(PeerChatApp::Behavior::Cancel);
    Outcome cancelled;
    share(2, cancelled);
    turns();
    ASSERT_TRUE(cancelled.done);
    ASSERT_TRUE(cancelled.error);

    // With the app gone nobody could ever answer, so the share must end with an error instead of
    // waiting.
    DeviceApps::shared().uninstall(PeerChatApp::kBundleIdentifier);
    Outcome missing;
    share(1, missing);
    turns();
    ASSERT_TRUE(missing.done);
    EXPECT_TRUE(missing.error);
}

// The same path as for the chat app, but through the IM channel; the reply names the platform by
// the code that was shared with, here 4.
TEST_F(ShareChannelTest, AnIMShareEndsWhenThePersonSends) {
    Outcome outcome;
    share(4, outcome);
    turns();
    UITestDriver driver;
    ASSERT_TRUE(driver.findByText("发送给好友"));
    ASSERT_TRUE(driver.tapText("林小雨"));
    ASSERT_TRUE(driver.tapText("发送"));
    turns();
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.reply["platform"], 4);
}

// Shares from the real panel, then delivers a success URL while the IM app still waits for the
// person. The panel must stay silent until the genuine send, which proves that the URL's content
// alone is not believed.
TEST_F(ShareChannelTest, AForgedSentFromAnUnnamedSourceShowsNoSuccessOnThePanel) {
    auto window = New<UIWindow>();
    auto root = New<UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // The panel is a shared instance outside the fixture's own resets, so this test clears it both
    // before and after use.
    OVShareUtil::resetForTesting();
    OVShareUtil::showShareWithTitle("星陨杯报名公告：赤焰赛区名额开放", "赛区名额开放", "https://news.example/1",
                                    UIImage::imageWithData(chatapptest::pictureBytes(16)), root, nullptr);
    auto panel = OVShareUtil::sharedInstance();
    RunLoop::main().advance(0.5);
    UITestDriver driver;
    const Ref<UIView> zk = panel->shareImgs()[OVShareTargets::kZK];
    ASSERT_TRUE(driver.tap(zk));
    turns();
    ASSERT_TRUE(driver.findByText("发送给好友"));
    // Something opens the app with "sent" while the IM app's screen is still up.
    UIApplication::sharedApplication()->deliverOpenURL(*NSURL::URLWithString(
        OVIMShareChannel::callbackSchemeForAppId(kIMAppId) + "://response_from_zk?source=zk&version=1&error=0"));
    // The URL has the right scheme and `error=0`; what it lacks is a source app.
    turns();
    // Half a second passes before looking, so that a success text shown with a delay would be
    // caught. The same wait after the real send does find the text.
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(driver.findByText(OVSharePanelBase::kShareSucceededText));
    // The person sends: now it is a success.
    ASSERT_TRUE(driver.tapText("林小雨"));
    ASSERT_TRUE(driver.tapText("发送"));
    turns();
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(driver.findByText(OVSharePanelBase::kShareSucceededText));
    OVShareUtil::resetForTesting();
}

// The person comes back without answering, and the app then shares again. The first share must end
// with an error, so its caller is not left waiting, while the second stays open.
TEST_F(ShareChannelTest, ALaterShareGivesUpTheOneStillWaiting) {
    Outcome first, second;
    share(1, first);
    turns();
    // Hiding the window and returning to the foreground leaves the chat app without having sent or
    // cancelled.
    chat->hideWindow();
    UIApplication::sharedApplication()->simulateEnterForeground();
    share(1, second);
    turns();
    ASSERT_TRUE(first.done);
    EXPECT_TRUE(first.error);
    EXPECT_FALSE(second.done);
}

// The number is written in upper-case hex and padded with zeros: 15 is F and becomes `0000000F`.
// Text that is not all digits gives an empty scheme, and so does 99999999999, which is 174876E7FF
// in hex and needs ten digits.
TEST_F(ShareChannelTest, TheIMCallbackSchemeIsTheIdInEightHexDigits) {
    EXPECT_EQ(OVIMShareChannel::callbackSchemeForAppId("1105230467"), "ZK41E07A83");
    EXPECT_EQ(OVIMShareChannel::callbackSchemeForAppId("15"), "ZK0000000F");
    EXPECT_EQ(OVIMShareChannel::callbackSchemeForAppId("12x"), "");
    EXPECT_EQ(OVIMShareChannel::callbackSchemeForAppId("99999999999"), "");
    EXPECT_EQ(OVIMShareChannel::callbackSchemeForAppId(""), "");
}

// The social-space share signs in on the IM platform's fake over TLS.
class SocialSpaceShareTest : public ShareChannelTest {
protected:
    // The fake platform is built with the same app id the IM channel uses, before SetUp runs, and
    // keeps its files in a sandbox folder.
    SocialSpaceShareTest() : platform(kIMAppId, (testenv::sandboxRoot() / "im-open-platform").string()) {}
    void SetUp() override {
        // Cleared before the base SetUp creates the IM channel, so no earlier sign-in is there to
        // skip the authorization screen.
        OpenApi::resetForTesting();
        ShareChannelTest::SetUp();
        platform.http().waitUntilServing();
        platform.install();
        // The token is issued by the fake platform for the same open id, so the profile request
        // made with it can be answered. `im` exists only after the base SetUp.
        im->setAccount({"星河旅人", platform.issueToken(kSocialSpaceOpenId), kSocialSpaceOpenId, "7776000"});
    }
    void TearDown() override {
        ShareChannelTest::TearDown();
        OpenApi::resetForTesting();
        HTTPOperationQueue::setTrustedCAFile("");
    }
    static constexpr const char* kSocialSpaceOpenId = "8E6A1C3F5B7D49E2A0C4F6B8D1E3A5C7";
    testsupport::FakeVelmorOpenPlatform platform;
};

// A post passes through two screens of the IM app: first the authorization, then, once the profile
// has been fetched, the social space. Completing the sign-in must not end the share; only
// publishing does.
TEST_F(SocialSpaceShareTest, APostSignsInThroughTheIMAppThenGoesToTheSocialSpace) {
    Outcome outcome;
    share(5, outcome);
    turns();
    UITestDriver driver;
    ASSERT_TRUE(driver.findByText("授权登录"));
    EXPECT_TRUE(driver.findByText("随纪"));
    ASSERT_TRUE(driver.tapText("授权并登录"));
    turns();
    // The profile comes over the network, which `turns()` does not wait for. Once the transfer has
    // settled, the turns after it run the completion and open the posting screen.
    ASSERT_TRUE(testenv::settle());  // the profile
    turns();
    ASSERT_TRUE(driver.findByText("分享到卢米空间"));
    EXPECT_TRUE(driver.findByText("星河旅人"));
    EXPECT_FALSE(outcome.done);
    ASSERT_FALSE(im->shares().empty());
    EXPECT_EQ(im->shares().back().item("shareType"), std::optional<std::string>("1"));
    // Ties the post to the account that signed in; a missing item compares unequal and fails as
    // well.
    EXPECT_EQ(im->shares().back().item("openId"), std::optional<std::string>(kSocialSpaceOpenId));
    ASSERT_TRUE(driver.tapText("发表"));
    turns();
    ASSERT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.reply["platform"], 5);

    // Signed in, the next post goes straight to the social space.
    Outcome again;
    // The peer now sends by itself, so the second post needs no taps. The sign-in count staying at
    // 1 shows that the first sign-in was reused.
    im->setBehavior(PeerIMApp::Behavior::Send);
    share(5, again);
    turns();
    ASSERT_TRUE(again.done);
    EXPECT_FALSE(again.error);
    EXPECT_EQ(im->signIns().size(), 1u);
}

// Neither ending leaves a usable sign-in behind, so the second round asks again. The error code
// keeps the two apart: 2 for a cancel, 1 for a failure.
TEST_F(SocialSpaceShareTest, ACancelledOrFailedSignInFailsThePost) {
    for (auto behavior : {PeerIMApp::SignInBehavior::Cancel, PeerIMApp::SignInBehavior::Fail}) {
        im->setSignInBehavior(behavior);
        Outcome outcome;
        share(5, outcome);
        turns();
        ASSERT_TRUE(outcome.done);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code(), behavior == PeerIMApp::SignInBehavior::Cancel ? 2 : 1);
    }
    EXPECT_TRUE(im->shares().empty()) << "nothing was posted";
}

}  // namespace
