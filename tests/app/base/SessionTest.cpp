// The session store, the environment table and the digest helpers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "6_util/NSBundle+VersionString.h"
#include "6_util/NSString+Common.h"
#include "6_util/OVStrUtil.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"

namespace {

// The account queries read the stored sign-in dictionary: the token is its "openid", and the name
// and picture address come from "nickname" and "url". While signed out the token is an empty
// string.
TEST(SessionTest, SignInDictionaryPersistsAndAnswersAccountQueries) {
    auto session = OVSession::sharedInstance();
    EXPECT_FALSE(session->isLogin());
    EXPECT_EQ(session->selfToken(), "");
    session->setLoginSuccessBackDicInfo(Value{{"openid", "o1"}, {"nickname", "N"}, {"url", "http://a"}});
    // Dropping the state in memory forces the queries below to load the dictionary from the
    // defaults, which proves that the setter wrote it there.
    session->resetForTesting();  // as after a restart: read back from the defaults
    EXPECT_TRUE(session->isLogin());
    EXPECT_EQ(session->selfToken(), "o1");
    EXPECT_EQ(session->nickName(), "N");
    EXPECT_EQ(session->profileUrl(), "http://a");
}

// Only a non-empty openid makes a login. A missing one and an empty one are treated alike,
// whatever else the dictionary holds.
TEST(SessionTest, EmptyOpenIdCountsAsSignedOut) {
    auto session = OVSession::sharedInstance();
    session->setLoginSuccessBackDicInfo(Value{{"openid", ""}, {"nickname", "N"}});
    EXPECT_FALSE(session->isLogin());
    session->setLoginSuccessBackDicInfo(Value{{"nickname", "N"}});
    EXPECT_FALSE(session->isLogin());
}

TEST(SessionTest, LogoutRemovesTheDictionaryAndPosts) {
    auto session = OVSession::sharedInstance();
    session->setLoginSuccessBackDicInfo(Value{{"openid", "o1"}});
    int posted = 0;
    NSNotificationCenter::defaultCenter().addObserver(this, OrvynLogoutNotificationName,
                                                      [&](const NSNotification& n) {
                                                          ++posted;
                                                          // The notification carries no object, so observers
                                                          // must ask the session itself for its state.
                                                          EXPECT_FALSE(n.object());
                                                      });
    session->logout();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(session->isLogin());
    // The stored copy has to go as well, or the next start would read it back and be signed in
    // again.
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->dataForKey("kLoginSuccessBackInfo"));
}

TEST(SessionTest, DailySignInIsPerUserAndPerDay) {
    auto session = OVSession::sharedInstance();
    std::optional<std::int64_t> uid = 7;
    // The lambda refers to `uid`, so assigning to it below switches the community user, and
    // resetting it signs that user out.
    OVSession::setPostUserProvider([&]() -> std::optional<OVSession::PostUser> {
        if (!uid) return std::nullopt;
        OVSession::PostUser user;
        user.uid = *uid;
        return user;
    });
    EXPECT_TRUE(session->isPostLogin());
    EXPECT_FALSE(session->userHasSignToday());
    session->setTodayAlreadySign();
    EXPECT_TRUE(session->userHasSignToday());
    // The mark is stored under the uid and "-sign_key", so user 8 does not see that user 7 has
    // signed.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->stringForKey("7-sign_key"));
    uid = 8;
    EXPECT_FALSE(session->userHasSignToday());
    // Back to user 7, who did sign, so that the next answer can only come from the change of day.
    uid = 7;
    // Moves the clock 86400 seconds on, which lands on the next day whatever the starting hour.
    // The stored mark is still there but no longer counts as today's.
    RunLoop::main().advance(24 * 3600);
    EXPECT_FALSE(session->userHasSignToday());
    uid.reset();
    EXPECT_FALSE(session->isPostLogin());
    session->setTodayAlreadySign();
    // With nobody signed in the mark is still written, under uid 0.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->stringForKey("0-sign_key"));
}

// Before any setEnvType() call the values do not come from one column: the post address is taken
// from type 3, the chat host, plain esports address and position salt from type 0. Choosing a type
// explicitly, even 0 or 3, therefore changes some of them.
TEST(AppConstantTest, DefaultsMixProductionAndTestColumns) {
    auto& settings = DeploymentSettings::shared();
    EXPECT_EQ(kPostApiUrl(), settings.string(3, "kPostApiUrl"));
    EXPECT_EQ(kChatServerHost(), settings.string(0, "kChatServerHost"));
    EXPECT_EQ(kEsportPlainApiUrl(), settings.string(0, "kEsportPlainApiUrl"));
    EXPECT_EQ(kPositionSignSalt(), settings.string(0, "kPositionSignSalt"));
    EXPECT_EQ(kPostSignSalt().size(), 32u);
    EXPECT_NE(kPostApiUrl().find("/agorix.php/api"), std::string::npos);
}

TEST(AppConstantTest, SetEnvTypeSwitchesAndIgnoresUnknownTypes) {
    auto& env = OVAppConstant::sharedInstance();
    env.setEnvType(0);
    // The salt's length tells the columns apart without spelling out the value: 34 characters for
    // type 0, 32 for type 3.
    EXPECT_EQ(kPostSignSalt().size(), 34u);
    EXPECT_NE(kPostApiUrl().find("/api/webroot/agorix.php/api"), std::string::npos);
    // Types outside 0 to 3 are ignored and the last valid one stays, so the length is still 34, as
    // for type 0.
    env.setEnvType(5);
    env.setEnvType(-1);
    EXPECT_EQ(kPostSignSalt().size(), 34u);
    env.setEnvType(3);
    EXPECT_EQ(kPostSignSalt().size(), 32u);
    EXPECT_EQ(kPositionSignSalt(), DeploymentSettings::shared().string(3, "kPositionSignSalt"));
    env.setEnvType(2);
    EXPECT_EQ(kPushAppId(), DeploymentSettings::shared().string(2, "kPushAppId"));
    EXPECT_NE(kPushAppId(), DeploymentSettings::shared().string(3, "kPushAppId"));
    // Types 2 and 3 share this address; the push app id above is one of the few values in which
    // they differ.
    EXPECT_EQ(kPostApiUrl(), DeploymentSettings::shared().string(3, "kPostApiUrl"));
    EXPECT_STREQ(kPushAliasTag, "Orvyn");
    EXPECT_EQ(kMessageAckSalt().size(), 24u);
}

// The forms the table's values must keep in each environment (the values
// themselves are deployment settings).
TEST(AppConstantTest, ValuesKeepTheirFormsPerEnvironment) {
    auto& env = OVAppConstant::sharedInstance();
    // An empty string would pass this check and the next one, so the lengths are tested
    // separately.
    auto hex = [](const std::string& s) { return s.find_first_not_of("0123456789abcdef") == std::string::npos; };
    auto alnum = [](const std::string& s) {
        return s.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
               std::string::npos;
    };
    auto hostOf = [](const std::string& url) {
        const auto start = url.find("://") + 3;
        const auto end = url.find_first_of(":/", start);
        return url.substr(start, end - start);
    };
    // Keeps the values of all four types, because the comparisons between types can only be made
    // once the loop has visited each one.
    std::map<std::string, std::string> byType[4];
    const char* names[] = {"kPostApiUrl", "kPostSignSalt", "kEsportApiUrl", "kEsportWebHost", "kEsportPlainApiUrl",
                           "kChatServerHost", "kUploadBaseUrl", "kCurrencyIntroUrl", "kCurrencyStoreUrl",
                           "kMemberWebUrl", "kOfficialDomain", "kCookieDomain", "kWebAuthKeyId", "kWebAuthSecret",
                           "kPositionSignSalt", "kPushAppId", "kPushAppKey", "kPushAppSecret"};
    for (int type = 0; type < 4; ++type) {
        // Must come before any value is read: value() and the named getters answer for the type
        // that is set at that moment.
        env.setEnvType(type);
        for (const char* name : names) byType[type][name] = env.value(name);
        const bool test = type < 2;
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // address begins with this prefix.
        EXPECT_EQ(kEsportApiUrl().rfind(test ? "http://" : "https://", 0), 0u) << type;
        EXPECT_TRUE(str::hasSuffix(kEsportApiUrl(), "/api/graphql")) << type;
        // The host values are stored separately from the addresses, so changing one means changing
        // the other. The port is not part of the host: type 0 uses port 3000 in its address, but
        // not here.
        EXPECT_EQ(kEsportWebHost(), hostOf(kEsportApiUrl())) << type;
        EXPECT_EQ(kEsportPlainApiUrl().rfind("http://", 0), 0u) << type;
        EXPECT_TRUE(str::hasSuffix(kEsportPlainApiUrl(), ":8080/api/graphql")) << type;
        EXPECT_EQ(kChatServerHost(), hostOf(kEsportPlainApiUrl())) << type;
        EXPECT_TRUE(str::hasSuffix(kUploadBaseUrl(), "/")) << type;
        EXPECT_TRUE(str::hasSuffix(kCurrencyIntroUrl(), "/money/intro")) << type;
        EXPECT_TRUE(str::hasSuffix(kCurrencyStoreUrl(), "/money/store.html")) << type;
        EXPECT_TRUE(str::hasSuffix(kMemberWebUrl(), "/member")) << type;
        EXPECT_EQ(kWebAuthKeyId().size(), test ? 4u : 32u) << type;
        EXPECT_EQ(kWebAuthSecret().size(), test ? 5u : 27u) << type;
        EXPECT_EQ(kPositionSignSalt().size(), test ? 3u : 32u) << type;
        if (!test) {
            EXPECT_TRUE(hex(kWebAuthKeyId()) && hex(kWebAuthSecret()) && hex(kPositionSignSalt())) << type;
        }
        for (const auto& credential : {kPushAppId(), kPushAppKey(), kPushAppSecret()}) {
            EXPECT_EQ(credential.size(), 22u) << type;
            EXPECT_TRUE(alnum(credential)) << type;
        }
    }
    EXPECT_TRUE(str::hasSuffix(byType[0]["kEsportApiUrl"], ":3000/api/graphql"));
    // Types 0 and 1 differ only in the four esports values, 2 and 3 only in the push credentials.
    const std::set<std::string> esports{"kEsportApiUrl", "kEsportWebHost", "kEsportPlainApiUrl", "kChatServerHost"};
    const std::set<std::string> push{"kPushAppId", "kPushAppKey", "kPushAppSecret"};
    for (const char* name : names) {
        if (!esports.count(name)) {
            EXPECT_EQ(byType[0][name], byType[1][name]) << name;
        }
        if (!push.count(name)) {
            EXPECT_EQ(byType[2][name], byType[3][name]) << name;
        }
        // Type 2 has the same push credentials as type 0, and the first check above makes type 1
        // equal to type 0. So types 0, 1 and 2 share one set and type 3 alone has its own.
        if (push.count(name)) {
            EXPECT_EQ(byType[2][name], byType[0][name]) << name;
            EXPECT_NE(byType[3][name], byType[2][name]) << name;
        }
    }
}

TEST(UtilTest, Md5AndVersion) {
    // The published MD5 test value for "abc", in lower-case hex.
    EXPECT_EQ(OVStrUtil::md5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Both helpers must hash the same bytes, which text outside ASCII would show if one of them
    // converted it.
    EXPECT_EQ(NSString_Common::md5Str("中文"), OVStrUtil::md5Str("中文"));
    // Empty input still has a digest of 32 hex digits; it does not come back as an empty string.
    EXPECT_EQ(OVStrUtil::md5Str("").size(), 32u);
    const std::string version = NSBundle_VersionString::shortVersionString(NSBundle::mainBundle());
    EXPECT_EQ(version, NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
    // A null bundle is allowed and gives an empty version.
    EXPECT_EQ(NSBundle_VersionString::shortVersionString(nullptr), "");
}

}  // namespace
