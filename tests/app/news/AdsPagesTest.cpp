// The advertisement pages: the signed page of carousel advertisements (its
// share button after the first load, the sign-in rule, no bridge for other
// hosts' pages), the plain page with back and close following the web
// history, and the item's share with its reward ("9-1") against a fake
// community server.
#include <gtest/gtest.h>

#include <string>

#include "NewsTestSupport.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "network/http/NSURLRequest.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVInfoAdsDetailViewController.h"
#include "news/OVInfoAdsWebBrowserVC.h"
#include "news/OVInfoShareReward.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "share/OVShareUtil.h"
#include "support/TestEnvironment.h"
#include "support/fakes/FakeCommunityServer.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "web/OVPersonalCenterViewController.h"

namespace {

// The lambda runs when the constant is initialised, so the hook is added once for the whole
// program and not once per test. It clears the share client and the share panel, both shared
// objects that would otherwise carry sent shares and panel contents from one test into another.
const bool kAdsPagesResetRegistered = [] {
    testenv::addResetHook([] {
        SocialShareClient::resetForTesting();
        OVShareUtil::resetForTesting();
    });
    return true;
}();

// While loading, the page writes the result of typeof Orvyn into its own paragraph. A test can
// read that text afterwards and learn whether the object existed when the page's script ran:
// "undefined" means it did not.
constexpr const char* kAdsPageHtml =
    "<html><head><title>新赛季开幕</title></head><body><p>活动</p>"
    "<p id=\"bridge\"></p><script>document.getElementById('bridge').textContent = typeof Orvyn;</script>"
    "<a href=\"/ads-second\">下一页</a></body></html>";

// The content deliberately holds the entities &nbsp; and &amp;, because the share tests expect
// them to reach the panel as a space and a plain ampersand. The id is a whole number in text form,
// which the reports must carry as the number 300001.
Ref<OVInformationModel> adItem(const std::string& url) {
    auto item = New<OVInformationModel>();
    item->newsid = "300001";
    item->newstitle = "新赛季开幕";
    item->newscontent = "限时&nbsp;体验&amp;好礼";
    item->newsurl = url;
    return item;
}

// Two fake servers work side by side: the shared news server hands out the web pages, and
// community records what the app posts. Each test pushes its page onto shown.navigation, above an
// empty root controller, so leaving the page always has somewhere to go.
class AdsPagesTest : public ::testing::Test {
protected:
    // The fake server needs the signing salt from the settings at construction, since the share
    // test later asks it whether the report's signature was right.
    AdsPagesTest() : community(DeploymentSettings::shared().string(3, "kPostSignSalt")) {}

    // The server must be serving before its address is handed out. The shared post API object is
    // dropped after the addresses are set, so one created later cannot have been built while an
    // earlier address was in force.
    void SetUp() override {
        (void)kAdsPagesResetRegistered;
        community.http().waitUntilServing();
        // All four environments, 0 to 3, get the fake address, so the tests do not depend on which
        // one is selected.
        for (int env = 0; env <= 3; ++env) {
            DeploymentSettings::shared().setString(env, "kPostApiUrl", community.endpointURL());
        }
        OVAppConstant::sharedInstance().reset();
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
        auto& server = newstest::FakeNewsSearch::shared().server();
        server.reply("GET", "/ads-page", {200, "text/html; charset=utf-8", kAdsPageHtml});
        server.reply("GET", "/ads-second", {200, "text/html; charset=utf-8",
                                            "<html><head><title>第二页</title></head><body><p>二</p></body></html>"});
        shown = newstest::showInNavigation(New<UIViewController>());
    }
    // Network work is settled and the run loop moved on before the shared session objects are
    // cleared. In the other order, a late reply could land on state that already belongs to the
    // next test.
    void TearDown() override {
        newstest::settleNetwork();
        RunLoop::main().advance(0.5);
        OVSession::sharedInstance()->resetForTesting();
        OVPostApiData::resetSharedInstanceForTesting();
    }
    // Signing in needs no request here: storing a user is enough for the pages' sign-in checks.
    // The sid is a fixed text so that a report can be compared with it.
    void signIn() {
        auto user = New<OVPostLoginUserInfo>();
        user->uid = 42;
        user->sid = "sid-42";
        OVPostApiData::sharedInstance()->setUserInfo(user);
    }
    std::string pageURL(const std::string& path) { return newstest::FakeNewsSearch::shared().server().url(path); }
    void push(const Ref<UIViewController>& page) {
        shown.navigation->pushViewController(page, false);
        shown.window->layoutIfNeeded();
    }
    // One wait is not enough, because isLoading can be false before a queued load has begun. Each
    // round waits for the current load and then advances 0.1 s, so work queued by it can run and
    // the next round waits for whatever that started.
    void waitLoad(const Ref<UIWebView>& web) {
        for (int i = 0; i < 3; ++i) {
            testenv::waitFor([&] { return !web->isLoading(); });
            RunLoop::main().advance(0.1);
        }
    }
    // Shares through the panel's first target (the micro-blog), which answers at once.
    void shareThroughThePanel(bool reported) {
        // The half second gives the panel time to appear before its first target is tapped.
        RunLoop::main().advance(0.5);
        UITestDriver driver;
        // A failing ASSERT leaves only this helper and not the test that called it, so the caller
        // still goes on to its own checks.
        ASSERT_TRUE(driver.tap(OVShareUtil::sharedInstance()->shareImgs()[0]));
        RunLoop::main().advance(0.5);
        // Only a share that should be reported is waited for, up to five seconds. In the other
        // case the network is merely settled, which gives an unwanted report the chance to arrive
        // before the caller checks that the count is 0.
        if (reported) testenv::waitFor([&] { return community.count("V2", "9-1") > 0; }, 5.0);
        newstest::settleNetwork();
        RunLoop::main().advance(0.1);
    }

    testsupport::FakeCommunityServer community;
    newstest::Shown shown;
};

TEST_F(AdsPagesTest, SignedPageOffersItsShareOnlyAfterTheFirstLoadAndGivesOtherHostsNoBridge) {
    newstest::MakerHostsPointedAt maker("maker.example.invalid");
    auto page = New<OVInfoAdsWebBrowserVC>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    EXPECT_EQ(page->htmlStr(), pageURL("/ads-page")) << "the item's address goes to the signed page";
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem()) << "no share before the page has loaded";
    waitLoad(page->mWebView());
    // The button is tied to the first finished load, so this has to hold before the button's
    // presence means anything.
    ASSERT_TRUE(page->firstWebViewDidFinishLoad());
    auto share = page->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(share);
    EXPECT_EQ(page->mWebView()->stringByEvaluatingJavaScriptFromString(
                  "document.getElementById('bridge').textContent"),
              "undefined")
        << "a page of another host than the maker's gets no bridge";
    // A second page is loaded to show that a later load does not build the button again: the
    // comparison is of the object itself and not of its look.
    page->mWebView()->loadRequest(NSURLRequest(pageURL("/ads-second")));
    waitLoad(page->mWebView());
    EXPECT_EQ(page->navigationItem()->rightBarButtonItem(), share) << "put in place once";
}

TEST_F(AdsPagesTest, TheMakersOwnPageGetsTheBridge) {
    auto& server = newstest::FakeNewsSearch::shared().server();
    // The maker's host is given with its port, matching the address the fake server really uses,
    // so the same page that was foreign in the test before now counts as the maker's own.
    newstest::MakerHostsPointedAt maker("127.0.0.1:" + std::to_string(server.port()));
    auto page = New<OVInfoAdsWebBrowserVC>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    waitLoad(page->mWebView());
    EXPECT_EQ(page->mWebView()->stringByEvaluatingJavaScriptFromString("typeof Orvyn"), "object");
}

TEST_F(AdsPagesTest, SignedPageWithoutALoadOffersNoShare) {
    auto page = New<OVInfoAdsWebBrowserVC>();
    // Nothing is expected to listen on this port, so the load ends in a failure and the first-load
    // flag must stay false.
    page->setInformationModel(adItem("http://127.0.0.1:9/refused"));
    push(page);
    waitLoad(page->mWebView());
    EXPECT_FALSE(page->firstWebViewDidFinishLoad());
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem());
}

TEST_F(AdsPagesTest, NeedLoginLinksWaitForASignedInUser) {
    auto page = New<OVInfoAdsWebBrowserVC>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    waitLoad(page->mWebView());
    auto& web = *page->mWebView();
    UITestDriver driver;
    // The decision method is called directly, so no navigation takes place and the returned value
    // alone is tested. NeedLogin=1 stands second in the query, which shows that it is found behind
    // other pairs.
    EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(web, NSURLRequest(pageURL("/ads-second?a=1&NeedLogin=1")),
                                                         UIWebViewNavigationType::LinkClicked));
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "需要登录才能查看，是否现在登录？");
    // The alert has to be closed here, or the last check of this test, that no alert is shown,
    // would find this old one.
    EXPECT_TRUE(driver.pressAlertButton("以后再说"));
    RunLoop::main().advance(0.5);
    // None of these is the exact pair NeedLogin=1: the value is 0, is absent, or contains a second
    // equals sign. All three must pass although nobody is signed in yet.
    for (const char* query : {"?NeedLogin=0", "?NeedLogin", "?NeedLogin=1=2"}) {
        EXPECT_TRUE(page->webViewShouldStartLoadWithRequest(web, NSURLRequest(pageURL(std::string("/ads-second") + query)),
                                                            UIWebViewNavigationType::LinkClicked))
            << query;
    }
    // The link refused above is now tried again with a user stored, so the sign-in state is what
    // turns the answer from false to true.
    signIn();
    EXPECT_TRUE(page->webViewShouldStartLoadWithRequest(web, NSURLRequest(pageURL("/ads-second?NeedLogin=1")),
                                                        UIWebViewNavigationType::LinkClicked));
    EXPECT_FALSE(driver.isAlertShown());
}

TEST_F(AdsPagesTest, PlainPageBackWalksTheHistoryAndCloseLeaves) {
    auto page = New<OVInfoAdsDetailViewController>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    EXPECT_EQ(page->urlStr(), pageURL("/ads-page"));
    waitLoad(page->mWebView());
    EXPECT_EQ(page->title(), "新赛季开幕");
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems().size(), 1u) << "back alone on the first page";
    // A second entry in the web history is what brings in the close button: the left items grow
    // from one to three, and shrink back to one after going back.
    page->mWebView()->loadRequest(NSURLRequest(pageURL("/ads-second")));
    waitLoad(page->mWebView());
    ASSERT_EQ(page->navigationItem()->leftBarButtonItems().size(), 3u) << "space, back and close";
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems()[2], page->closeButtonItem());
    page->customBackItemClicked();
    waitLoad(page->mWebView());
    EXPECT_EQ(page->mWebView()->pageURL(), pageURL("/ads-page")) << "back walks the web history first";
    EXPECT_EQ(shown.navigation->topViewController(), page);
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems().size(), 1u);
    // The second page is loaded again so that there is history to walk when close is pressed.
    // Without it, the test could not tell close from back.
    page->mWebView()->loadRequest(NSURLRequest(pageURL("/ads-second")));
    waitLoad(page->mWebView());
    page->closeItemClicked();
    RunLoop::main().advance(0.5);
    EXPECT_NE(shown.navigation->topViewController(), page) << "close leaves at once";
}

TEST_F(AdsPagesTest, PlainPageWithoutAnAddressLoadsNothing) {
    auto page = New<OVInfoAdsDetailViewController>();
    page->setInformationModel(adItem(""));
    push(page);
    // There is no load to wait for, but the short advance gives one that was started by mistake
    // the chance to show itself.
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(page->mWebView()->isLoading());
    EXPECT_TRUE(page->mWebView()->pageURL().empty());
}

TEST_F(AdsPagesTest, ASignedInShareIsReportedAndTheRewardOpensTheLottery) {
    // The reply must be in place before the share is made. Its scode of 1 inside data is what
    // grants the reward and leads to the alert further down.
    community.on("V2", "9-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"scode", 1}}}});
    signIn();
    auto page = New<OVInfoAdsDetailViewController>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    UITestDriver driver;
    // The button is pressed through the bar, by its title, and no page load is awaited first:
    // unlike the signed page, the plain page offers its share from the start.
    ASSERT_TRUE(driver.pressBarButton(OVInfoAdsDetailViewController::kAdsDetailShareTitle));
    auto panel = OVShareUtil::sharedInstance();
    EXPECT_EQ(panel->shareContent(), "限时 体验&好礼");
    EXPECT_EQ(panel->shareIdentifierType(), OVInfoShareReward::kNewsShareKind);
    EXPECT_EQ(panel->presentedController(), shown.navigation) << "the plain page presents over its container";
    shareThroughThePanel(true);
    auto report = community.last("V2", "9-1");
    // The report must exist before its fields are read, so this check ends the test instead of
    // letting the lines below use an empty result.
    ASSERT_TRUE(report) << "the share was reported";
    EXPECT_TRUE(report->signatureOk);
    // The item keeps its id as text, but the report carries it as an integer.
    EXPECT_EQ(report->params["refid"].get<std::int64_t>(), 300001);
    EXPECT_EQ(report->params["title"].get<std::string>(), "新赛季开幕");
    EXPECT_EQ(report->params["url"].get<std::string>(), pageURL("/ads-page"));
    EXPECT_EQ(report->params["source"].get<std::int64_t>(), 2) << "the micro-blog's report code";
    EXPECT_EQ(report->params["platform"].get<std::int64_t>(), 1);
    EXPECT_EQ(report->params["sid"].get<std::string>(), "sid-42");
    // The reward alert follows the reply to the report, so it needs more time than the share
    // itself.
    RunLoop::main().advance(0.5);
    ASSERT_EQ(driver.alertTitle(), OVInfoShareReward::kRewardTitle);
    ASSERT_TRUE(driver.pressAlertButton(OVInfoShareReward::kRewardLotteryButton));
    RunLoop::main().advance(0.5);
    // The cast gives null when another kind of page is on top, so the check below proves both that
    // a page was opened and that it is of the right type.
    auto lottery = std::dynamic_pointer_cast<OVPersonalCenterViewController>(shown.navigation->topViewController());
    ASSERT_TRUE(lottery);
    EXPECT_EQ(lottery->htmlStr(), kLotteryWebUrl());
}

TEST_F(AdsPagesTest, SignedPageSharesOverItselfAndSignedOutSharesAreNotReported) {
    auto page = New<OVInfoAdsWebBrowserVC>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    waitLoad(page->mWebView());
    // The share is started directly and not through the bar button. The panel is presented over
    // the page itself here, whereas the plain page hands over its navigation controller.
    page->shareInfo();
    EXPECT_EQ(OVShareUtil::sharedInstance()->presentedController(), page);
    EXPECT_EQ(OVShareUtil::sharedInstance()->shareTitle(), "新赛季开幕");
    shareThroughThePanel(false);
    // The share still goes out for a signed-out user; it is only the report to the community
    // server that is left out.
    EXPECT_EQ(SocialShareClient::shared()->sentShares().size(), 1u);
    EXPECT_EQ(community.count("V2", "9-1"), 0u) << "nobody is signed in";
}

TEST_F(AdsPagesTest, TheArticlesShareIsReportedTooAndAReplyWithoutRewardShowsNothing) {
    // The same successful reply as in the reward test, except that scode is 0, so any difference
    // in what is shown comes from that value.
    community.on("V2", "9-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"scode", 0}}}});
    signIn();
    auto page = New<OVInfoWebBrowserViewController>();
    page->setInformationModel(adItem(pageURL("/ads-page")));
    push(page);
    page->shareInfo();
    EXPECT_EQ(OVShareUtil::sharedInstance()->shareContent(), "限时 体验&好礼");
    shareThroughThePanel(true);
    auto report = community.last("V2", "9-1");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->params["refid"].get<std::int64_t>(), 300001);
    // The reward test gives its alert this same half second, so an alert wrongly raised here would
    // be visible by now.
    RunLoop::main().advance(0.5);
    EXPECT_FALSE(UITestDriver().isAlertShown());
}

TEST_F(AdsPagesTest, AnArticleIdThatIsNoWholeNumberIsReportedAsNone) {
    community.on("V2", "9-1", Value{{"code", 0}, {"msg", ""}, {"data", {{"scode", 0}}}});
    signIn();
    auto page = New<OVInfoWebBrowserViewController>();
    auto item = adItem(pageURL("/ads-page"));
    // The text starts with valid digits, so a parser that stops at the first letter would report
    // 300001. The whole text has to be a number, or the report carries 0.
    item->newsid = "300001abc";
    page->setInformationModel(item);
    push(page);
    page->shareInfo();
    shareThroughThePanel(true);
    auto report = community.last("V2", "9-1");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->params["refid"].get<std::int64_t>(), 0);
}

// The value may be the number 1 or the text "1", but it has to sit inside data. An scode at the
// top level, a data that is an array, and a null scode must all give false without raising an
// error.
TEST(ShareRewardTest, OnlyAScodeOfOneGrantsTheLottery) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"data":{"scode":1}})", true},    {R"({"data":{"scode":"1"}})", true},
        {R"({"data":{"scode":0}})", false},   {R"({"data":{"scode":2}})", false},
        {R"({"data":{}})", false},            {R"({"scode":1})", false},
        {R"({"data":[1]})", false},           {R"({"data":{"scode":null}})", false},
    };
    for (const auto& [json, grants] : cases) EXPECT_EQ(OVInfoShareReward::grantsLottery(Value::parse(json)), grants) << json;
}

}  // namespace
