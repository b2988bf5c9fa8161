/*
 * Launch runs as one ordered pass that installs hooks, sets up services and puts the welcome
 * window over the main one. The main window gets its tab controller later, once the community
 * server has accepted the sign-in; a refusal posts OVPostLoginFailsNotify instead. From then on
 * the sign-in and sign-out notifications drive the shared state: push alias, daily prompt flag,
 * guess reminders and cookies. Remote and local notifications as well as push payloads all end in
 * OVNotiHandler, whichever callback brings them.
 */
#include "start/OVStartUtil.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/NSBundle+VersionString.h"
#include "6_util/OVLocateTool.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/dbManager/OVDbSignedInUser.h"
#include "8_db/version/OVSyncTool.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/OVNotiHandler.h"
#include "community/OVPostApiData.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/DispatchQueue.h"
#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "apputil/PhotoBrowser+OVAdd.h"
#include "device/feedback/FeedbackKit.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "device/push/PushClient.h"
#include "device/share/SocialShareClient.h"
#include "share/OVChatAppShareChannel.h"
#include "share/OVIMShareChannel.h"
#include "device/webview/WebViewUserAgent.h"
#include "esports/OVEsportGuessNotifyUtil.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSTimeZone.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "hooks/OVUpwardHooks.h"
#include "hud/OVHudUtil.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/cache/ImageCache.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "router/OVMakerWebHosts.h"
#include "network/settings/DeploymentSettings.h"
#include "personal/info/OVPersonalInfosViewController.h"
#include "personal/setting/OVSettingViewController.h"
#include "personal/sign/OVSignView.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "social/clan/OVClanFollowCache.h"
#include "start/OVHomeViewController.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"
#include "uikit/KeyboardManager.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"
#include "welcome/OVWelcomeViewController.h"

namespace {
std::mutex ovStartUtilMutex;
// A function-local static is built on the first call, so the pointer does not depend on the order
// in which other globals are initialized.
Ref<OVStartUtil>& ovStartUtilInstance() {
    static Ref<OVStartUtil> instance;
    return instance;
}
// The daily sign-in prompt is considered only while this is clear.
bool signPromptHandled = false;

constexpr UIUserNotificationType kBadgeSoundAlert =
    UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;

Ref<OVPostLoginUserInfo> startCommunityUser() { return OVPostApiData::sharedInstance()->userInfo(); }

// Deployment settings of the outside service clients (common block).
std::string setting(const char* key) { return DeploymentSettings::shared().string(key); }

// How the platform describes a data object: hex in groups of four bytes.
std::string dataDescription(const Bytes& data) {
    // Five bytes 0a 1b 2c 3d 4e become "<0a1b2c3d 4e>": a blank goes before byte 4, 8 and so on,
    // never before the first. No bytes at all give "<>".
    std::string text = "<";
    // Two hex digits and the terminating zero.
    char hex[3];
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0 && i % 4 == 0) text += ' ';
        std::snprintf(hex, sizeof hex, "%02x", data[i]);
        text += hex;
    }
    return text + ">";
}
}  // namespace

Ref<OVStartUtil> OVStartUtil::sharedInstance() {
    std::lock_guard<std::mutex> lock(ovStartUtilMutex);
    // Construction happens with the lock held, and std::mutex is not recursive, so nothing in it
    // may call sharedInstance() directly. The feedback opener set in didInit() does so only when
    // it is run later.
    if (!ovStartUtilInstance()) ovStartUtilInstance() = New<OVStartUtil>();
    return ovStartUtilInstance();
}

void OVStartUtil::resetSharedInstanceForTesting() {
    // Declared outside the locked block so that the old object is destroyed after the mutex is
    // released; its destructor then cannot block on a call that needs the same lock.
    Ref<OVStartUtil> old;
    {
        std::lock_guard<std::mutex> lock(ovStartUtilMutex);
        old = std::move(ovStartUtilInstance());
        signPromptHandled = false;
    }
}

bool OVStartUtil::dailySignPromptFlag() { return signPromptHandled; }

OVStartUtil::~OVStartUtil() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void OVStartUtil::didInit() {
    NSObject::didInit();
    // The notification centre keeps these blocks; a strong reference in them would keep the object
    // alive, and the destructor that removes them would not run.
    Weak<OVStartUtil> weak = weakSelf<OVStartUtil>();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, ::messageTypeOfPostLoginSuccess, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->messageTypeOfPostLoginSuccess(note);
    });
    center.addObserver(this, OrvynLogoutNotificationName, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->userLogoutNotify(note);
    });
    // Hooks that lower layers leave to start-up.
    OVDbSignedInUser::setProvider([]() -> std::optional<std::int64_t> {
        // No user gives an empty optional, which the caller can tell apart from any uid.
        auto user = startCommunityUser();
        if (!user) return std::nullopt;
        return user->uid;
    });
    OVSession::setGuessReminderRemover([] { OVEsportGuessNotifyUtil::removeAllCurrentNotify(); });
    OVSettingViewController::setFeedbackOpener([](const Ref<UIViewController>& from) {
        // The hook is static and can outlive this object, so it looks the shared instance up when
        // it runs instead of capturing this one.
        OVStartUtil::sharedInstance()->openFeedbackViewControllerFromVC(from);
    });
}

// ---- launch ----

bool OVStartUtil::applicationDidFinishLaunchingWithOptions(const Value& launchOptions, const Ref<UIWindow>&) {
    // Before anything can sign in: the sign-in reaches the medal cache and the chat store through these.
    OVUpwardHooks::install();
    ImageCache::shared().setMaxMemoryCost(kImageCacheMaxMemoryCost);
    setGlobalUserAgent();

    auto sync = OVSyncTool::sharedInstance();
    sync->checkGameDbFile();
    sync->CheckIfSystemDbVerLargethanDocument();
    sync->queryHasDbShuoldUpdate();

    auto keyboard = KeyboardManager::sharedManager();
    // Both switches start off for the whole app, so a screen that wants this keyboard handling has
    // to turn it on itself.
    keyboard->setEnable(false);
    keyboard->setEnableAutoToolbar(false);

    OVChatMessageManager::instance()->startNetworkClock();
    // The followed teams and team accounts load on every community sign-in.
    OVClanFollowCache::instance();
    configAnalyticsShareAndFeedback(launchOptions);
    // Pictures in photo browsers offer saving and their QR codes on a long press.
    PhotoBrowser_OVAdd::install();
    // Carousels load their pictures through the image cache, whichever screen fills one first.
    UIImageView_WebCache::installCarouselImageLoader();
    configPush(launchOptions);
    // Appearance settings reach bars that enter a window afterwards, so this has to come before
    // showWelcomeView() builds its navigation controller.
    setNaviAppearance();

    if (const Value* remote = objectForKey(launchOptions, UIApplicationLaunchOptionsRemoteNotificationKey)) {
        // The payload is captured by value because the pointer into launchOptions need not be
        // valid when the block runs two seconds later.
        DispatchQueue::main()->after(kLaunchRemoteNotificationDelay, [payload = *remote] {
            OVNotiHandler::sharedInstance()->handleRemoteNotifcation(payload);
        });
    }
    if (const Value* local = objectForKey(launchOptions, UIApplicationLaunchOptionsLocalNotificationKey)) {
        // A local notification is handled at once, without the delay of the remote one; a value
        // that cannot be read as a notification is skipped.
        if (auto notification = UILocalNotification::fromValue(*local)) {
            OVNotiHandler::sharedInstance()->handleLocalNotification(notification->userInfo());
        }
    }
    showWelcomeView();
    OVLocateTool::instance()->startLocate();
    return true;
}

void OVStartUtil::setGlobalUserAgent() {
    // The app's mark is appended to the web view's own agent, so a bundle version of 1.2 ends the
    // text with " orvyn/1.2" and pages still recognise the browser engine.
    const std::string userAgent = WebViewUserAgent::defaultUserAgent() + " orvyn/" +
                                  NSBundle_VersionString::shortVersionString(NSBundle::mainBundle());
    // Registered defaults are a fallback that is not saved to disk, so they have to be set again
    // on each launch, and before the first web view reads them.
    NSUserDefaults::standardUserDefaults()->registerDefaults(Value{{"UserAgent", userAgent}, {"User-Agent", userAgent}});
}

void OVStartUtil::configAnalyticsShareAndFeedback(const Value&) {
    // One key serves three clients here: analytics, sharing and the feedback part of analytics.
    const std::string analyticsKey = setting("analyticsAppKey");
    auto analytics = AnalyticsClient::shared();
    analytics->startWithAppKey(analyticsKey);

    auto share = SocialShareClient::shared();
    share->setAppKey(analyticsKey);
    share->setPlatform(SocialSharePlatform::ChatApp, setting("shareChatAppId"), setting("shareChatAppSecret"),
                       setting("shareChatRedirectUrl"));
    share->setPlatform(SocialSharePlatform::IMPlatform, setting("shareImAppId"), setting("shareImAppKey"), "");
    share->setPlatform(SocialSharePlatform::Microblog, setting("shareBlogAppKey"), setting("shareBlogAppSecret"),
                       setting("shareBlogRedirectUrl"));
    // The chat app and the IM app take shares through their libraries; the
    // micro-blog keeps the client's own answer.
    share->setChannel(SocialSharePlatform::ChatApp, New<OVChatAppShareChannel>(setting("shareChatAppId")));
    share->setChannel(SocialSharePlatform::IMPlatform, New<OVIMShareChannel>(setting("shareImAppId")));

    analytics->setFeedbackVoiceEnabled(true);
    analytics->setFeedbackAppKey(analyticsKey);
    analytics->setFeedbackOpening(AnalyticsClient::FeedbackOpening::Push);
}

void OVStartUtil::configPush(const Value&) {
    // The push client gets this object as a weak delegate; its answers come back through
    // didRegisterClient(), didReceivePayloadData() and didReceiveStateChange().
    PushClient::shared()->startWithAppId(kPushAppId(), kPushAppKey(), kPushAppSecret(),
                                         weakSelf<OVStartUtil>());
    // The platform's application always offers the settings registration, so
    // the registration of systems before 8 is never needed here.
    auto app = UIApplication::sharedApplication();
    // This call asks the user for badge, sound and alert; the next one asks the system for a
    // device token, which arrives later in one of the two registration callbacks.
    app->registerUserNotificationSettings(UIUserNotificationSettings{kBadgeSoundAlert});
    app->registerForRemoteNotifications();
}

void OVStartUtil::setNaviAppearance() {
    auto& bar = UINavigationBar::appearance();
    // A pattern colour tiles its image, so titles and bar buttons are filled with the gradient
    // picture instead of a flat colour.
    auto pattern = UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x"));
    bar.titleTextAttributes.font = UIFont::systemFontOfSize(18);
    bar.titleTextAttributes.foregroundColor = pattern;
    bar.tintColor = pattern;
    // barTintColor exists from iOS 7 on, while the appearance proxy accepts translucent only from
    // iOS 8, hence the nested test. isIOS7Version() must therefore also hold on 8 and later.
    if (UIDevice_Category::isIOS7Version()) {
        bar.barTintColor = UIColor_HexString::colorWithHexString("0x1b2838");
        if (UIDevice_Category::isIOS8Version()) bar.translucent = false;
    }
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent, false);
    auto back = UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png");
    // Kept in its own colours, the arrow is not repainted with the pattern tint.
    if (back) back = back->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal);
    bar.backIndicatorImage = back;
    // UIKit uses a custom back arrow only when the transition mask is set along with the image.
    bar.backIndicatorTransitionMaskImage = back;
}

void OVStartUtil::showWelcomeView() {
    // A window that is still up is reused, and a repeated call merely gives it a fresh welcome
    // screen.
    if (!welcomeWindow_) {
        welcomeWindow_ = New<UIWindow>(UIScreen::mainScreen()->bounds());
        // One level under the status bar and far above normal windows, so it covers the main
        // window while the status bar stays visible.
        welcomeWindow_->setWindowLevel(UIWindowLevelStatusBar - 1);
        welcomeWindow_->setBackgroundColor(UIColor::colorWithWhite(0, 0.1));
    }
    welcomeWindow_->setHidden(false);

    auto welcome = New<OVWelcomeViewController>();
    Weak<OVStartUtil> weak = weakSelf<OVStartUtil>();
    // The window holds the screen and the screen holds this block, so a strong reference to this
    // object would close a cycle through welcomeWindow_.
    welcome->setDidSelectedEnter([weak] {
        auto self = weak.lock();
        if (!self || !self->welcomeWindow_) return;
        // Moving the window out empties the member, so welcomeWindow() is null from here on and a
        // second tap returns at the check above.
        auto window = std::move(self->welcomeWindow_);
        window->setHidden(true);
        // The welcome screen is still running this block: let the window (and
        // the screen it holds) go on the next turn of the run loop.
        DispatchQueue::main()->async([window] {});
    });
    welcomeWindow_->setRootViewController(New<UINavigationController>(welcome));
}

void OVStartUtil::loginSuccessModifyRootViewControllerForAppDelegateWindow(const Ref<UIWindow>& window) {
    ProgressHUD_OVAdd::showMessag("", nullptr);
    // The block holds the window until the server answers. Both outcomes first take the progress
    // display down, so it cannot stay over the new root or the error message.
    OVPostApiData::sharedInstance()->postLoginWithBlock(
        [window](bool success, const std::optional<std::string>& message) {
            ProgressHUD::hideHUDForView(UIApplication::sharedApplication()->keyWindow(), true);
            if (success) {
                OVStartUtil::sharedInstance()->loadRootViewControllerToWindow(window);
                return;
            }
            NSNotificationCenter::defaultCenter().post(OVPostLoginFailsNotify);
            // The server's message is preferred; the fixed text, "sign-in failed", stands in when
            // there is none.
            OVHudUtil::showErrorHudMessage(message.value_or("登录失败"), nullptr);
        });
}

void OVStartUtil::loadRootViewControllerToWindow(const Ref<UIWindow>& window) {
    if (!window) return;
    // Each call builds a new tab controller, so tabs and badge counts of an earlier sign-in are
    // not carried over.
    auto home = New<OVHomeViewController>();
    window->setRootViewController(home);
    window->makeKeyAndVisible();
    auto user = startCommunityUser();
    // The profile page is presented over the tabs, which works only once the tab controller is in
    // a visible window; hence after makeKeyAndVisible().
    if (user && user->isfirstLogin) {
        home->presentViewController(New<UINavigationController>(New<OVPersonalInfosViewController>()), true);
    }
}

void OVStartUtil::nativePush(const NSDate& fireDate, const std::string& text) {
    UILocalNotification notification;
    notification.fireDate = fireDate;
    notification.alertBody = text;
    UIApplication::sharedApplication()->scheduleLocalNotification(notification);
}

Ref<FeedbackKit> OVStartUtil::feedbackKit() {
    if (!feedbackKit_) feedbackKit_ = New<FeedbackKit>(setting("feedbackAppKey"));
    return feedbackKit_;
}

void OVStartUtil::openFeedbackViewControllerFromVC(const Ref<UIViewController>& controller) {
    auto kit = feedbackKit();
    // A fixed pattern, the POSIX locale and GMT keep the text the same under any device setting:
    // 08:30 in a UTC+8 zone is written as 00:30:00 +0000.
    NSDateFormatter formatter("yyyy-MM-dd HH:mm:ss Z");
    formatter.setLocaleIdentifier("en_US_POSIX");
    formatter.setTimeZone(NSTimeZone::GMT());
    kit->setExtInfo(Value{{"loginTime", formatter.stringFromDate(NSDate::now())},
                          {"visitPath", "登陆->关于->反馈"},
                          {"userid", "yourid"},
                          {"应用自定义扩展信息", "开发者可以根据需要设置不同的自定义信息，方便在反馈系统中查看"}});
    kit->makeFeedbackViewController([controller](const Ref<FeedbackViewController>& screen, const Value& error) {
        if (!screen) {
            (void)stringForKey(error, "msg");  // nothing is shown for a kit error
            return;
        }
        // Without a controller to present from, the finished screen is dropped.
        if (!controller) return;
        auto app = UIApplication::sharedApplication();
        controller->presentViewController(New<UINavigationController>(screen), true);
        app->setStatusBarHidden(false);
        // The feedback screen uses the dark default status bar; the close block puts back the
        // light style that the rest of the app uses.
        app->setStatusBarStyle(UIStatusBarStyle::Default);
        // The screen comes in as an argument instead of being captured, because a block stored in
        // the screen that also held it would keep it alive for good.
        screen->setCloseBlock([](const Ref<FeedbackViewController>& shown) {
            shown->dismissViewControllerAnimated(true);
            auto application = UIApplication::sharedApplication();
            application->setStatusBarHidden(false);
            application->setStatusBarStyle(UIStatusBarStyle::LightContent);
        });
    });
}

// ---- application events ----

void OVStartUtil::applicationWillResignActive(UIApplication& application) {
    // Both counts are read synchronously, since the badge must be set before the app leaves the
    // foreground. 3 chat and 4 community messages show 7, and a sum of 0 clears the badge.
    const std::int64_t chat = OVChatDatabaseUtil::instance()->getUnReadMessagesCount();
    const std::int64_t community = OVTweetMessageTool::sharedInstance()->getNoReadTotal();
    application.setApplicationIconBadgeNumber(static_cast<long>(chat + community));
}

void OVStartUtil::applicationDidEnterBackground(UIApplication&) {}

void OVStartUtil::applicationWillEnterForeground(UIApplication&) {
    auto locate = OVLocateTool::instance();
    // Locating starts again only while no position is known, for example because the attempt at
    // launch brought none.
    if (!locate->location()) locate->startLocate();
}

void OVStartUtil::applicationDidBecomeActive(UIApplication&) {}

std::string OVStartUtil::deviceTokenText(const Bytes& deviceToken) {
    std::string text = dataDescription(deviceToken);
    const auto first = text.find_first_not_of("<>");
    const auto last = text.find_last_not_of("<>");
    // The text "<>" of an empty token holds nothing but brackets, so the search finds no position
    // and the result is empty. For "<0a1b2c3d 4e>" first is 1 and last is 11; the cut leaves
    // "0a1b2c3d 4e" and removing the blank gives "0a1b2c3d4e".
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    std::erase(text, ' ');
    return text;
}

void OVStartUtil::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const Bytes& deviceToken) {
    const std::string token = deviceTokenText(deviceToken);
    // The session keeps the same text that the push client registers, so both sides name the
    // device alike.
    OVSession::sharedInstance()->setNotificationToken(token);
    PushClient::shared()->registerDeviceToken(token);
}

void OVStartUtil::applicationDidFailToRegisterForRemoteNotificationsWithError(const Ref<NSError>&) {
    // A failure is reported to the push client as an empty token; the token stored in the session
    // is left as it was.
    PushClient::shared()->registerDeviceToken("");
}

bool OVStartUtil::applicationHandleOpenURL(const NSURL& url) { return SocialShareClient::shared()->handleOpenURL(url); }

bool OVStartUtil::applicationOpenURL(const NSURL& url, const std::string& sourceApplication) {
    return SocialShareClient::shared()->handleOpenURL(url, sourceApplication);
}

void OVStartUtil::applicationDidReceiveRemoteNotification(const Value& userInfo) {
    OVNotiHandler::sharedInstance()->handleRemoteNotifcation(userInfo);
}

void OVStartUtil::applicationDidReceiveRemoteNotificationFetchCompletionHandler(const Value& userInfo) {
    OVNotiHandler::sharedInstance()->handleRemoteNotifcation(userInfo);
}

void OVStartUtil::applicationDidReceiveLocalNotification(UIApplication& application,
                                                         const UILocalNotification& notification) {
    // Cancelling ends further repeats of this notification before its content is handled.
    application.cancelLocalNotification(notification);
    OVNotiHandler::sharedInstance()->handleLocalNotification(notification.userInfo());
}

// ---- notifications ----

void OVStartUtil::bindPushAlias() {
    // The user and the push client's registration can come in either order, so both events call
    // this. If the client registers first, there is no user yet and nothing happens; the sign-in
    // then binds, for example, uid 42 as alias "42".
    auto user = startCommunityUser();
    if (user) PushClient::shared()->bindAlias(std::to_string(user->uid), kPushAliasTag);
}

void OVStartUtil::messageTypeOfPostLoginSuccess(const NSNotification&) {
    bindPushAlias();
    if (!signPromptHandled) {
        auto user = startCommunityUser();
        // Team accounts and users who have already signed in today get no prompt.
        if (user && user->isMainGroup == 0 && !OVSession::sharedInstance()->userHasSignToday()) {
            DispatchQueue::main()->after(kSignPopupDelay, [] {
                // The user may sign out during the delay, so the account is checked again before
                // the view is shown.
                if (!startCommunityUser()) return;
                New<OVSignView>()->show();
            });
        }
        // Set even when no prompt was due, so later community sign-ins skip the check until
        // sign-out clears the flag.
        signPromptHandled = true;
    }
    // Outside the flag's block on purpose of order: reminders are added after each community
    // sign-in, not just the first.
    OVEsportGuessNotifyUtil::addAllCurrentNotify();
}

void OVStartUtil::userLogoutNotify(const NSNotification&) {
    // The next account to sign in is considered for the daily prompt again.
    signPromptHandled = false;
    // The maker's pages signed the user in through their cookies.
    auto& cookies = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    for (const auto& cookie : cookies.cookies()) {
        // Cookies of other domains stay, so sign-out leaves unrelated web sessions alone.
        if (OVMakerWebHosts::isMakerCookieDomain(cookie.domain)) cookies.deleteCookie(cookie);
    }
}

// ---- push client ----

void OVStartUtil::didRegisterClient(const std::string& clientId) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setString("clientId", clientId);
    defaults->synchronize();
    // Covers the case where the user signed in before the client id arrived.
    bindPushAlias();
}

void OVStartUtil::didReceivePayloadData(const Bytes& payload, const std::string& taskId, const std::string& msgId,
                                        bool, const std::string&) {
    std::optional<std::string> text;
    // Bytes that are not valid UTF-8 leave the text empty; receipt is still acknowledged and the
    // handler is still called, so it must accept a missing text.
    if (str::isValidUtf8(asStringView(payload))) text = toString(payload);
    PushClient::shared()->sendFeedbackMessage(kPushReceivedActionCode, taskId, msgId);
    OVNotiHandler::sharedInstance()->handleToviSdkMsg(text);
}

void OVStartUtil::didReceiveStateChange(int state) {
    // Other states are ignored; once the client has started, the unread count is loaded anew.
    if (state == PushClient::Started) OVTweetMessageTool::sharedInstance()->loadNoReadCount();
}
