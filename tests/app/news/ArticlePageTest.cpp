// The web article page: its address, the retry picture, the sign-in rule of
// NeedLogin links, links of other schemes, the reading-settings exchange and
// the escaping of texts put into page script.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "network/http/NSURLRequest.h"
#include "news/OVBrowserDefaults.h"
#include "news/OVInfoFontSetting.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "news/OVWebLinkRule.h"
#include "support/TestEnvironment.h"
#include "support/ViewShots.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UIWindow.h"

namespace {

class ArticlePageTest : public ::testing::Test {
protected:
    Ref<OVInfoWebBrowserViewController> page;
    newstest::Shown shown;
    // The page is pushed above a root controller, so the stack holds two entries once it is open.
    // Tests that only question the page's decisions pass an empty address, and then no article is
    // loaded.
    void open(const std::string& url) {
        auto root = New<UIViewController>();
        shown = newstest::showInNavigation(root);
        page = New<OVInfoWebBrowserViewController>();
        auto item = New<OVInformationModel>();
        item->newstitle = "标题";
        item->newsurl = url;
        page->setInformationModel(item);
        shown.navigation->pushViewController(page, false);
        shown.window->layoutIfNeeded();
    }
    // The run loop is given its turn after the load has ended, so that callbacks still queued
    // reach the page before a test reads its state.
    void waitLoad() {
        testenv::waitFor([&] { return !page->webView()->isLoading(); });
        RunLoop::main().runDue();
    }
    // The font panel is a shared object and may still be open when a test ends. It is dismissed
    // and given half a second to go, so the next test does not start with it on screen.
    void TearDown() override {
        OVInfoFontSetting::dismiss();
        RunLoop::main().advance(0.5);
    }
};

TEST_F(ArticlePageTest, LoadsTheItemsPageAndOffersARetryUntilOneLoads) {
    auto& server = newstest::FakeNewsSearch::shared().server();
    server.reply("GET", "/article-ok", {200, "text/html; charset=utf-8", "<html><body><p>正文</p></body></html>"});
    open("http://127.0.0.1:9/refused");  // nothing listens there
    EXPECT_EQ(page->title(), "资讯详情");
    waitLoad();
    EXPECT_FALSE(page->tipImage()->isHidden()) << "a failed first load shows the retry picture";
    EXPECT_FALSE(page->firstWebViewDidFinishLoad());
    // The new address goes into the item and not into the page. The retry must therefore read the
    // item again, because repeating the old request would fail a second time.
    page->informationModel()->newsurl = server.url("/article-ok");
    page->tapTipImage();
    waitLoad();
    EXPECT_TRUE(page->firstWebViewDidFinishLoad());
    EXPECT_TRUE(page->tipImage()->isHidden());
    // The picture is written while the article is showing, and an empty result means that nothing
    // was written.
    EXPECT_FALSE(writeViewShot(shown.window, "article").empty());
}

TEST_F(ArticlePageTest, ThePageIsHiddenUntilItsFirstNavigationAndOnlyTheShareButtonComes) {
    auto& server = newstest::FakeNewsSearch::shared().server();
    server.reply("GET", "/article-held", {200, "text/html; charset=utf-8", "<html><body><p>正文</p></body></html>"});
    auto root = New<UIViewController>();
    shown = newstest::showInNavigation(root);
    page = New<OVInfoWebBrowserViewController>();
    auto item = New<OVInformationModel>();
    item->newsurl = server.url("/article-held");
    page->setInformationModel(item);
    // The page hears of no navigation while its view loads: its content stays hidden.
    page->webView()->setDelegate(Weak<UIWebViewDelegate>());
    page->loadViewIfNeeded();
    // Loading the view may have begun a load. It is stopped before the delegate returns, so that
    // the page does not hear of it later and the hidden state can be checked first.
    page->webView()->stopLoading();
    EXPECT_TRUE(page->webView()->scrollView()->isHidden());
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem());
    // The delegate has to be back before the retry starts, since the page learns of the navigation
    // that shows its content only through it.
    page->webView()->setDelegate(Weak<UIWebViewDelegate>(page));
    shown.navigation->pushViewController(page, false);
    page->tapTipImage();
    EXPECT_FALSE(page->webView()->scrollView()->isHidden()) << "the first navigation shows it";
    waitLoad();
    ASSERT_TRUE(page->firstWebViewDidFinishLoad());
    const auto items = page->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->accessibilityLabel(), "分享");
}

// The query is compared pair by pair. A fragment such as #top does not count as part of the value,
// and x=NeedLogin=1 does not match because its key is x. A question mark with nothing behind it
// and an empty pair between two ampersands are accepted as ordinary input.
TEST(ArticleLinksTest, NeedLoginOnlyForTheExactPair) {
    const std::pair<const char*, bool> cases[] = {
        {"http://a/p?a=1&NeedLogin=1", true}, {"http://a/p?NeedLogin=1#top", true},
        {"http://a/p?NeedLogin=0", false},    {"http://a/p?NeedLogin", false},
        {"http://a/p?NeedLogin=1=2", false},  {"http://a/p", false},
        {"http://a/p?", false},               {"http://a/p?x=NeedLogin=1&&y", false},
    };
    for (const auto& [url, needs] : cases) EXPECT_EQ(OVWebLinkRule::needsLogin(url), needs) << url;
}

TEST_F(ArticlePageTest, SignedOutNeedLoginLinksAndForeignSchemesAreRefused) {
    // No article is loaded here, so refusing the link brings up the retry picture instead of
    // leaving an empty page.
    open("");
    auto web = page->webView();
    EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(*web, NSURLRequest("http://a/p?a=1&NeedLogin=1"),
                                                         UIWebViewNavigationType::LinkClicked));
    EXPECT_FALSE(page->tipImage()->isHidden()) << "nothing loaded yet: the retry picture";
    EXPECT_TRUE(page->webViewShouldStartLoadWithRequest(*web, NSURLRequest("http://a/p?NeedLogin=0"),
                                                        UIWebViewNavigationType::LinkClicked));
    // An address without a scheme is not a foreign one and has to pass.
    EXPECT_TRUE(page->webViewShouldStartLoadWithRequest(*web, NSURLRequest("relative/page.html"),
                                                        UIWebViewNavigationType::LinkClicked));
    // Each of these is refused as a web load, whether it names a phone function, another app, a
    // script or a local file.
    for (const char* url : {"tel:10086", "sms:1", "itms-apps://x", "javascript:alert(1)", "file:///etc/passwd"}) {
        EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(*web, NSURLRequest(url),
                                                             UIWebViewNavigationType::LinkClicked))
            << url;
    }
}

TEST_F(ArticlePageTest, AppLinksOpenTheirScreenFromTheMakersPagesOnly) {
    auto& server = newstest::FakeNewsSearch::shared().server();
    server.reply("GET", "/article-app-link", {200, "text/html; charset=utf-8", "<html><body>周免</body></html>"});
    open(server.url("/article-app-link"));
    waitLoad();
    ASSERT_TRUE(page->firstWebViewDidFinishLoad());
    auto web = page->webView();
    const NSURLRequest freeWeek("app://com.wq.orvyn/freeweek");
    {
        // A page of another host opens no app screen.
        newstest::MakerHostsPointedAt elsewhere("maker.example");
        EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(*web, freeWeek, UIWebViewNavigationType::LinkClicked));
        EXPECT_EQ(shown.navigation->topViewController(), page);
    }
    // On the maker's page the link opens the free heroes and the article stays.
    EXPECT_FALSE(page->webViewShouldStartLoadWithRequest(*web, freeWeek, UIWebViewNavigationType::LinkClicked));
    ASSERT_EQ(shown.navigation->viewControllers().size(), 3u);
    EXPECT_EQ(shown.navigation->topViewController()->title(), "周免英雄");
}

TEST_F(ArticlePageTest, TheFontPanelOpenedFromElsewhereStoresEachStepAndRestylesThePage) {
    open("");
    // The stored step is set before the panel opens, because the panel takes its first selection
    // from it.
    OVBrowserDefaults::sharedInstance()->setFontSizeType(1);
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem()) << "no reading-settings button on this page";
    page->fontSettingAction();
    auto panel = OVInfoFontSetting::sharedInstance();
    EXPECT_EQ(panel->fontSegment()->selectedSegmentIndex(), 1);
    for (int step : {3, 0, 2}) {
        panel->fontSegment()->setSelectedSegmentIndex(step);
        // Selecting a segment in code does not send the change event, so the test sends it by
        // hand; the new step is stored by the action behind that event.
        panel->fontSegment()->sendActionsForControlEvents(UIControlEventValueChanged);
        EXPECT_EQ(OVBrowserDefaults::sharedInstance()->fontSizeType(), step);
    }
    // The order of the steps matters: the loop ends on 2, and the name checked here belongs to
    // that last stored step.
    EXPECT_EQ(OVBrowserDefaults::getShowModelIndentifier(), "darkblue-content-big");
    EXPECT_FALSE(writeViewShot(shown.window, "article_font_panel").empty());
}

TEST(ArticleScriptTest, TextsAreEscapedForScriptStrings) {
    EXPECT_EQ(OVInfoWebBrowserViewController::scriptEscaped("a'b"), "a\\'b");
    // Left as it is, the quote in this text would close the script string and the rest would run
    // as code. With a backslash before each quote, the whole text stays inside the string.
    EXPECT_EQ(OVInfoWebBrowserViewController::scriptEscaped("x');alert(1);('"), "x\\');alert(1);(\\'");
    EXPECT_EQ(OVInfoWebBrowserViewController::scriptEscaped("back\\slash\nline"), "back\\\\slash\\nline");
    // An HTML parser ends a script element at this tag even inside a string literal, so the
    // opening bracket is written as \x3c, which the script reads back as the same character.
    EXPECT_EQ(OVInfoWebBrowserViewController::scriptEscaped("</script>"), "\\x3c/script>");
    // Only characters that matter to script strings are changed: Chinese text and curly quotes
    // come through untouched.
    EXPECT_EQ(OVInfoWebBrowserViewController::scriptEscaped("中文“引号”"), "中文“引号”");
    EXPECT_EQ(OVInfoWebBrowserViewController::scriptEscaped("a\u2028b\u2029"), "a\\u2028b\\u2029")
        << "line and paragraph separators end a script line";
}

}  // namespace
