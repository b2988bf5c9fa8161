// The social requests shown as the library's page: each request's address,
// parameters and title, the refused checks with their alerts, and a missing
// page reported as a failure.
#include <gtest/gtest.h>

#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "KitTestSupport.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/KWSendStoryDic.h"
#include "OpenApi/OpenApi.h"
#include "core/RunLoop.h"
#include "device/apps/DeviceApps.h"
#include "device/apps/OtherApp.h"
#include "uikit/UIPasteboard.h"
#include "foundation/NSURL.h"
#include "network/http/NSURLRequest.h"
#include "storage/NSBundle.h"
#include "uikit/UIAlertView.h"

namespace velmorkittest {
namespace {

// Sends stories, invitations, challenges and gift requests through a session and checks where each
// one ends up. Usually that is the library's web page, whose address, query and title are read
// back from the session's kit; with a new enough social-space app installed it is a command to
// that app, with its data on the pasteboard. Replies come back as navigations inside the page and
// are followed through to the delegate. Tests call signIn first unless they check the signed-out
// case, and the installed apps, the pasteboard, OpenApi and the bundle path are process-wide, so
// the fixture restores them around each test.
class SocialRequestTest : public KitSessionTest {
protected:
    void SetUp() override {
        // Cleared before the base class builds the session, so the session starts with no
        // installed app or pasteboard content from an earlier test.
        DeviceApps::resetForTesting();
        UIPasteboard::resetForTesting();
        OpenApi::resetForTesting();
        KitSessionTest::SetUp();
        // Kept because a test may point the main bundle at an empty directory; TearDown puts this
        // path back for the tests that follow.
        bundlePath = NSBundle::mainBundle()->bundlePath();
    }
    void TearDown() override {
        NSBundle::setMainBundlePath(bundlePath);
        // The fixture's hold on the session goes before the device, pasteboard and OpenApi state
        // it works with is reset.
        session = nullptr;
        DeviceApps::resetForTesting();
        UIPasteboard::resetForTesting();
        OpenApi::resetForTesting();
        KitSessionTest::TearDown();
    }
    // The social-space app at a level: 3 (no commands yet) or 5.
    void installSocialSpace(int level) {
        // The level follows from the schemes the app answers to: these three give 3, and the V2
        // scheme added below gives 5.
        std::vector<std::string> schemes{"mlumio", "mlumioopensdk", "mlumioopensdkapi"};
        if (level >= 5) schemes.push_back("mlumioopensdkapiV2");
        // This local app hides the fixture's window of the same name. Its handler captures the
        // fixture, which is sound because TearDown resets the installed apps while the fixture
        // still exists.
        auto app = New<OtherApp>("com.velmor.lumio", schemes,
                                 [this](const NSURL& url, const std::string&) { opened.push_back(url.absoluteString()); });
        DeviceApps::shared().install(app);
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(OpenApi::lumioVersion(), level);
    }
    // Addresses the fake app was asked to open, in order.
    std::vector<std::string> opened;
    // The query of the page the kit shows, decoded.
    std::map<std::string, std::string> pageParams() {
        // Without a kit or a page the result is an empty map, so a comparison with expected
        // parameters fails instead of crashing.
        const auto& kit = session->kwUiKit();
        if (!kit || !kit->webViewKit()) return {};
        const std::string url = kit->webViewKit()->requestUrl();
        const auto question = url.find('?');
        // ASSERT can't be used in a function that returns a value. If the mark is missing, npos +
        // 1 wraps to 0 and the whole address is parsed, after the failure has been recorded.
        EXPECT_NE(question, std::string::npos);
        return VelmorOAuth::parseURLParams(url.substr(question + 1));
    }
    std::string pageAddress() {
        // Unlike pageParams this doesn't check for a kit or page, so call it only after a send
        // that succeeded; the same holds for pageTitle.
        const std::string url = session->kwUiKit()->webViewKit()->requestUrl();
        return url.substr(0, url.find('?'));
    }
    std::string pageTitle() { return session->kwUiKit()->webViewKit()->webTitle(); }

    std::string bundlePath;
};

// A session object exists but signIn was not called, so each send returns false before it even
// creates the kit.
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
    // The link carries its own ?, = and &, so it comes back whole only if it was escaped when put
    // into the page's query.
    story->setParamShareUrl(std::string("https://example.org/a?b=c&d"));
    // An object that is not text can't travel in a query; sendStory takes it out of the caller's
    // own record, as the check after the send shows.
    story->setParamUserData(New<NSObject>());
    // The number 7 is no friend id in text form and is skipped, which leaves the receiver as
    // "F1,F2".
    ASSERT_TRUE(session->sendStory(story, Value::array({"F1", 7, "F2"})));
    EXPECT_FALSE(story->objectForKey("userData"));
    EXPECT_EQ(pageAddress(), *VelmorOAuth::localPageURL());
    EXPECT_EQ(pageTitle(), "分享");
    const auto params = pageParams();
    // The whole map is compared, so a parameter too many fails as well as a missing one. Title and
    // summary arrive trimmed, and act is filled in although the record never set it.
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

// Takes the share pages' replies.
struct SocialReplyHeard : KitHeard {
    // These two answers tell the session which callbacks the delegate takes: a story reply goes to
    // its own callback, while the invitation's reply arrives at the general one with the request's
    // name as message.
    bool respondsToResponseDidReceived() const override { return true; }
    bool respondsToSendStoryResponse() const override { return true; }
    void sendStoryResponse(const Ref<APIResponse>& r) override { note("story", r); }
    void responseDidReceived(const Ref<APIResponse>& r, const std::string& message) override {
        note("reply " + message, r);
    }
};

TEST_F(SocialRequestTest, ThePagesReplyClosesItAndReachesTheDelegate) {
    auto replies = New<SocialReplyHeard>();
    // The session holds its delegate weakly, so the local variable is what keeps it alive through
    // the test.
    session->setSessionDelegate(Weak<VelmorSessionDelegate>(replies));
    signIn();
    struct Case {
        // Stored as a function so that each request is sent in its own turn of the loop, after the
        // previous page has closed.
        std::function<bool()> send;
        std::string reply;
        std::string event;
        std::int32_t retCode;
        std::int32_t detail;
    };
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string("星陨杯"));
    // The reply's host names the request and its path the outcome: cancel becomes retCode 1 with
    // detail 2, success becomes 0 and 0. In the query, b has no value and is left out, so only a=1
    // reaches jsonResponse.
    const Case cases[] = {
        {[&] { return session->sendStory(story, Value::array()); },
         "velmor1105230467://SendStory/cancel?a=1&b", "story", 1, 2},
        {[&] { return session->sendAppInvitationWithDescription(std::string("来玩"), std::nullopt, std::nullopt); },
         "velmor1105230467://AppInvitation/success?a=1&b", "reply AppInvitation", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // signIn and the previous case also leave events behind; clearing them lets the checks
        // below expect exactly one.
        replies->events.clear();
        replies->responses.clear();
        ASSERT_TRUE(c.send());
        // Own references to the kit and the web view, because both are still examined after the
        // reply has started closing the page.
        const auto kit = session->kwUiKit()->webViewKit();
        ASSERT_TRUE(kit && kit->window());
        const auto web = kit->webViewController()->webview();
        ASSERT_TRUE(testenv::settle()) << "the page is up before it replies";
        // An ordinary page still loads.
        EXPECT_EQ(session->webViewKitShouldStartLoadWithRequest(*kit, NSURLRequest("https://example.org/next"),
                                                                UIWebViewNavigationType::LinkClicked),
                  std::optional<bool>(true));
        EXPECT_TRUE(replies->events.empty());
        EXPECT_FALSE(kit->isClosing());

        // The reply takes the same road as a real one: the web view asks before loading, and the
        // session recognises the address, starts closing, tells the delegate and refuses the load.
        web->loadRequest(NSURLRequest(c.reply));
        EXPECT_TRUE(kit->isClosing()) << "the page closes before the reply is told";
        ASSERT_EQ(replies->events, std::vector<std::string>{c.event});
        EXPECT_EQ(replies->responses[0]->retCode, c.retCode);
        EXPECT_EQ(replies->responses[0]->detailRetCode, c.detail);
        EXPECT_EQ(replies->responses[0]->jsonResponse, (Value{{"a", "1"}}));
        EXPECT_FALSE(web->request() && web->request()->URLString() == c.reply) << "the reply is not loaded";
        // The window outlives the reply while the closing animation runs, and is gone once the
        // clock has moved on by half a second.
        RunLoop::main().advance(0.5);
        EXPECT_FALSE(kit->window());
    }
}

TEST_F(SocialRequestTest, AReplyFromAPageOffThePlatformEndsNothing) {
    auto replies = New<SocialReplyHeard>();
    session->setSessionDelegate(Weak<VelmorSessionDelegate>(replies));
    signIn();
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string("星陨杯"));
    ASSERT_TRUE(session->sendStory(story, Value::array()));
    const auto kit = session->kwUiKit()->webViewKit();
    ASSERT_TRUE(kit && kit->window());
    // The web view is the kit's own, so only the page inside it changes: the script asks for a
    // reply of the accepted form, but from a document whose base address is foreign.example.
    const auto web = kit->webViewController()->webview();
    // A page linked off the platform's page forges the success.
    web->loadHTMLString("<html><body><script>location.replace('velmor1105230467://SendStory/success?a=1');"
                        "</script></body></html>",
                        "https://foreign.example/forge");
    // The script's navigation follows the load of the page, so a second round is waited out before
    // silence is taken as the result.
    ASSERT_TRUE(testenv::settle());
    ASSERT_TRUE(testenv::settle());
    EXPECT_TRUE(replies->events.empty());
    EXPECT_FALSE(kit->isClosing()) << "the page stays for the person to close";
    EXPECT_TRUE(kit->window());
}

TEST_F(SocialRequestTest, ABlankStoryTitleIsRefusedWithAnAlert) {
    signIn();
    auto story = KWSendStoryDic::dictionary();
    // Spaces and a line break only: the title is trimmed before the check, so this counts as
    // empty.
    story->setParamTitle(std::string(" \n "));
    EXPECT_FALSE(session->sendStory(story, Value::array()));
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("标题不能为空"));
    EXPECT_TRUE(driver.findByText("我知道啦"));
    // Passes whether the kit was never made or exists without a page; what matters is that no page
    // opened.
    EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->webViewKit());
}

TEST_F(SocialRequestTest, InvitationChallengeAndGiftPages) {
    signIn();
    const std::string token = *session->accessToken();
    // These pages carry the encrypted token beside the plain one; the story page's parameters have
    // no such entry.
    const std::string encrypted = session->localEncrytedToken();
    struct Case {
        std::function<bool()> send;
        std::string title;
        // Only what differs from request to request; the loop adds the parameters common to all
        // five.
        std::map<std::string, std::string> extra;
    };
    // Values left out by the caller appear as empty strings, not as absent keys, and texts are
    // trimmed. The flag becomes "1" or "0", and the title depends on the type: pk and brag, or
    // request and freegift, share one iface but not one title.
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
    // No page is closed between the cases, so each send must replace what the kit shows before the
    // title and query are read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(c.send());
        EXPECT_EQ(pageTitle(), c.title);
        std::map<std::string, std::string> expected{{"platform", "ioslq"},
                                                    {"oauth_consumer_key", velmoropenapitest::kAppId},
                                                    {"openid", velmoropenapitest::kOpenId},
                                                    {"access_token", token},
                                                    {"encrytoken", encrypted}};
        // insert doesn't replace existing keys, so a case can add to the common parameters but not
        // override them.
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(pageParams(), expected);
    }
}

TEST_F(SocialRequestTest, FromLevelFourTheSocialSpaceAppTakesTheCommand) {
    signIn();
    OpenApi::registerApp(velmoropenapitest::kAppId);
    installSocialSpace(3);
    ASSERT_TRUE(session->sendChallenge(std::string("F1"), std::string("brag"), std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(pageTitle(), "向TA炫耀") << "level 3: the page";
    // Closed at once, without the animation, so no page from the level 3 part is still up when the
    // commands are tested.
    session->kwUiKit()->webViewKit()->doCloseWithNotAnimation();

    // The level 3 app is removed first, so the level found next comes from the new app alone.
    DeviceApps::resetForTesting();
    installSocialSpace(5);
    struct Case {
        std::function<bool()> send;
        std::string command;
        Value extra;
    };
    // The command uses other keys than the page: type becomes a numeric typeid ("brag" is 52,
    // "freegift" is 1), img becomes picurl, msg becomes sendmsg and source becomes app_custom.
    // Trimming and empty strings work as on the page.
    const Case cases[] = {
        {[&] { return session->sendChallenge(std::string("F1"), std::string("brag"), std::string("https://p/2.png"), std::string(" 看我 "), std::string("s")); },
         "AppChallenge",
         Value{{"receiver", "F1"}, {"typeid", "52"}, {"picurl", "https://p/2.png"}, {"sendmsg", "看我"}, {"app_custom", "s"}}},
        {[&] { return session->sendAppInvitationWithDescription(std::string("一起来"), std::nullopt, std::nullopt); },
         "AppInvitation",
         Value{{"desc", "一起来"}, {"picurl", ""}, {"app_custom", ""}}},
        {[&] { return session->sendGiftRequest(std::nullopt, std::nullopt, std::string("F4"), true, std::string("freegift"),
                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt); },
         "AppGiftRequest",
         Value{{"receiver", ""}, {"typeid", "1"}, {"title", ""}, {"picurl", ""}, {"sendmsg", ""}, {"app_custom", ""},
               {"exclude", ""}, {"specified", "F4"}, {"only", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        opened.clear();
        ASSERT_TRUE(c.send());
        // The app is opened from the run loop and not inside the send, so due work is run for
        // several rounds before looking.
        for (int i = 0; i < 4; ++i) RunLoop::main().runDue();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_NE(opened[0].find("/" + c.command + "?"), std::string::npos) << opened[0];
        // The address only names the command; its data is read from the general pasteboard, under
        // the key OpenApi gives.
        const auto sent = OpenApi::getDictionaryFromGeneralPasteBoard(OpenApi::getGeneralPastboardNameKey());
        ASSERT_TRUE(sent);
        Value expected{{"appid", velmoropenapitest::kAppId},
                       {"hopenid", velmoropenapitest::kOpenId},
                       {"keytype", "0x80"},
                       {"keystr", *session->accessToken()},
                       {"platform", "ioslq"}};
        // Assignment adds the case's keys to the common ones, and the comparison after it again
        // covers the whole dictionary.
        for (const auto& [key, value] : c.extra.items()) expected[key] = value;
        EXPECT_EQ(*sent, expected);
    }
}

TEST_F(SocialRequestTest, RefusedChecksShowTheirAlerts) {
    signIn();
    UITestDriver driver;
    // The type is matched with its case, so "PK" is refused although "pk" is accepted.
    EXPECT_FALSE(session->sendChallenge(std::string("F1"), std::string("PK"), std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(driver.findByText("挑战炫耀"));
    // An empty receiver is refused even when the type is right.
    EXPECT_FALSE(session->sendChallenge(std::string(""), std::string("pk"), std::nullopt, std::nullopt, std::nullopt));
    // Here the receiver is fine and the type is not: the tests above send "request" and
    // "freegift", but "gift" is neither.
    EXPECT_FALSE(session->sendGiftRequest(std::string("F1"), std::nullopt, std::nullopt, false, std::string("gift"),
                                          std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_TRUE(driver.findByText("请求/赠送礼物"));
    EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->webViewKit());
}

TEST_F(SocialRequestTest, AMissingPageIsAFailure) {
    signIn();
    // An existing but empty directory, so the bundle path itself is valid and only the page file
    // is missing.
    const auto empty = testenv::sandboxRoot() / "empty-bundle";
    std::filesystem::create_directories(empty);
    NSBundle::setMainBundlePath(empty.string());
    EXPECT_FALSE(VelmorOAuth::localPageURL());
    EXPECT_FALSE(session->sendAppInvitationWithDescription(std::string("来"), std::nullopt, std::nullopt));
    // The title is valid, so this refusal comes from the missing page and not from the title
    // check.
    auto story = KWSendStoryDic::dictionary();
    story->setParamTitle(std::string("标题"));
    EXPECT_FALSE(session->sendStory(story, Value::array()));
    EXPECT_FALSE(session->kwUiKit() && session->kwUiKit()->webViewKit());
}

}  // namespace
}  // namespace velmorkittest
