// The library's page window: opening and closing with its slide, the close
// report, the page commands (only from the platform's https pages), the
// retries of cancelled loads, local pages, hidden app windows and rotation.
#include "VelmorWebTestSupport.h"

#include <filesystem>
#include <fstream>

#include "Common/KWUiKit/KWWebKit/KWWebNavigationController.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "network/http/NSURLError.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"
#include "support/ViewShots.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"

namespace velmorwebtest {
namespace {

// The kit gets its delegate as a weak reference, so heard is held here for the length of a test.
class WebViewKitTest : public VelmorWebTest {
protected:
    void SetUp() override {
        VelmorWebTest::SetUp();
        heard = New<KitHeard>();
        kit = New<KWWebViewKit>();
    }
    // A page of the platform's fake over TLS.
    std::string page(const std::string& path, const std::string& title, const std::string& body,
                     const std::string& script = "") {
        std::string html = "<html><head><title>" + title + "</title>";
        if (!script.empty()) html += "<script>" + script + "</script>";
        html += "</head><body>" + body + "</body></html>";
        platform.http().reply("GET", path, {200, "text/html; charset=utf-8", html});
        return platform.http().url(path);
    }
    // The bar shows the title passed here, while the page's own title element is read through
    // pageTitle(). The two differ in these tests, so a mix-up would show.
    void openPage(const std::string& url, const std::string& title = "赛事") {
        ASSERT_TRUE(kit->openWithUrl(url, title, Weak<KWWebViewKitDelegate>(heard)));
        settle();
    }
    Ref<UIWebView> webView() const { return kit->webViewController()->webview(); }
    Ref<UINavigationItem> item() const { return kit->webViewController()->navigationItem(); }

    Ref<KitHeard> heard;
    Ref<KWWebViewKit> kit;
};

TEST_F(WebViewKitTest, OpensItsOwnWindowAboveTheAppSlidingInFromTheLeft) {
    openPage(page("/news", "公告", "<p>星陨杯报名公告</p>"));
    ASSERT_TRUE(kit->window());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), kit->window());
    const CGRect screen = UIScreen::mainScreen()->bounds();
    // The frame is already at its final place; the slide lives in the layer's "position" animation
    // alone.
    EXPECT_EQ(kit->window()->frame(), screen);
    auto slide = as<CABasicAnimation>(kit->window()->layer()->animationForKey("position"));
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->duration(), 0.3);
    const auto* from = std::get_if<CGPoint>(&slide->fromValue());
    ASSERT_TRUE(from);
    // Position is the middle of the window. It rests at half the width, and one width further left
    // is -width / 2: with a width of 400, 200 - 400 = -200.
    EXPECT_DOUBLE_EQ(from->x, -screen.size.width / 2) << "from one screen width to the left";
    EXPECT_EQ(item()->title(), "赛事");
    ASSERT_TRUE(item()->leftBarButtonItem());
    EXPECT_EQ(item()->leftBarButtonItem()->title(), "关闭");
    UITestDriver driver;
    EXPECT_TRUE(driver.findByText("星陨杯报名公告"));
    EXPECT_TRUE(UITestDriver::unlabelledControls(*kit->window()).empty());
    EXPECT_FALSE(kit->webViewController()->activityIndicatorView()->isAnimating()) << "the spinner stops with the load";
    writeViewShot(kit->window(), "velmor_web_kit_page");
}

TEST_F(WebViewKitTest, TheCloseButtonReportsOnceAndTheWindowSlidesOutToTheLeft) {
    openPage(page("/news", "公告", "<p>公告</p>"));
    // Kept by reference, as the frame is read during the slide and the same window must still be
    // there after the repeated closes.
    const auto window = kit->window();
    UITestDriver driver;
    ASSERT_TRUE(driver.pressBarButton("关闭"));
    // The report comes when the slide begins, not when it ends, and isClosing() covers the time
    // between.
    EXPECT_EQ(heard->events, std::vector<std::string>{"finished"});
    EXPECT_TRUE(kit->isClosing());
    EXPECT_EQ(window->frame().origin.x, -UIScreen::mainScreen()->bounds().size.width);
    kit->doClose();
    kit->doCloseWithNotAnimation();
    EXPECT_EQ(kit->window(), window) << "a second close during the slide does nothing";
    // The slide lasts 0.3 seconds: at 0.29 the window is still there, at 0.31 it is gone.
    wait(0.29);
    EXPECT_TRUE(kit->window());
    wait(0.02);
    EXPECT_FALSE(kit->window());
    EXPECT_FALSE(kit->isClosing());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), appWindow) << "the app's window is key again";
    EXPECT_EQ(heard->events, std::vector<std::string>{"finished"});
}

TEST_F(WebViewKitTest, ALoadFailureKeepsTheWindowAndGoesWithTheClose) {
    // The first five characters, "https", become "hxxps", a scheme the loader does not support, so
    // the failure is certain and has a known code.
    openPage(platform.http().url("/missing-host").replace(0, 5, "hxxps"));
    ASSERT_EQ(heard->events.size(), 1u);
    EXPECT_EQ(heard->events[0], "network error " + std::to_string(NSURLErrorUnsupportedURL));
    EXPECT_TRUE(kit->window());
    kit->onClickClose();
    slide();
    // The error of the load is kept until the close and its code is added to "finished"; a close
    // without an earlier failure reports the bare word.
    EXPECT_EQ(heard->events.back(), "finished " + std::to_string(NSURLErrorUnsupportedURL));
}

TEST_F(WebViewKitTest, PageCommandsFromThePlatformsPages) {
    // A command is the scheme, a name and percent-encoded arguments, one after each "/". This one
    // carries the title "赛事公告". The scheme's case does not matter: the left button's link writes
    // it in small letters.
    const std::string commands = "KWWebViewKit://setNavigationTitle-/%E8%B5%9B%E4%BA%8B%E5%85%AC%E5%91%8A";
    openPage(page("/cmd", "命令", "<a href=\"" + commands + "\">改标题</a>"
                  "<a href=\"kwwebviewkit://setLeftNavigationBarButton-bindingJS-/%E5%AE%8C%E6%88%90/"
                  "document.title%3D'done'\">左键</a>"
                  "<a href=\"KWWebViewKit://setRightNavigationBarButton-bindingJS-/%E5%88%86%E4%BA%AB\">右键</a>"
                  "<a href=\"KWWebViewKit://removeFromSuperview/x\">未知</a>"
                  "<a href=\"KWWebViewKit://setNavigationBarHidden-animated-/1/0\">隐藏</a>"));
    const auto loaded = webView()->pageURL();
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("改标题"));
    settle();
    EXPECT_EQ(item()->title(), "赛事公告");
    EXPECT_EQ(webView()->pageURL(), loaded) << "a command is never loaded";

    ASSERT_TRUE(driver.tapText("左键"));
    settle();
    auto left = item()->leftBarButtonItem();
    ASSERT_TRUE(left);
    ASSERT_TRUE(left->isSystemItem());
    // The title "完成" turns into the system's Done item, which is why the button is pressed as
    // "Done" below; "分享" stays a plain titled button.
    EXPECT_EQ(left->systemItem(), UIBarButtonSystemItem::Done);
    ASSERT_TRUE(driver.tapText("右键"));
    settle();
    ASSERT_TRUE(item()->rightBarButtonItem());
    EXPECT_EQ(item()->rightBarButtonItem()->title(), "分享");
    EXPECT_FALSE(item()->rightBarButtonItem()->isSystemItem());
    // The press succeeds because the button exists; the page title stays as it was, since this
    // command had no second argument.
    EXPECT_TRUE(driver.pressBarButton("分享")) << "a button without a script does nothing";
    EXPECT_EQ(webView()->pageTitle(), "命令");
    ASSERT_TRUE(driver.pressBarButton("Done"));
    EXPECT_EQ(webView()->pageTitle(), "done") << "the button's script ran in the page";

    // removeFromSuperview is not among the commands the kit accepts: it is neither run nor loaded
    // as an address.
    ASSERT_TRUE(driver.tapText("未知"));
    settle();
    EXPECT_EQ(webView()->pageURL(), loaded);
    EXPECT_TRUE(kit->window());
    // The arguments 1/0 stand for hidden and animated, so the bar goes at once.
    ASSERT_TRUE(driver.tapText("隐藏"));
    settle();
    EXPECT_TRUE(kit->webViewController()->navigationController()->isNavigationBarHidden());
    EXPECT_TRUE(heard->asked.size() == 1u) << "commands never reach the delegate's question";
}

TEST_F(WebViewKitTest, ForeignPagesCannotCommandTheKit) {
    // The links on this server's page carry commands that do work from the platform's pages, so
    // what stops them is where the page comes from.
    testsupport::HttpTestServer plain;
    plain.reply("GET", "/evil", {200, "text/html",
                                 "<html><head><title>外站</title></head><body>"
                                 "<a href=\"KWWebViewKit://setNavigationTitle-/hacked\">改标题</a>"
                                 "<a href=\"KWWebViewKit://MoveOtherWindowOutOfFrame\">藏窗口</a></body></html>"});
    plain.waitUntilServing();
    openPage(plain.url("/evil"));
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("改标题"));
    ASSERT_TRUE(driver.tapText("藏窗口"));
    settle();
    EXPECT_EQ(item()->title(), "赛事");
    EXPECT_FALSE(appWindow->isHidden());
    EXPECT_EQ(webView()->pageURL(), plain.url("/evil")) << "refused all the same";
}

TEST_F(WebViewKitTest, HiddenAppWindowsComeBackWithTheClose) {
    openPage(page("/hide", "隐藏", "<a href=\"KWWebViewKit://MoveOtherWindowOutOfFrame\">藏</a>"
                               "<a href=\"KWWebViewKit://doCloseWithNotAnimation\">关</a>"));
    UITestDriver driver;
    ASSERT_TRUE(driver.tapText("藏"));
    settle();
    EXPECT_TRUE(appWindow->isHidden());
    EXPECT_FALSE(kit->window()->isHidden());
    // No slide() is needed: this command removes the window at once, yet the app's window comes
    // back and the close is reported as with the button.
    ASSERT_TRUE(driver.tapText("关"));
    settle();
    EXPECT_FALSE(kit->window()) << "torn down without the slide";
    EXPECT_FALSE(appWindow->isHidden());
    EXPECT_EQ(heard->events, std::vector<std::string>{"finished"});

    // Opening again tears an open window down; the app's windows still come back.
    openPage(page("/hide", "隐藏", "<a href=\"KWWebViewKit://MoveOtherWindowOutOfFrame\">藏</a>"));
    ASSERT_TRUE(UITestDriver().tapText("藏"));
    settle();
    ASSERT_TRUE(appWindow->isHidden());
    // Opened while the first window is still up and the app's window still hidden. The teardown
    // has to show the app's window again and counts as a close, which gives the second "finished".
    openPage(page("/again", "再开", "<p>再开</p>"));
    EXPECT_FALSE(appWindow->isHidden());
    kit.reset();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"finished", "finished"})) << "a dropped kit reports nothing";
}

TEST_F(WebViewKitTest, CancelledLoadsAreRetriedFourTimesPerLoad) {
    openPage(page("/slow", "慢", "<p>慢</p>"));
    auto controller = kit->webViewController();
    const auto cancelled = makeURLError(NSURLErrorCancelled, "cancelled", platform.http().url("/slow"));
    // The failures are handed in directly, with no real cancelled load. The reloads finish in
    // settle() and the count still reads 3, so a load that succeeds does not reset it.
    for (int i = 0; i < 3; ++i) controller->webViewDidFailLoadWithError(*webView(), cancelled);
    settle();
    EXPECT_EQ(controller->retryCount(), 3u);
    EXPECT_TRUE(heard->events.empty());
    // A new address gets its own four retries.
    controller->setRequestURLStr(page("/other", "别", "<p>别</p>"));
    controller->loadReqURL();
    settle();
    EXPECT_EQ(controller->retryCount(), 0u);
    for (int i = 0; i < 4; ++i) controller->webViewDidFailLoadWithError(*webView(), cancelled);
    settle();
    EXPECT_TRUE(heard->events.empty()) << "four cancelled loads reload silently";
    // The fifth cancel goes beyond the four retries and is the first to be reported and kept as
    // the controller's error.
    controller->webViewDidFailLoadWithError(*webView(), cancelled);
    EXPECT_EQ(heard->events, std::vector<std::string>{"content error -999"});
    EXPECT_EQ(controller->error(), cancelled);
    const auto interrupted = NSError::make("WebKitErrorDomain", 102, "interrupted");
    controller->webViewDidFailLoadWithError(*webView(), interrupted);
    EXPECT_EQ(heard->events.size(), 1u) << "an interrupted frame load is not reported";
}

TEST_F(WebViewKitTest, ReuseShowsTheNewAddressInTheSameWindow) {
    openPage(page("/one", "一", "<p>第一页</p>"));
    const auto window = kit->window();
    // Reuse calls loadReqURL() and not openWithUrl(), which would tear the open window down. The
    // title passed along and the page's own title are then checked one by one.
    kit->loadReqURL(page("/two", "二", "<p>第二页</p>"), "第二", Weak<KWWebViewKitDelegate>(heard));
    settle();
    EXPECT_EQ(kit->window(), window);
    EXPECT_EQ(webView()->pageTitle(), "二");
    EXPECT_EQ(kit->webViewController()->webTitle(), "第二");
}

TEST_F(WebViewKitTest, ALocalPageOpensWithoutTheBarFromTheAppsBundle) {
    // The generated-resources folder of this test is one of the bundle's folders.
    const std::string savedGenerated = GeneratedResources::path();
    const auto generated = testenv::sandboxRoot() / "generated";
    // The path is shared by the process, so the former one is put back at the end. The folder
    // below has to bear the bundle's name for the page to count as the app's own.
    GeneratedResources::setPath(generated.string());
    const auto folder = generated / "VelmorOpenApi_IOS_Bundle.bundle";
    std::filesystem::create_directories(folder);
    const auto file = folder / "local.html";
    std::ofstream(file) << "<html><head><title>本地</title></head><body><p>本地页</p></body></html>";
    const std::string url = "file://localhost" + file.string() + "?appid=1";
    ASSERT_TRUE(KWWebViewController::isLocalPage(url));
    openPage(url);
    EXPECT_TRUE(kit->webViewController()->navigationController()->isNavigationBarHidden());
    // The file path does not show in the page's address: the page takes the platform's https
    // address and keeps just the query "?appid=1".
    EXPECT_EQ(webView()->pageURL(), "https://" + platform.authority() + "/?appid=1");
    EXPECT_TRUE(heard->events.empty());

    auto outside = New<KWWebViewKit>();
    // The file has the same name but lies outside the bundle. Opening still returns true; the
    // refusal arrives later as a failed load, and the rfind check asks that the event start with
    // "network error".
    ASSERT_TRUE(outside->openWithUrl("file://localhost/etc/local.html", "", Weak<KWWebViewKitDelegate>(heard)));
    settle();
    ASSERT_EQ(heard->events.size(), 1u) << "a file outside the bundle is not read";
    EXPECT_EQ(heard->events[0].rfind("network error", 0), 0u);
    GeneratedResources::setPath(savedGenerated);
}

TEST_F(WebViewKitTest, RotationQuestionsGoToTheDelegateWithDefaults) {
    openPage(page("/rot", "转", "<p>转</p>"));
    auto navigation = kit->webViewController()->navigationController();
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), UIInterfaceOrientationMaskAll);
    EXPECT_TRUE(navigation->shouldAutorotate());
    struct Portrait : KitHeard {
        std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithWebkit(KWWebViewKit&) override {
            return UIInterfaceOrientationMaskPortrait;
        }
        std::optional<bool> shouldAutorotateWithWebkit(KWWebViewKit&) override { return false; }
    };
    auto portrait = New<Portrait>();
    // The delegate is exchanged while the window is open, and the same navigation controller
    // answers differently at once, so it asks anew and stores nothing. The local reference keeps
    // the weakly held delegate alive.
    kit->setDelegate(Weak<KWWebViewKitDelegate>(portrait));
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
    EXPECT_FALSE(navigation->shouldAutorotate());
}

TEST_F(WebViewKitTest, TheBarPictureComesFromTheAppsResourcesWhenItShipsOne) {
    // No "NavigationBar" entry and no picture in the bundle: the platform's bar.
    const auto path = KWWebNavigationController::navigationBarImagePath();
    ASSERT_TRUE(path);
    EXPECT_NE(path->find("VelmorOpenApi_IOS_Bundle.bundle/velmorSDKNavigationBar.png"), std::string::npos);
    openPage(page("/bar", "栏", "<p>栏</p>"));
    // A path comes back even though no picture lies there; the bar then stays without a background
    // image.
    EXPECT_FALSE(kit->webViewController()->navigationController()->navigationBar()->backgroundImageForBarMetrics(UIBarMetrics::Default));
}

}  // namespace
}  // namespace velmorwebtest
