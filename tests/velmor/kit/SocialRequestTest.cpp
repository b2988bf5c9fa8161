// The social requests shown as the library's page: each request's address,
// parameters and title, the refused checks with their alerts, and a missing
// page reported as a failure.
#include <gtest/gtest.h>

#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "KitTestSupport.h"
#include "OpenApi/KWSendStoryDic.h"
#include "foundation/NSURL.h"
#include "storage/NSBundle.h"
#include "uikit/UIAlertView.h"

namespace velmorkittest {
namespace {

class SocialRequestTest : public KitSessionTest {
protected:
    void SetUp() override {
        KitSessionTest::SetUp();
        bundlePath = NSBundle::mainBundle()->bundlePath();
    }
    void TearDown() override {
        NSBundle::setMainBundlePath(bundlePath);
        KitSessionTest::TearDown();
    }
    // The query of the page the kit shows, decoded.
    std::map<std::string, std::string> pageParams() {
        const auto& kit = session->kwUiKit();
        if (!kit || !kit->webViewKit()) return {};
        const std::string url = kit->webViewKit()->requestUrl();
        const auto question = url.find('?');
        EXPECT_NE(question, std::string::npos);
        return VelmorOAuth::parseURLParams(url.substr(question + 1));
    }
    std::string pageAddress() {
        const std::string url = session->kwUiKit()->webViewKit()->requestUrl();
        return url.substr(0, url.find('?'));
    }
    std::string pageTitle() { return session->kwUiKit()->webViewKit()->webTitle(); }

    std::string bundlePath;
};

TEST_F(SocialRequestTest, NothingWithoutASession) {
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string("星陨杯"));
    EXPECT_FALSE(session->sendStory(story, Value::array()));
    EXPECT_FALSE(session->sendAppInvitationWithDescription(std::string("来玩"), std::nullopt, std::nullopt));
    EXPECT_FALSE(session->sendChallenge(std::string("F1"), std::string("pk"), std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(session->sendGiftRequest(std::nullopt, std::nullopt, std::nullopt, false, std::string("request"),
                                          std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(session->kwUiKit());
}

TEST_F(SocialRequestTest, TheStoryPageCarriesTheRecordAndTheFriends) {
    signIn();
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string("  星陨杯报名公告\n"));
    story->setParamSummary(std::string(" 赤焰赛区名额开放 "));
    story->setParamShareUrl(std::string("https://example.org/a?b=c&d"));
    story->setParamUserData(New<NSObject>());
    ASSERT_TRUE(session->sendStory(story, Value::array({"F1", 7, "F2"})));
    EXPECT_FALSE(story->objectForKey("userData"));
    EXPECT_EQ(pageAddress(), *VelmorOAuth::localPageURL());
    EXPECT_EQ(pageTitle(), "分享");
    const auto params = pageParams();
    const std::map<std::string, std::string> expected{
        {"act", "进入应用"},
        {"title", "星陨杯报名公告"},
        {"summary", "赤焰赛区名额开放"},
        {"shareurl", "https://example.org/a?b=c&d"},
        {"source", "4"},
        {"iface", "SendStory"},
        {"platform", "ioslq"},
        {"access_token", *session->accessToken()},
        {"keytype", "21"},
        {"openid", velmoropenapitest::kOpenId},
        {"oauth_consumer_key", velmoropenapitest::kAppId},
        {"receiver", "F1,F2"},
    };
    EXPECT_EQ(params, expected);
}

TEST_F(SocialRequestTest, ABlankStoryTitleIsRefusedWithAnAlert) {
    signIn();
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string(" \n "));
    EXPECT_FALSE(session->sendStory(story, Value::array()));
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("标题不能为空"));
    EXPECT_TRUE(driver.findByText("我知道啦"));
    EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->webViewKit());
}

TEST_F(SocialRequestTest, InvitationChallengeAndGiftPages) {
    signIn();
    const std::string token = *session->accessToken();
    const std::string encrypted = session->localEncrytedToken();
    struct Case {
        std::function<bool()> send;
        std::string title;
        std::map<std::string, std::string> extra;
    };
    const Case cases[] = {
        {[&] { return session->sendAppInvitationWithDescription(std::string(" 一起来 "), std::string("https://p/1.png"), std::nullopt); },
         "应用邀请",
         {{"iface", "AppInvitation"}, {"desc", "一起来"}, {"picurl", "https://p/1.png"}, {"source", ""}}},
        {[&] { return session->sendChallenge(std::string("F1"), std::string("pk"), std::nullopt, std::string("来战\n"), std::string("s")); },
         "发送挑战",
         {{"iface", "AppChallenge"}, {"receiver", "F1"}, {"type", "pk"}, {"img", ""}, {"msg", "来战"}, {"source", "s"}}},
        {[&] { return session->sendChallenge(std::string("F1"), std::string("brag"), std::nullopt, std::nullopt, std::nullopt); },
         "向TA炫耀",
         {{"iface", "AppChallenge"}, {"receiver", "F1"}, {"type", "brag"}, {"img", ""}, {"msg", ""}, {"source", ""}}},
        {[&] { return session->sendGiftRequest(std::nullopt, std::string("F3"), std::nullopt, true, std::string("request"),
                                               std::string("金币"), std::nullopt, std::nullopt, std::nullopt); },
         "请求礼物",
         {{"iface", "AppGiftRequest"}, {"receiver", ""}, {"type", "request"}, {"title", "金币"}, {"img", ""}, {"msg", ""},
          {"source", ""}, {"exclude", "F3"}, {"specified", ""}, {"only", "1"}}},
        {[&] { return session->sendGiftRequest(std::string("F2"), std::nullopt, std::nullopt, false, std::string("freegift"),
                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt); },
         "赠送礼物",
         {{"iface", "AppGiftRequest"}, {"receiver", "F2"}, {"type", "freegift"}, {"title", ""}, {"img", ""}, {"msg", ""},
          {"source", ""}, {"exclude", ""}, {"specified", ""}, {"only", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(c.send());
        EXPECT_EQ(pageTitle(), c.title);
        std::map<std::string, std::string> expected{{"platform", "ioslq"},
                                                    {"oauth_consumer_key", velmoropenapitest::kAppId},
                                                    {"openid", velmoropenapitest::kOpenId},
                                                    {"access_token", token},
                                                    {"encrytoken", encrypted}};
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(pageParams(), expected);
    }
}

TEST_F(SocialRequestTest, RefusedChecksShowTheirAlerts) {
    signIn();
    UITestDriver driver;
    EXPECT_FALSE(session->sendChallenge(std::string("F1"), std::string("PK"), std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(driver.findByText("挑战炫耀"));
    EXPECT_FALSE(session->sendChallenge(std::string(""), std::string("pk"), std::nullopt, std::nullopt, std::nullopt));
    EXPECT_FALSE(session->sendGiftRequest(std::string("F1"), std::nullopt, std::nullopt, false, std::string("gift"),
                                          std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(driver.findByText("请求/赠送礼物"));
    EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->webViewKit());
}

TEST_F(SocialRequestTest, AMissingPageIsAFailure) {
    signIn();
    const auto empty = testenv::sandboxRoot() / "empty-bundle";
    std::filesystem::create_directories(empty);
    NSBundle::setMainBundlePath(empty.string());
    EXPECT_FALSE(VelmorOAuth::localPageURL());
    EXPECT_FALSE(session->sendAppInvitationWithDescription(std::string("来"), std::nullopt, std::nullopt));
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string("标题"));
    EXPECT_FALSE(session->sendStory(story, Value::array()));
    EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->webViewKit());
}

}  // namespace
}  // namespace velmorkittest
