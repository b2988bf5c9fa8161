// The web article page's script side, run by the web view's script engine:
// the object "Orvyn" only on the maker's pages, its share and the page's
// shareSuccess afterwards, and the article template filled with escaped texts.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "device/share/SocialShareClient.h"
#include "news/OVInfoShareReward.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "share/OVShareUtil.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Drives an article page in a web view against a local HTTP server and talks to it by evaluating
// script there. The fixture's open() gives the model the address of a served path, pushes the page
// and waits for the load; eval() then acts as the page's own script or reads its globals back, so
// native state and script state can be compared. The share panel and share client are singletons,
// so a hook registered at start-up resets them. Where the maker's hosts matter, they are set
// before open().
const bool kArticleScriptResetRegistered = [] {
    testenv::addResetHook([] {
        SocialShareClient::resetForTesting();
        OVShareUtil::resetForTesting();
    });
    return true;
}();

// The variable starts as 'none', so a callback that never ran can be told from one that ran.
constexpr const char* kSharingArticleHtml =
    "<html><head><title>文章</title><script>var sharedWith = 'none';"
    "function shareSuccess(p) { sharedWith = p; }</script></head><body><p>正文</p></body></html>";
// Each setter only stores its arguments in `got`, which lets a test read back exactly what arrived
// in the script.
constexpr const char* kTemplateArticleHtml =
    "<html><head><title>模板</title><script>var got = {};"
    "function setContentClassName(c) { got.cls = c; }"
    "function setContentTitle(t) { got.title = t; }"
    "function setContentDate(d) { got.date = d; }"
    "function setContentBody(b, w, px) { got.body = b; got.width = w; got.px = px; }"
    "</script></head><body></body></html>";

class ArticleScriptObjectTest : public ::testing::Test {
protected:
    Ref<OVInfoWebBrowserViewController> page;
    newstest::Shown shown;

    void SetUp() override {
        (void)kArticleScriptResetRegistered;
        auto& server = server_();
        server.reply("GET", "/sharing-article", {200, "text/html; charset=utf-8", kSharingArticleHtml});
        server.reply("GET", "/template-article", {200, "text/html; charset=utf-8", kTemplateArticleHtml});
    }
    // Half a second more on the run loop lets work that is still queued finish while the page and
    // the window are alive.
    void TearDown() override { RunLoop::main().advance(0.5); }
    static testsupport::HttpTestServer& server_() { return newstest::FakeNewsSearch::shared().server(); }
    std::string makerHost() { return "127.0.0.1:" + std::to_string(server_().port()); }

    // Overwrites the item's newsurl, so a caller's model needs only its texts. The default
    // argument is evaluated on each call, which gives every test a fresh model.
    void open(const std::string& path, const Ref<OVInformationModel>& item = New<OVInformationModel>()) {
        item->newsurl = server_().url(path);
        page = New<OVInfoWebBrowserViewController>();
        page->setInformationModel(item);
        shown = newstest::showInNavigation(New<UIViewController>());
        shown.navigation->pushViewController(page, false);
        shown.window->layoutIfNeeded();
        // One wait could return at once if loading had not begun yet. A load that starts during
        // the short advance is caught by the next round's wait.
        for (int i = 0; i < 3; ++i) {
            testenv::waitFor([&] { return !page->webView()->isLoading(); });
            RunLoop::main().advance(0.1);
        }
    }
    std::string eval(const std::string& code) { return page->webView()->stringByEvaluatingJavaScriptFromString(code); }
};

TEST_F(ArticleScriptObjectTest, TheMakersPageSharesThroughOrvynAndHearsTheTarget) {
    newstest::MakerHostsPointedAt maker(makerHost());
    open("/sharing-article");
    ASSERT_EQ(eval("typeof Orvyn"), "object");
    eval("Orvyn.share('赛事快讯', '八强出炉', 'http://127.0.0.1:9/news/1')");
    auto panel = OVShareUtil::sharedInstance();
    EXPECT_EQ(panel->shareTitle(), "赛事快讯");
    EXPECT_EQ(panel->shareContent(), "八强出炉");
    EXPECT_EQ(panel->shareUrl(), "http://127.0.0.1:9/news/1");
    EXPECT_EQ(panel->shareIdentifierType(), OVInfoShareReward::kNewsShareKind);
    EXPECT_EQ(panel->presentedController(), page);
    auto events = AnalyticsClient::shared()->eventIds();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "share_news");
    EXPECT_EQ(eval("sharedWith"), "none") << "nothing before the share went through";
    RunLoop::main().advance(0.5);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(panel->shareImgs()[0]));
    RunLoop::main().advance(0.5);
    EXPECT_EQ(eval("sharedWith"), "2") << "the micro-blog's report code, as a value";
}

TEST_F(ArticleScriptObjectTest, OtherHostsPagesGetNoObject) {
    newstest::MakerHostsPointedAt maker("maker.example.invalid");
    open("/sharing-article");
    EXPECT_TRUE(page->firstWebViewDidFinishLoad());
    EXPECT_EQ(eval("typeof Orvyn"), "undefined");
}

TEST_F(ArticleScriptObjectTest, AShareFromAPageWithoutShareSuccessStillOpensThePanel) {
    newstest::MakerHostsPointedAt maker(makerHost());
    open("/template-article");
    // Neither argument is a text and the third is left out; the number 1 is not turned into "1".
    eval("Orvyn.share(1, null)");
    EXPECT_EQ(OVShareUtil::sharedInstance()->shareTitle(), "") << "only texts are taken";
    RunLoop::main().advance(0.5);
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(OVShareUtil::sharedInstance()->shareImgs()[0]));
    RunLoop::main().advance(0.5);
    // Confirms that the tap above really met a page without the callback.
    EXPECT_EQ(eval("typeof shareSuccess"), "undefined");
}

TEST_F(ArticleScriptObjectTest, TheTemplateReceivesTheTextsAsTheyAreAndRunsNoneOfThem) {
    auto item = New<OVInformationModel>();
    // Would close a quoted argument and its call, then assign a global, if it were pasted into
    // script unescaped.
    item->newstitle = "x');window.pwned=1;('";
    // U+2028 counted as a line end inside string literals in older JavaScript, and a trailing
    // backslash would escape the closing quote.
    item->lastmoddate = "2026-12-14\u2028\\";
    // The closing quote's entity ends in a full-width semicolon here and is still replaced whole.
    // The body's entities are decoded, but its quote and closing script tag must arrive as plain
    // text.
    item->content = "&ldquo;胜&rdquo；&lt;b&gt; ');pwned=2;//</script>";
    open("/template-article", item);
    page->parseAndInitContent();
    EXPECT_EQ(eval("typeof pwned"), "undefined");
    EXPECT_EQ(eval("got.title"), "x');window.pwned=1;('");
    EXPECT_EQ(eval("got.date"), "2026-12-14\u2028\\");
    EXPECT_EQ(eval("got.body"), "“胜”<b> ');pwned=2;//</script>");
    EXPECT_EQ(eval("got.width"), "351") << "the content width of a 4.7-inch screen (the tests' 375 × 667)";
    EXPECT_EQ(eval("got.px"), "0");
    EXPECT_FALSE(eval("got.cls").empty());
}

}  // namespace
