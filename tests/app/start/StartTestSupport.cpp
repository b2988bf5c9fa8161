#include "StartTestSupport.h"


#include <filesystem>

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/dbManager/OVGameDataHosts.h"
#include "8_db/notify/OVLocalNotifyManager.h"
#include "8_db/version/OVSyncTool.h"
#include "99_im/OVChatMessageManager.h"
#include "99_im/db/OVChatDatabaseUtil.h"
#include "99_im/OVNotiHandler.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "community/tweet/OVTweetMessageTool.h"
#include "core/RunLoop.h"
#include "core/Sandbox.h"
#include "device/analytics/AnalyticsClient.h"
#include "device/push/PushClient.h"
#include "device/share/SocialShareClient.h"
#include "device/webview/WebViewUserAgent.h"
#include "network/settings/DeploymentSettings.h"
#include "personal/suspend/SuspendButtonManager.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "sqlite/SqlDatabase.h"
#include "start/OVStartUtil.h"
#include "storage/NSUserDefaults.h"
#include "uikit/KeyboardManager.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UITabBar.h"
#include "uikit/UIWindow.h"

namespace starttest {

namespace {
const bool registered = [] {
    testenv::addResetHook([] {
        OVStartUtil::resetSharedInstanceForTesting();
        DeploymentSettings::shared().reload();
        OVAppConstant::sharedInstance().reset();
        NSUserDefaults::resetStandardUserDefaults();
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        OVTweetMessageTool::resetSharedInstanceForTesting();
        OVChatMessageManager::resetForTesting();
        OVChatDatabaseUtil::resetForTesting();
        OVNotiHandler::resetForTesting();
        SuspendButtonManager::resetForTesting();
        SocialShareClient::resetForTesting();
        AnalyticsClient::resetForTesting();
        PushClient::shared()->resetForTesting();
        OVSyncTool::resetSharedInstance();
        OVDbManager::resetSharedInstance();
        OVLocalNotifyManager::resetSharedInstance();
        OVGameDataHosts::reset();
        WebViewUserAgent::setOverride(std::nullopt);
        UIApplication::resetForTesting();
        UIDevice::resetForTesting();
        KeyboardManager::resetForTesting();
        UINavigationBar::resetAppearanceForTesting();
        UITabBar::resetAppearanceForTesting();
    });
    return true;
}();

}  // namespace

StartTest::StartTest() : community(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}

void StartTest::SetUp() {
    (void)registered;
    community.http().waitUntilServing();
    esports.waitUntilServing();
    updates.waitUntilServing();
    auto& settings = DeploymentSettings::shared();
    settings.setString(3, "kPostApiUrl", community.endpointURL());
    settings.setString(3, "kEsportApiUrl", esports.url("/api/graphql"));
    esports.reply("POST", "/api/graphql", {200, "application/json", R"({"data":null})"});
    OVGameDataHosts::setUpdateBaseUrl(updates.baseURL() + "/");
}

void StartTest::storeAccount(const std::string& openId) {
    OVSession::sharedInstance()->setLoginSuccessBackDicInfo(
        Value{{"openid", openId}, {"nickname", "Nick"}, {"url", "http://img/a.png"}});
}

Ref<OVPostLoginUserInfo> StartTest::putCommunityUser(std::int64_t uid, std::int64_t isMainGroup,
                                                     std::int64_t isfirstLogin) {
    auto user = New<OVPostLoginUserInfo>();
    user->uid = uid;
    user->sid = "sid-" + std::to_string(uid);
    user->isMainGroup = isMainGroup;
    user->isfirstLogin = isfirstLogin;
    OVPostApiData::sharedInstance()->setUserInfo(user);
    return user;
}

Ref<UIWindow> StartTest::makeMainWindow() {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    return window;
}

Ref<UIWindow> StartTest::launch(const Value& options) {
    auto window = makeMainWindow();
    EXPECT_TRUE(OVStartUtil::sharedInstance()->applicationDidFinishLaunchingWithOptions(options, window));
    return window;
}

void StartTest::writeUnreadChatMessages(std::int64_t uid, int unread, int read) {
    const auto folder = Sandbox::documents() / "orvyn_chat" / std::to_string(uid);
    std::filesystem::create_directories(folder);
    auto db = New<SqlDatabase>((folder / "orvynchat.sqlite").string());
    ASSERT_TRUE(db->open());
    ASSERT_TRUE(db->executeUpdate("CREATE TABLE IF NOT EXISTS message (id integer PRIMARY KEY AUTOINCREMENT, "
                                  "sessionId text, content text, isRead integer)"));
    for (int i = 0; i < unread + read; ++i) {
        ASSERT_TRUE(db->executeUpdate("INSERT INTO message (sessionId, content, isRead) VALUES (?, ?, ?)",
                                      {Value("7"), Value("hi"), Value(i < unread ? 0 : 1)}));
    }
    db->close();
    // As a sign-in would: the store opens the signed-in user's file.
    OVChatDatabaseUtil::instance()->openCurrentUserDB();
}

void StartTest::pump() { RunLoop::main().runDue(); }

}  // namespace starttest
