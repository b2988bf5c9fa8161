// The launch sequence: what each step asked of the services, the welcome
// window, and the notifications the launch options carry.
#include <string>
#include <vector>

#include "99_im/OVChatMessageManager.h"
#include "99_im/OVNotiHandler.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "StartTestSupport.h"
#include "core/Bytes.h"
#include "community/OVPostApiData.h"
#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "device/push/PushClient.h"
#include "device/share/SocialShareClient.h"
#include "device/webview/WebViewUserAgent.h"
#include "gamedata/browser/shared/OVGameAdsBanner.h"
#include "network/cache/ImageCache.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "start/OVStartUtil.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"
#include "6_util/NSBundle+VersionString.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/CarouselCell.h"
#include "uikit/CarouselView.h"
#include "uikit/KeyboardManager.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILocalNotification.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "welcome/OVWelcomeViewController.h"

using starttest::StartTest;

namespace {

// Most cases run the whole launch against test servers and simulated device services, then read
// back what each service was given. Settings, overrides and hooks have to be in place before
// launch(), which reads or replaces them. Delayed steps are reached by advancing the main run
// loop, so no case waits out the two seconds in real time.
class LaunchTest : public StartTest {};

TEST_F(LaunchTest, ConfiguresEveryServiceAndReturnsYes) {
    // Every value is different, so a setting passed to the wrong service or in the wrong position
    // shows up in the comparisons below.
    auto& settings = DeploymentSettings::shared();
    settings.setString(-1, "analyticsAppKey", "0123456789abcdef01234567");
    settings.setString(-1, "shareChatAppId", "chatid123456789012");
    settings.setString(-1, "shareChatAppSecret", "secret-chat");
    settings.setString(-1, "shareChatRedirectUrl", "http://game.example/");
    settings.setString(-1, "shareImAppId", "1234567890");
    settings.setString(-1, "shareImAppKey", "imkey");
    settings.setString(-1, "shareBlogAppKey", "9876543210");
    settings.setString(-1, "shareBlogAppSecret", "secret-blog");
    settings.setString(-1, "shareBlogRedirectUrl", "http://share.example/callback");

    launch();

    // 10 x 1024 x 1024 bytes, that is 10 MB.
    EXPECT_EQ(ImageCache::shared().maxMemoryCost(), 10485760u);
    EXPECT_FALSE(KeyboardManager::sharedManager()->isEnabled());
    EXPECT_FALSE(KeyboardManager::sharedManager()->isEnableAutoToolbar());
    EXPECT_TRUE(OVChatMessageManager::instance()->isNetworkClockStarted());

    auto analytics = AnalyticsClient::shared();
    EXPECT_TRUE(analytics->isStarted());
    EXPECT_EQ(analytics->appKey(), "0123456789abcdef01234567");
    EXPECT_TRUE(analytics->isFeedbackVoiceEnabled());
    // The analytics service's feedback client: the same key, its screen pushed.
    EXPECT_EQ(analytics->feedbackAppKey(), "0123456789abcdef01234567");
    EXPECT_EQ(analytics->feedbackOpening(), AnalyticsClient::FeedbackOpening::Push);

    auto share = SocialShareClient::shared();
    // The share client has no key setting of its own here: it is given the analytics key.
    EXPECT_EQ(share->appKey(), "0123456789abcdef01234567");
    using Config = SocialShareClient::PlatformConfig;
    EXPECT_EQ(share->platforms().at(SocialSharePlatform::ChatApp),
              (Config{"chatid123456789012", "secret-chat", "http://game.example/"}));
    // No redirect address is set for this platform, so its third field has to be empty.
    EXPECT_EQ(share->platforms().at(SocialSharePlatform::IMPlatform), (Config{"1234567890", "imkey", ""}));
    EXPECT_EQ(share->platforms().at(SocialSharePlatform::Microblog),
              (Config{"9876543210", "secret-blog", "http://share.example/callback"}));

    auto push = PushClient::shared();
    EXPECT_TRUE(push->isStarted());
    EXPECT_EQ(push->appId(), kPushAppId());
    // The client is asked whether the pair matches, rather than for the key and the secret
    // themselves.
    EXPECT_TRUE(push->credentialsMatch(kPushAppKey(), kPushAppSecret()));
    auto app = UIApplication::sharedApplication();
    // The three kinds of notification as one mask: badge 1 + sound 2 + alert 4 = 7.
    EXPECT_EQ(app->currentUserNotificationSettings().types, 7u);
    EXPECT_EQ(app->remoteRegistrationRequestCount(), 1);
    EXPECT_EQ(app->statusBarStyle(), UIStatusBarStyle::LightContent);

    // The game-database update query went to the update server.
    testenv::waitFor([&] { return updates.requestCount() > 0; });
    // Only the script name is looked for, so the rest of the path may vary.
    EXPECT_NE(updates.lastRequest()->path.find("upgradeGameInfo.php"), std::string::npos);
}

TEST_F(LaunchTest, RegistersTheWebUserAgentUnderBothKeys) {
    // A fixed agent makes the expected text independent of the device. It has to be set before the
    // launch, which reads the agent and appends the application's part to it.
    WebViewUserAgent::setOverride("Agent/1.0");
    launch();
    const std::string expected = "Agent/1.0 orvyn/" + NSBundle_VersionString::shortVersionString(NSBundle::mainBundle());
    auto defaults = NSUserDefaults::standardUserDefaults();
    // Both spellings of the key have to hold the same text, the web view's agent followed by the
    // application's name and short version.
    EXPECT_EQ(defaults->stringForKey("UserAgent"), expected);
    EXPECT_EQ(defaults->stringForKey("User-Agent"), expected);
}

TEST_F(LaunchTest, StylesTheNavigationBars) {
    launch();
    // These are the defaults for bars in general, so the case needs no screen of its own.
    const auto& bar = UINavigationBar::appearance();
    ASSERT_TRUE(bar.titleTextAttributes.font);
    EXPECT_EQ(bar.titleTextAttributes.font->pointSize(), 18);
    EXPECT_TRUE(bar.tintColor);
    EXPECT_EQ(bar.titleTextAttributes.foregroundColor, bar.tintColor);
    ASSERT_TRUE(bar.barTintColor);
    // The colour is written as bytes over 255: 27, 40 and 56 give about 0.106, 0.157 and 0.220,
    // fully opaque.
    EXPECT_TRUE(bar.barTintColor->isEqual(*UIColor::colorWithRed(0x1b / 255.0, 0x28 / 255.0, 0x38 / 255.0, 1)));
    // Compared as an optional, because a value that was never set must not pass for false.
    EXPECT_EQ(bar.translucent, std::optional<bool>(false));
}

// Finds the welcome window by its level, one below the status bar, as the start-up object may
// already have let go of it. Returns null if there is none. The result is a strong reference and
// keeps the window alive for as long as the caller holds it.
Ref<UIWindow> welcomeLevelWindow() {
    for (const auto& w : UIApplication::sharedApplication()->windows()) {
        if (w->windowLevel() == UIWindowLevelStatusBar - 1) return w;
    }
    return nullptr;
}

TEST_F(LaunchTest, WelcomeWindowClosesWhenTheWelcomeScreenEnters) {
    auto window = launch();
    // Without a cached advertisement the welcome screen asks to close as soon
    // as it is on screen: its window is hidden and let go on the next turn.
    auto welcome = welcomeLevelWindow();
    ASSERT_TRUE(welcome);
    // Hidden but not yet gone: the start-up object has dropped its reference, while the window can
    // still be found and examined until the next turn.
    EXPECT_TRUE(welcome->isHidden());
    EXPECT_FALSE(welcome->isKeyWindow());
    EXPECT_FALSE(OVStartUtil::sharedInstance()->welcomeWindow());
    auto navigation = as<UINavigationController>(welcome->rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(as<OVWelcomeViewController>(navigation->topViewController()));
    EXPECT_TRUE(window->isKeyWindow());
    // Both local references have to go before the pump, or they would keep the window and its
    // controller alive and the lookup below would still find it.
    welcome.reset();
    navigation.reset();
    pump();
    EXPECT_FALSE(welcomeLevelWindow());
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(LaunchTest, WelcomeWindowIsMadeAgainForASecondShowing) {
    // Without a full launch, the two showings below are the only ones.
    makeMainWindow();
    auto start = OVStartUtil::sharedInstance();
    start->showWelcomeView();
    // Lets the first welcome window close and go away, so the one found below has to be newly
    // made.
    pump();
    start->showWelcomeView();
    auto welcome = welcomeLevelWindow();
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(welcome->backgroundColor());
    // Black at one tenth opacity, so what lies behind the window shows through.
    EXPECT_DOUBLE_EQ(welcome->backgroundColor()->alpha(), 0.1);
    EXPECT_DOUBLE_EQ(welcome->backgroundColor()->red(), 0);
}

TEST_F(LaunchTest, LocalNotificationAtOnceRemoteTwoSecondsLater) {
    UILocalNotification local;
    local.alertBody = "match";
    local.setUserInfo(Value{{"matchId", "m1"}});
    // Both kinds of notification travel in the same options, so the case shows that the immediate
    // one does not hurry the delayed one.
    const Value options{{UIApplicationLaunchOptionsRemoteNotificationKey,
                         {{"data", {{"msgType", 2}, {"msg_id", "9"}}}}},
                        {UIApplicationLaunchOptionsLocalNotificationKey, local.toValue()}};
    launch(options);
    auto router = OVNotiHandler::sharedInstance();
    EXPECT_EQ(router->localNotificationCount(), 1);
    // The remote notification is in the options but must not be routed during the launch itself.
    EXPECT_TRUE(router->routed().empty());

    // The two advances enclose the delay: at 1.9 seconds nothing may be routed yet, at 2.1 the
    // notification must have been.
    RunLoop::main().advance(1.9);
    EXPECT_TRUE(router->routed().empty());
    RunLoop::main().advance(0.2);
    // The application was still inactive (launching): the notification is routed.
    ASSERT_EQ(router->routed().size(), 1u);
    EXPECT_EQ(router->routed()[0].type, 2);
    EXPECT_EQ(router->routed()[0].msgId, "9");
}

TEST_F(LaunchTest, PlainLaunchRoutesNothing) {
    launch();
    // Longer than the two-second delay, so a routing that was merely late would be noticed.
    RunLoop::main().advance(3);
    EXPECT_TRUE(OVNotiHandler::sharedInstance()->routed().empty());
    EXPECT_EQ(OVNotiHandler::sharedInstance()->localNotificationCount(), 0);
}

// The community sign-in sits below the medal cache and the chat store and
// reaches them through hooks, which the launch sets (none before it, as in a
// fresh process).
TEST_F(LaunchTest, ASignInAfterTheLaunchRefreshesTheMedalsAndOpensTheChatStore) {
    // The hooks are static and outlive a case. Without clearing them, one left by an earlier
    // launch could make this case pass.
    OVPostApiData::setMedalCatalogueRefresher(nullptr);
    OVPostApiData::setChatStoreOpener(nullptr);
    launch();
    // The account is stored after the launch; the sign-in below is then called without being given
    // any credentials.
    storeAccount();
    // The store made before the sign-in (by a screen, or for an earlier account):
    // one first made after it opens the user's file itself and shows no hook.
    ASSERT_FALSE(OVChatDatabaseUtil::instance()->isOpen());
    community.on("V1.2", "17-1",
                 Value{{"code", 0},
                       {"msg", "ok"},
                       {"data", {{"sid", "s-1"}, {"uid", 42}, {"userName", "Nick"}, {"photoUrl", "http://p/1.png"}}}});
    // Counted beforehand because the launch may already have asked for the medals; only a request
    // beyond this number belongs to the sign-in.
    const auto medalRequestsBefore = community.count("V1.2", "25-1");
    bool signedIn = false;
    // The block writes to a local variable by reference, so the case has to stay here until the
    // answer has come.
    OVPostApiData::sharedInstance()->postLoginWithBlock(
        [&](bool ok, const std::optional<std::string>&) { signedIn = ok; });
    ASSERT_TRUE(testenv::waitFor([&] { return signedIn; }));
    // Checked without waiting: the store has to be open by the time the sign-in has reported
    // success. The medal request below may still be on its way.
    EXPECT_TRUE(OVChatDatabaseUtil::instance()->isOpen());
    EXPECT_TRUE(testenv::waitFor([&] { return community.count("V1.2", "25-1") > medalRequestsBefore; }));
}

// Screens besides the news tab's fill carousels (the game-data grids' banner
// here) and may be first: the launch sets the carousels' picture loader, so
// a carousel filled before any news screen was made draws its pictures.
TEST_F(LaunchTest, ACarouselFilledBeforeAnyNewsScreenDrawsItsPictures) {
    CarouselView::setImageLoader(nullptr);  // as in a fresh process
    const auto window = launch();
    testsupport::HttpTestServer pictures;
    // Six by four pixels of four bytes each, 96 bytes in all. The width of 6 is how the drawn
    // picture is recognised below.
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(6, 4, std::vector<std::uint8_t>(6 * 4 * 4, 200)));
    pictures.reply("GET", "/banner/1.png", {200, "image/png", std::string(png.begin(), png.end())});

    // The delegate is an empty weak reference; the banner has to work without one.
    auto banner = New<OVGameAdsBanner>(window->bounds().width(), Weak<CarouselViewDelegate>());
    const auto carousel = banner->carousel();
    // Keeps the carousel on its page, so that the cell found below goes on being the one watched.
    carousel->setAutoScroll(false);
    window->addSubview(banner->containerView());
    carousel->setImageURLStrings({pictures.url("/banner/1.png")});
    UITestDriver driver(window);
    // The cells are made during layout, so this has to come before the search for one.
    window->layoutIfNeeded();
    const auto cell = driver.findKind<CarouselCell>();
    ASSERT_TRUE(cell);
    // A cell may have no image yet or still show the placeholder. Only an image that is neither
    // and has the served width counts as drawn.
    const auto drawn = [&] {
        const auto image = cell->imageView()->image();
        return image && image != carousel->placeholderImage() && image->size().width == 6;
    };
    EXPECT_TRUE(testenv::waitFor(drawn)) << "the page shows its placeholder";
    // One picture, fetched once: a second request would mean that the carousel loaded the same
    // address again.
    EXPECT_EQ(pictures.requestCount(), 1u);
    CarouselView::setImageLoader(nullptr);  // the cases after it start without
}

}  // namespace
