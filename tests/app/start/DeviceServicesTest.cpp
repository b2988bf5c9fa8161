// The share client, the feedback kit and the web view's default agent.
#include "StartTestSupport.h"
#include "core/RunLoop.h"
#include "device/feedback/FeedbackKit.h"
#include "device/share/SocialShareClient.h"
#include "device/webview/WebViewUserAgent.h"
#include "foundation/NSURL.h"
#include "uikit/UIDevice.h"

namespace {

// Nothing is added to the shared fixture: these cases use the device services directly, without
// going through the start-up object.
class DeviceServicesTest : public starttest::StartTest {};

TEST_F(DeviceServicesTest, ShareClientAnswersOnlyForRegisteredPlatformSchemes) {
    auto share = SocialShareClient::shared();
    // The scheme is "chat" followed by the key in lower case, so AbC123 becomes chatabc123.
    share->setPlatform(SocialSharePlatform::ChatApp, "AbC123", "s", "http://r/");
    share->setPlatform(SocialSharePlatform::Microblog, "", "s", "");  // no key: no scheme
    struct Case {
        const char* url;
        bool handled;
    };
    // The second row shows that letter case is ignored. The fifth has the right text as its host,
    // which does not count, and the last has no scheme to compare.
    const Case cases[] = {
        {"chatabc123://oauth?code=1", true},
        {"CHATABC123://pay", true},
        {"imabc123://x", false},  // platform not registered
        {"blog://x", false},
        {"http://chatabc123/", false},
        {"relative/path", false},
    };
    for (const auto& c : cases) {
        auto url = NSURL::URLWithString(c.url);
        ASSERT_TRUE(url) << c.url;
        EXPECT_EQ(share->handleOpenURL(*url), c.handled) << c.url;
    }
    EXPECT_EQ(share->callbackScheme(SocialSharePlatform::ChatApp), "chatabc123");
    // An unregistered platform has an empty scheme, not one made of its prefix alone.
    EXPECT_EQ(share->callbackScheme(SocialSharePlatform::IMPlatform), "");
}

TEST_F(DeviceServicesTest, FeedbackKitBuildsAScreenOrAnError) {
    // The same steps run for both outcomes: a key gives a screen and no error message, an empty
    // key an error message and no screen.
    for (const std::string key : {"12345678", ""}) {
        auto kit = New<FeedbackKit>(key);
        Ref<FeedbackViewController> screen;
        Value error;
        bool answered = false;
        kit->makeFeedbackViewController([&](const Ref<FeedbackViewController>& s, const Value& e) {
            answered = true;
            screen = s;
            error = e;
        });
        // The answer must not come from inside the call. It is delivered by the run loop, and the
        // variables it fills by reference have to live until then.
        EXPECT_FALSE(answered);
        RunLoop::main().runDue();
        ASSERT_TRUE(answered);
        EXPECT_EQ(screen != nullptr, !key.empty()) << key;
        EXPECT_EQ(error.is_object() && error.contains("msg"), key.empty()) << key;
        if (!screen) continue;
        int closed = 0;
        screen->close();  // no block: nothing
        // Capturing by reference keeps the block from owning the screen that stores it.
        screen->setCloseBlock([&](const Ref<FeedbackViewController>& shown) {
            EXPECT_EQ(shown, screen);
            ++closed;
        });
        screen->close();
        // The earlier close, made without a block, is not replayed once one is set.
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(DeviceServicesTest, FeedbackKitKeepsOnlyDictionariesAsExtraInfo) {
    auto kit = New<FeedbackKit>("1");
    kit->setExtInfo(Value{{"a", "b"}});
    EXPECT_EQ(kit->extInfo()["a"], "b");
    // An array is not ignored but replaced by an empty dictionary, so the entry set before is gone
    // too.
    kit->setExtInfo(Value::array());
    EXPECT_TRUE(kit->extInfo().is_object());
    EXPECT_TRUE(kit->extInfo().empty());
}

TEST_F(DeviceServicesTest, WebViewAgentFollowsTheDeviceUnlessReplaced) {
    UIDevice::currentDevice()->setSystemVersion("8.1");
    const std::string agent = WebViewUserAgent::defaultUserAgent();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(agent.rfind("Mozilla/5.0 (", 0), 0u);
    // The version is written with underscores: 8.1 appears as 8_1.
    EXPECT_NE(agent.find(" OS 8_1"), std::string::npos);
    EXPECT_NE(agent.find("Mobile/"), std::string::npos);
    WebViewUserAgent::setOverride("Custom");
    EXPECT_EQ(WebViewUserAgent::defaultUserAgent(), "Custom");
    // Clearing the override brings back the agent built from the device, and leaves no override
    // behind for other cases.
    WebViewUserAgent::setOverride(std::nullopt);
    EXPECT_EQ(WebViewUserAgent::defaultUserAgent(), agent);
}

}  // namespace
