// Device, network and user helpers.
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSAStore.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/NSTimeZone.h"
#include "network/Reachability.h"
#include "network/TelephonyNetworkInfo.h"
#include "network/keychain/KeychainStore.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"

using analyticstest::AnalyticsTest;

// Checks what PXOQSAHelper reports about the user, the device and the network, plus its small
// tools. The tests change the faked device state (screen, system version, radio, reachability) or
// seed a user row straight into the database file, then ask the helper. The environment and the
// user are held by singletons, so a test that changes their sources resets the helper before
// asking again. The network type needs no reset.
class AnalyticsHelper : public AnalyticsTest {
protected:
    // A user row as an earlier run left it.
    void seedUser(std::int32_t type, const std::string& appVer, std::uint32_t tagTime) {
        // The table is created if missing, so seeding works before the store has opened the file.
        // Deleting first leaves exactly one user row.
        runSql("create table if not exists user(uid TEXT, user_type INTEGER, app_ver TEXT, ts INTEGER, PRIMARY KEY(uid));"
               "delete from user; insert into user values('seed-uid', " + std::to_string(type) + ", '" + appVer +
               "', " + std::to_string(tagTime) + ");");
    }
};

TEST_F(AnalyticsHelper, UserTypeFollowsTheDayAndTheAppVersion) {
    // Days are counted in local time, so the zone is fixed. At 08:00, an hour back is still today
    // and 86400 seconds back is yesterday.
    NSTimeZone::setDefaultTimeZone("Asia/Shanghai");
    const auto now = static_cast<std::uint32_t>(RunLoop::main().now());  // 08:00 local
    const std::string version = PXOQSAHelper::getInstance().getEnv().app_version;
    struct Case {
        const char* name;
        std::int32_t type;
        std::string appVer;
        std::uint32_t tagTime;
        std::int32_t expected;
        bool saved;
    };
    // A new day gives type 1, a new app version 2, and both together 3. 365 days back lands on the
    // same calendar day of the year before, and that case expects no change and no save.
    const Case cases[] = {
        {"earlier today", 0, version, now - 3600, 0, false},
        {"yesterday", 0, version, now - 86400, 1, true},
        {"same day a year ago", 0, version, now - 365 * 86400, 0, false},
        {"app update today", 0, "0.9", now - 60, 2, true},
        {"app update on a new day", 0, "0.9", now - 86400, 3, true},
        {"a later day after an update", 3, version, now - 86400, 1, true},
    };
    for (const auto& c : cases) {
        // Both singletons are reset before the row is seeded, so that getUser() reads this case's
        // row and not what the previous case left in memory.
        PXOQSAStore::getInstance().resetForTesting();
        PXOQSAHelper::getInstance().resetForTesting();
        seedUser(c.type, c.appVer, c.tagTime);
        const auto user = PXOQSAHelper::getInstance().getUser();
        ASSERT_TRUE(user) << c.name;
        EXPECT_EQ(user->userType, c.expected) << c.name;
        // The changed user is written by queued work, which must finish before the row is read
        // back.
        drain();
        const PXOQSAUser stored = PXOQSAStore::getInstance().loadUser();
        EXPECT_EQ(stored.userType, c.expected) << c.name;
        // Each seeded time lies before now, so a stored time equal to now proves that the row was
        // written again.
        EXPECT_EQ(stored.tagTime == now, c.saved) << c.name;
        EXPECT_EQ(stored.appVer, version) << c.name;
    }
}

TEST_F(AnalyticsHelper, EnvironmentDescribesTheDevice) {
    // The bounds are in points: 320x568 is expected as 640x1136 pixels, two to a point.
    UIScreen::mainScreen()->setBounds({0, 0, 320, 568});
    UIDevice::currentDevice()->setSystemVersion("5.1");
    // The environment has to be built again after the screen and the system version were changed.
    PXOQSAHelper::getInstance().resetForTesting();
    const PXOQSAEnv& env = PXOQSAHelper::getInstance().getEnv();
    EXPECT_EQ(env.resolution, "640x1136");
    EXPECT_FALSE(env.ifv) << "no vendor id before system 6";
    EXPECT_EQ(env.sdk_version, "1.6.2");
    EXPECT_EQ(env.mccmnc, "46007");
    EXPECT_EQ(env.devicename, "iPhone8,1");
    EXPECT_EQ(env.deviceid, KeychainStore::shared().sharedDeviceIdentifier());
    EXPECT_EQ(env.deviceid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(env.deviceid.size(), 40u);
    EXPECT_FALSE(env.app_version.empty());
}

TEST_F(AnalyticsHelper, NetworkTypeFollowsReachabilityAndTheRadio) {
    using T = TelephonyNetworkInfo;
    struct Case {
        NetworkStatus status;
        const char* system;
        const char* radio;
        const char* type;
    };
    // Reachability decides first: on WiFi or without a connection the LTE radio is ignored. On a
    // mobile network the radio is consulted in the rows from system 7.0 on, where an empty radio
    // name gives an empty type. System 6.1 gives the general "CellNetwork" even with LTE set.
    const Case cases[] = {
        {NetworkStatus::ReachableViaWiFi, "9.3", T::kRadioLTE, "WIFI"},
        {NetworkStatus::NotReachable, "9.3", T::kRadioLTE, ""},
        {NetworkStatus::ReachableViaWWAN, "9.3", T::kRadioLTE, "4G"},
        {NetworkStatus::ReachableViaWWAN, "9.3", T::kRadioEHRPD, "4G"},
        {NetworkStatus::ReachableViaWWAN, "8.0", T::kRadioHSDPA, "3G"},
        {NetworkStatus::ReachableViaWWAN, "7.0", T::kRadioCDMAEVDORevB, "3G"},
        {NetworkStatus::ReachableViaWWAN, "7.1", T::kRadioEdge, "2G"},
        {NetworkStatus::ReachableViaWWAN, "9.3", "", ""},
        {NetworkStatus::ReachableViaWWAN, "6.1", T::kRadioLTE, "CellNetwork"},
    };
    for (const auto& c : cases) {
        Reachability::shared()->setStatus(c.status);
        UIDevice::currentDevice()->setSystemVersion(c.system);
        T::shared().setCurrentRadioAccessTechnology(c.radio);
        EXPECT_EQ(PXOQSAHelper::getNetworkType(), c.type) << c.system << " " << c.radio;
    }
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
    EXPECT_TRUE(PXOQSAHelper::isWiFiAvailable());
}

TEST_F(AnalyticsHelper, SmallToolsKeepTheirRules) {
    EXPECT_EQ(PXOQSAHelper::md5encrypt("a"), "0cc175b9c0f1b6a831c399e269772661");
    // Empty text gives no digest at all, although MD5 defines one for it.
    EXPECT_FALSE(PXOQSAHelper::md5encrypt(""));
    EXPECT_EQ(PXOQSAHelper::getMacAddress(), "");
    // Index 0 counts as a failed set and leaves a warning in the log; 12 is then accepted.
    PXOQSAHelper::setCurrentIndex(0);
    EXPECT_EQ(PXOQSAHelper::currentIndex(), 0u);
    EXPECT_TRUE(logged("Warning:set idx failed!"));
    PXOQSAHelper::setCurrentIndex(12);
    EXPECT_EQ(PXOQSAHelper::currentIndex(), 12u);
    EXPECT_EQ(PXOQSAHelper::getInstance().getJson(Value::parse(R"({"a":[1,"b"]})")), R"({"a":[1,"b"]})");
    // The bytes ff fe are not valid UTF-8, so the value cannot be written as JSON. The result is
    // empty text and a log line, not an exception.
    EXPECT_EQ(PXOQSAHelper::getInstance().getJson(Value(std::string("\xff\xfe"))), "");
    EXPECT_TRUE(logged("json error"));
    PXOQSAHelper::getInstance().setQSAEnableFlag(false);
    EXPECT_FALSE(PXOQSAHelper::getInstance().checkQSAEnable());
    EXPECT_TRUE(logged("QSA is not enabled , because of the online config"));
}
