// The session store, the environment table and the digest helpers.
#include <gtest/gtest.h>

#include "6_util/NSBundle+VersionString.h"
#include "6_util/NSString+Common.h"
#include "6_util/OVStrUtil.h"
#include "core/NSNotificationCenter.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSBundle.h"
#include "storage/NSUserDefaults.h"

namespace {

TEST(SessionTest, SignInDictionaryPersistsAndAnswersAccountQueries) {
    auto session = OVSession::sharedInstance();
    EXPECT_FALSE(session->isLogin());
    EXPECT_EQ(session->selfToken(), "");
    session->setLoginSuccessBackDicInfo(Value{{"openid", "o1"}, {"nickname", "N"}, {"url", "http://a"}});
    session->resetForTesting();  // as after a restart: read back from the defaults
    EXPECT_TRUE(session->isLogin());
    EXPECT_EQ(session->selfToken(), "o1");
    EXPECT_EQ(session->nickName(), "N");
    EXPECT_EQ(session->profileUrl(), "http://a");
}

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
                                                          EXPECT_FALSE(n.object());
                                                      });
    session->logout();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(session->isLogin());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->dataForKey("kLoginSuccessBackInfo"));
}

TEST(SessionTest, DailySignInIsPerUserAndPerDay) {
    auto session = OVSession::sharedInstance();
    std::optional<std::int64_t> uid = 7;
    OVSession::setPostUserIdProvider([&] { return uid; });
    EXPECT_TRUE(session->isPostLogin());
    EXPECT_FALSE(session->userHasSignToday());
    session->setTodayAlreadySign();
    EXPECT_TRUE(session->userHasSignToday());
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->stringForKey("7-sign_key"));
    uid = 8;
    EXPECT_FALSE(session->userHasSignToday());
    uid = 7;
    RunLoop::main().advance(24 * 3600);
    EXPECT_FALSE(session->userHasSignToday());
    uid.reset();
    EXPECT_FALSE(session->isPostLogin());
    session->setTodayAlreadySign();
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->stringForKey("0-sign_key"));
}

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
    EXPECT_EQ(kPostSignSalt().size(), 34u);
    EXPECT_NE(kPostApiUrl().find("/api/webroot/agorix.php/api"), std::string::npos);
    env.setEnvType(5);
    env.setEnvType(-1);
    EXPECT_EQ(kPostSignSalt().size(), 34u);
    env.setEnvType(3);
    EXPECT_EQ(kPostSignSalt().size(), 32u);
    EXPECT_EQ(kPositionSignSalt(), DeploymentSettings::shared().string(3, "kPositionSignSalt"));
    env.setEnvType(2);
    EXPECT_EQ(kPushAppId(), DeploymentSettings::shared().string(2, "kPushAppId"));
    EXPECT_NE(kPushAppId(), DeploymentSettings::shared().string(3, "kPushAppId"));
    EXPECT_EQ(kPostApiUrl(), DeploymentSettings::shared().string(3, "kPostApiUrl"));
    EXPECT_STREQ(kPushAliasTag, "Orvyn");
    EXPECT_EQ(kMessageAckSalt().size(), 24u);
}

TEST(UtilTest, Md5AndVersion) {
    EXPECT_EQ(OVStrUtil::md5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NSString_Common::md5Str("中文"), OVStrUtil::md5Str("中文"));
    EXPECT_EQ(OVStrUtil::md5Str("").size(), 32u);
    const std::string version = NSBundle_VersionString::shortVersionString(NSBundle::mainBundle());
    EXPECT_EQ(version, NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
    EXPECT_EQ(NSBundle_VersionString::shortVersionString(nullptr), "");
}

}  // namespace
