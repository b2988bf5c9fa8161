// The host's launch and the moves of the window's root between the launch
// placeholder, the sign-in screens and the framework's root, with the
// framework's real start-up against a fake community server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../start/StartTestSupport.h"
#include "HostTestSupport.h"
#include "app/AppDelegate.h"
#include "app/DefaultLaunchViewController.h"
#include "core/ClassRegistry.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "community/OVPostApiData.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"
#include "device/push/PushClient.h"
#include "device/share/SocialShareClient.h"
#include "foundation/NSURL.h"
#include "log/ErrorLogReport.h"
#include "log/XloginLogDelegate.h"
#include "login/ZKLogin.h"
#include "screens/LoginHomeViewController.h"
#include "screens/LoginScreenParts.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "start/OVHomeViewController.h"
#include "start/OVStartUtil.h"
#include "storage/NSError.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "util/XloginLog.h"

using namespace hosttest;

namespace {

// A successful community sign-in. Its sid is the value that the settings reset test later expects
// to find stored for the account.
const Value kUserReply =
    Value{{"code", 0}, {"msg", "ok"}, {"data", {{"sid", "s-9"}, {"uid", 9}, {"userName", "Nick"}}}};

// Launches the real delegate and tells the phases apart by the window's root: the delegate's own
// navigation controller for sign-in, another one holding the placeholder, or the framework's home
// controller. Stored accounts and server replies have to be in place before launchApp(), because
// the launch acts on them.
class AppDelegateTest : public starttest::StartTest {
protected:
    void SetUp() override {
        StartTest::SetUp();
        useHostSettings();
        sdkHandle = useRecordingSdk();
    }
    // The application holds the delegate and its window: let them go while
    // the services they reach still exist.
    void TearDown() override { UIApplication::resetForTesting(); }
    // The delegate is made by its class name through the registry, so this also fails if the class
    // is no longer registered. The checks are EXPECTs because a function that returns a value
    // cannot use ASSERT.
    Ref<AppDelegate> launchApp() {
        auto delegate = ClassRegistry::createAs<AppDelegate>("AppDelegate");
        EXPECT_TRUE(delegate);
        EXPECT_TRUE(app()->launch(delegate, Value::object()));
        return delegate;
    }
    Ref<UIApplication> app() { return UIApplication::sharedApplication(); }
    Ref<UIViewController> root(const Ref<AppDelegate>& delegate) { return delegate->window()->rootViewController(); }
    bool showsFramework(const Ref<AppDelegate>& delegate) { return as<OVHomeViewController>(root(delegate)) != nullptr; }
    // The sign-in screens also sit in a navigation controller, so the type of the root is not
    // enough; the top controller decides. The result is null in every other phase.
    Ref<DefaultLaunchViewController> placeholder(const Ref<AppDelegate>& delegate) {
        auto nav = as<UINavigationController>(root(delegate));
        return nav ? as<DefaultLaunchViewController>(nav->topViewController()) : nullptr;
    }

    // Two levels of pointer: the outer one is set in SetUp, while the inner Ref is read only after
    // createLoginSdk() has been called.
    std::shared_ptr<Ref<RecordingLoginSdk>> sdkHandle;
};

// With no account stored, the launch goes straight to the sign-in screens, without a placeholder
// or a wait.
TEST_F(AppDelegateTest, FirstLaunchShowsTheSignInScreens) {
    auto delegate = launchApp();
    EXPECT_EQ(OVAppConstant::sharedInstance().envTypeOf("kPostApiUrl"), 3);
    ASSERT_TRUE(delegate->window());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_EQ(delegate->window()->frame().size.height, UIScreen::mainScreen()->bounds().size.height);
    EXPECT_EQ(root(delegate), delegate->navigationController());
    EXPECT_EQ(delegate->navigationController()->topViewController(),
              std::static_pointer_cast<UIViewController>(delegate->loginViewController()));
    // The framework's launch ran with the window (the push client is one of its steps).
    EXPECT_TRUE(PushClient::shared()->isStarted());
}

TEST_F(AppDelegateTest, StoredAccountKeepsThePlaceholderUntilTheCommunityAnswers) {
    storeAccount("open-9");
    community.on("V1.2", "17-1", kUserReply);
    auto delegate = launchApp();
    auto launch = placeholder(delegate);
    // The placeholder is looked up directly after the launch, before waitFor gives the server's
    // reply a chance to replace the root.
    ASSERT_TRUE(launch);
    EXPECT_TRUE(launch->navigationController()->isNavigationBarHidden());
    ASSERT_TRUE(testenv::waitFor([&] { return showsFramework(delegate); }));
    // One launch must lead to one sign-in request; a repeated one would go unnoticed if only the
    // final root were checked.
    EXPECT_EQ(community.count("V1.2", "17-1"), 1u);
}

// A refusal by the community server is not a sign-out: the screens change, but the session stays
// logged in with its token, so the account is still there afterwards.
TEST_F(AppDelegateTest, FailedCommunitySignInShowsSignInScreensAndKeepsTheAccount) {
    storeAccount("open-9");
    community.on("V1.2", "17-1", Value{{"code", 10001}, {"msg", "账号异常"}});
    auto delegate = launchApp();
    ASSERT_TRUE(testenv::waitFor([&] { return root(delegate) == delegate->navigationController(); }));
    EXPECT_TRUE(OVSession::sharedInstance()->isLogin());
    EXPECT_EQ(OVSession::sharedInstance()->selfToken(), "open-9");
}

TEST_F(AppDelegateTest, PlaceholderPictureFollowsTheScreenHeight) {
    // Three heights have a picture of their own and the rest use the default. 812 is taller than
    // all of them and still gets the default, which shows that heights are matched exactly and not
    // as lower limits.
    const std::vector<std::pair<CGFloat, std::string>> cases = {
        {568, "Default-568h.png"}, {667, "750.png"}, {736, "1242.png"}, {480, "Default.png"}, {812, "Default.png"}};
    for (const auto& [height, name] : cases) {
        SCOPED_TRACE(height);
        // Each round is a launch of its own: the previous delegate and window go first, and the
        // screen gets its height before the launch, when the placeholder is built.
        UIApplication::resetForTesting();
        UIScreen::mainScreen()->setBounds({0, 0, 375, height});
        storeAccount("open-9");
        auto delegate = launchApp();
        auto launch = placeholder(delegate);
        ASSERT_TRUE(launch);
        EXPECT_EQ(LoginScreenParts::shownImageName(launch->launchImageView()), name);
        EXPECT_EQ(launch->launchImageView()->frame().size.height, height);
        // The first subview is the rearmost, so anything else on the placeholder is drawn over the
        // picture.
        EXPECT_EQ(launch->view()->subviews().front(), std::static_pointer_cast<UIView>(launch->launchImageView()));
    }
}

TEST_F(AppDelegateTest, GuestEntryRemovesTheAccountAndEntersTheFramework) {
    storeAccount("open-9");
    community.on("V1.2", "17-1", Value{{"code", 10001}, {"msg", "账号异常"}});
    auto delegate = launchApp();
    ASSERT_TRUE(testenv::waitFor([&] { return root(delegate) == delegate->navigationController(); }));

    // The refused sign-in left the account in place, so its removal here is the work of the guest
    // entry alone. The server would still answer with the error, which means that entering as a
    // guest does not depend on a successful community sign-in.
    delegate->loginViewController()->guestAction();
    EXPECT_FALSE(OVSession::sharedInstance()->isLogin());
    ASSERT_TRUE(testenv::waitFor([&] { return showsFramework(delegate); }));
}

TEST_F(AppDelegateTest, SignInFromTheScreensStoresTheDictionaryAndSwitches) {
    community.on("V1.2", "17-1", kUserReply);
    auto delegate = launchApp();
    NSNotificationCenter::defaultCenter().post(
        LoginNotification, New<ValueObject>(Value{{"openid", "open-5"}, {"nickname", "N"}, {"url", ""}}));
    // Checked without a wait: the token has to be stored by the time post() returns. The switch to
    // the framework comes later, after the community request that carries the same open id.
    EXPECT_EQ(OVSession::sharedInstance()->selfToken(), "open-5");
    ASSERT_TRUE(testenv::waitFor([&] { return showsFramework(delegate); }));
    EXPECT_EQ(community.last("V1.2", "17-1")->params["zkopenid"], "open-5");
}

// After the settings file was reset the app starts signed out, while the
// keychain still holds the community session of the last run, which the
// server no longer knows. The next sign-in must still reach the framework.
enum class AppDelegateSettingsDamage { Empty, HalfWritten, WrongType, Folder };

// Call this only after the settings were written and their in-memory copy was dropped, otherwise
// the damage can be overwritten or never read.
void appDelegateDamageSettingsFile(const std::string& path, AppDelegateSettingsDamage damage) {
    const auto writeBytes = [&path](const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    switch (damage) {
        case AppDelegateSettingsDamage::Empty: writeBytes(""); break;
        // The file is read completely and closed before it is written again, because opening it
        // for writing truncates it. A file of 301 bytes keeps its first 150.
        case AppDelegateSettingsDamage::HalfWritten: {
            std::ifstream in(path, std::ios::binary);
            const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            writeBytes(whole.substr(0, whole.size() / 2));
            break;
        }
        // The file is a well-formed property list, but its root is an array where settings need a
        // dictionary, so parsing succeeds and only the type is wrong.
        case AppDelegateSettingsDamage::WrongType: PropertyList::write(path, Value::array({"x", 1})); break;
        // A directory takes the file's place, so the path can no longer be read as a file. The
        // child directory makes it non-empty, and a plain remove of the path fails too.
        case AppDelegateSettingsDamage::Folder:
            std::filesystem::remove(path);
            std::filesystem::create_directories(path + "/inside");
            break;
    }
}

// The enumerator's value is the index into the names, so the two lists must keep the same order
// and length; an enumerator added without a name would read past the array. The test framework
// accepts only letters, digits and underscores here.
std::string appDelegateSettingsDamageName(const ::testing::TestParamInfo<AppDelegateSettingsDamage>& info) {
    static const char* const names[] = {"Empty", "HalfWritten", "WrongType", "Folder"};
    return names[static_cast<int>(info.param)];
}

class AppDelegateSettingsResetTest : public AppDelegateTest, public ::testing::WithParamInterface<AppDelegateSettingsDamage> {};

TEST_P(AppDelegateSettingsResetTest, APasswordSignInReachesTheFramework) {
    // The two replies stand for the two ways in: the cached session is tried with 17-2 and refused
    // as expired, then 17-1 signs in afresh with the open id.
    community.on("V1.2", "17-2", Value{{"code", 10029}, {"msg", "登入过期"}});
    community.on("V1.2", "17-1", kUserReply);
    storeAccount("open-5");
    // Saved under the same open id that signs in later; with another id the cached session would
    // not be the one picked up.
    OVPostApiData::sharedInstance()->saveSid("s-gone", "open-5");
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->synchronize();
    // The write has to be finished before the file is damaged, or a late write could replace the
    // damaged content with good settings.
    ASSERT_TRUE(defaults->waitUntilWritten());
    const std::string path = defaults->filePath();
    // Drops the settings and the session held in memory, so that the launch has to read the
    // damaged file as a new process would.
    NSUserDefaults::resetStandardUserDefaults();
    OVSession::sharedInstance()->resetForTesting();
    appDelegateDamageSettingsFile(path, GetParam());

    auto delegate = launchApp();
    ASSERT_EQ(root(delegate), delegate->navigationController()) << "the account was in the settings file";
    // What ZKLogin posts once the password sign-in and its open-id step succeeded.
    NSNotificationCenter::defaultCenter().post(
        LoginNotification, New<ValueObject>(Value{{"openid", "open-5"}, {"nickname", "N"}, {"url", ""}}));
    ASSERT_TRUE(testenv::waitFor([&] { return showsFramework(delegate); }));
    EXPECT_EQ(community.count("V1.2", "17-2"), 1u) << "the cached session is tried once";
    EXPECT_EQ(community.last("V1.2", "17-1")->params["zkopenid"], "open-5");
    // The fresh sid has replaced the one the server refused, so the next start does not run into
    // the expired session again.
    EXPECT_EQ(OVPostApiData::sharedInstance()->sidWithOpenId("open-5"), "s-9");
}

// The generator adds the kind of damage to the test's name, so a failing case ends in /Folder, for
// example, and not in a bare index.
INSTANTIATE_TEST_SUITE_P(Damages, AppDelegateSettingsResetTest,
                         ::testing::Values(AppDelegateSettingsDamage::Empty, AppDelegateSettingsDamage::HalfWritten,
                                           AppDelegateSettingsDamage::WrongType, AppDelegateSettingsDamage::Folder),
                         appDelegateSettingsDamageName);

TEST_F(AppDelegateTest, SignOutTwiceReusesTheSignInScreensAndTellsTheWrapper) {
    auto delegate = launchApp();
    // Both controllers are remembered from the launch and compared by identity, which fails if a
    // sign-out builds new screens. The second round shows that the reused ones also work again
    // after a sign-out.
    auto signIn = delegate->navigationController();
    auto home = delegate->loginViewController();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A notification without an object means guest entry, while one with a dictionary means a
        // signed-in account.
        NSNotificationCenter::defaultCenter().post(LoginNotification);  // guest
        ASSERT_TRUE(testenv::waitFor([&] { return showsFramework(delegate); }));
        // Gives the wrapper a user first; without one, the check after the logout would pass even
        // if nothing had been cleared.
        ZKLogin::sharedZKLogin()->setUserInfo(New<XloginUserInfo>(7, "N"));
        OVSession::sharedInstance()->logout();
        // No wait here: the logout has to bring the sign-in screens back before it returns.
        EXPECT_EQ(root(delegate), signIn);
        EXPECT_EQ(delegate->loginViewController(), home);
        EXPECT_FALSE(ZKLogin::sharedZKLogin()->userInfo());
    }
}

TEST_F(AppDelegateTest, QuickLoginRepliesGoOnlyToTheWrapper) {
    auto delegate = launchApp();
    ZKLogin::sharedZKLogin()->createLoginSdk();
    auto& sdk = **sdkHandle;
    sdk.quickAction = 2;
    auto share = SocialShareClient::shared();

    // The two replies arrive by different routes, through the application and directly at the
    // delegate. The upper-case scheme shows that case is ignored, and the share client must see
    // neither URL.
    EXPECT_TRUE(app()->deliverOpenURL(*NSURL::URLWithString("helper://qlogin;action=2")));
    EXPECT_TRUE(delegate->applicationOpenURLSourceApplication(*app(), *NSURL::URLWithString("HELPER://x;action=2"),
                                                              "", Value()));
    EXPECT_EQ(sdk.callsNamed("quickLoginResult").size(), 2u);
    EXPECT_TRUE(share->handledURLs().empty());

    // Every other URL, also one whose scheme only starts like the host's.
    EXPECT_FALSE(app()->deliverOpenURL(*NSURL::URLWithString("helperx://qlogin;action=1")));
    EXPECT_TRUE(delegate->applicationOpenURLSourceApplication(*app(), *NSURL::URLWithString("wb000://x"), "", Value()));
    // This entry point makes no exception for the host's own scheme: the URL goes to the share
    // client, and the wrapper's count stays at 2.
    delegate->applicationHandleOpenURL(*app(), *NSURL::URLWithString("helper://qlogin;action=1"));
    EXPECT_EQ(share->handledURLs(),
              (std::vector<std::string>{"helperx://qlogin;action=1", "wb000://x", "helper://qlogin;action=1"}));
    EXPECT_EQ(sdk.callsNamed("quickLoginResult").size(), 2u);
}

TEST_F(AppDelegateTest, KeyboardExtensionsAreRefused) {
    auto delegate = launchApp();
    // Only the keyboard extension point is refused; the second identifier shows that others remain
    // allowed.
    EXPECT_FALSE(delegate->applicationShouldAllowExtensionPointIdentifier(
        *app(), UIApplicationKeyboardExtensionPointIdentifier));
    EXPECT_TRUE(delegate->applicationShouldAllowExtensionPointIdentifier(*app(), "com.apple.share-services"));
}

TEST_F(AppDelegateTest, NotificationEventsAreForwarded) {
    auto delegate = launchApp();
    // Lets work queued by the launch run first, so that the count taken next is a stable baseline
    // and the difference of one belongs to the call below.
    pump();
    // Registered user-notification settings lead to a remote registration.
    const int before = app()->remoteRegistrationRequestCount();
    delegate->applicationDidRegisterUserNotificationSettings(*app(), UIUserNotificationSettings{});
    EXPECT_EQ(app()->remoteRegistrationRequestCount(), before + 1);

    std::vector<UIBackgroundFetchResult> results;
    delegate->applicationDidReceiveRemoteNotificationFetchCompletionHandler(
        *app(), Value::object(), [&](UIBackgroundFetchResult result) { results.push_back(result); });
    // The handler must have run exactly once by the time the call returns; comparing the whole
    // list also catches a second call.
    EXPECT_EQ(results, std::vector<UIBackgroundFetchResult>{UIBackgroundFetchResult::NewData});
    app()->deliverRemoteNotification(Value::object());  // no completion handler

    app()->failRemoteNotificationRegistration(New<NSError>("test", 3, "no token"));
    // A failed registration still reaches the push client. Only the last recorded call is
    // compared, so earlier registrations do not disturb the check.
    const auto tokens = PushClient::shared()->callsNamed("registerDeviceToken");
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().args, std::vector<std::string>{""});
}

// The login library's wire layer logs below its log file: the launch gives
// it the file's writer, so its lines reach the file and the host's log
// delegate from the start, before anything of the library was made.
TEST_F(AppDelegateTest, TheLoginWireLayersLinesReachTheLogFromTheLaunchOn) {
    // Keeps just the message text and drops the other arguments, so the comparison below does not
    // depend on them.
    struct Lines : XloginLogDelegate {
        std::vector<std::string> lines;
        void log(const std::string&, const std::string&, std::int32_t, const std::string& msg) override {
            lines.push_back(msg);
        }
    };
    XloginLog::setSink(nullptr);  // as in a fresh process
    ErrorLogReport::resetForTesting();
    // Level, sink and log delegate are static state that outlives this test, so the level is saved
    // here and all three are set again at the end.
    const auto savedLevel = XloginLog::level();
    XloginLog::setLevel(3);
    auto lines = std::make_shared<Lines>();
    // The delegate is in place before the launch, and the launch is the only step between the
    // cleared sink and the logged line, so it must be what connects them.
    ErrorLogReport::setLogDelegate(lines);
    launchApp();
    XLOGIN_LOG(Info, "wire line after the launch");
    // The whole list is compared, so the test also fails if the line arrives twice or the launch
    // itself sends a line to the delegate.
    EXPECT_EQ(lines->lines, std::vector<std::string>{"wire line after the launch"});
    ErrorLogReport::setLogDelegate(nullptr);
    XloginLog::setLevel(savedLevel);
    XloginLog::setSink(nullptr);  // the cases after it start without
}

}  // namespace
