/*
 * Runs UIWebView on pages from a local HTTP server, from HTML strings and from bundle files, and
 * checks what the page, its scripts and the delegate get to see. The fixture puts one web view
 * into a key window. A test starts a load, waitForLoads pumps the main run loop until the delegate
 * has counted enough finished or failed loads, and only then are titles, script values and drawn
 * views read. The counts grow through a test, so a wait names the running total. Page timers
 * follow the run loop's clock, which the tests move with advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/RunLoop.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "network/http/NSHTTPCookie.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/http/NSURLError.h"
#include "support/TestEnvironment.h"
#include "support/servers/ClosedLoopbackPort.h"
#include "support/servers/HttpTestServer.h"
#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"
#include "storage/NSError.h"
#include "storage/NSUserDefaults.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWindow.h"
#include "uikit/UITestDriver.h"
#include "web/UIWebView.h"
#include "web/WebPage.h"
#include "web/WebViewProgress.h"

namespace {

// Keeps what the web view reports so that a test can read it once a load has ended. A test can
// also step into the callbacks by setting allow or onContext; left empty, they change nothing.
class RecordingWebDelegate : public NSObject, public UIWebViewDelegate {
public:
    // One entry for each navigation put to the delegate, refused ones included: the full address
    // and what set it off.
    std::vector<std::pair<std::string, UIWebViewNavigationType>> asked;
    std::vector<std::string> alerts;
    std::vector<double> progress;
    int finished = 0;
    int failed = 0;
    // The code of the latest failure, or 0 if that came without an error object. A later success
    // does not reset it, so read it together with the counts.
    long lastErrorCode = 0;
    int contexts = 0;
    std::function<bool(const NSURLRequest&)> allow;
    std::function<void(ScriptContext&)> onContext;

    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override {
        // Logged before the answer is worked out, so a refused navigation leaves its entry too.
        asked.emplace_back(request.URLString(), type);
        return allow ? allow(request) : true;
    }
    void webViewDidFinishLoad(UIWebView&) override { ++finished; }
    void webViewDidFailLoadWithError(UIWebView&, const Ref<NSError>& error) override {
        ++failed;
        lastErrorCode = error ? error->code() : 0;
    }
    void webViewDidCreateJavaScriptContext(UIWebView&, ScriptContext& context) override {
        // Counted before the test's own function runs, so the count holds whether or not onContext
        // is set.
        ++contexts;
        if (onContext) onContext(context);
    }
    void webViewDidUpdateProgress(UIWebView&, double value) override { progress.push_back(value); }
    void webViewRunJavaScriptAlert(UIWebView&, const std::string& message) override { alerts.push_back(message); }
};

// The script budget of pages made while it lives (the default is long for a test).
class WebScriptBudgetForTest {
public:
    // The member initialiser runs before the body, so saved_ holds the budget from before the
    // change.
    explicit WebScriptBudgetForTest(double seconds) : saved_(WebPage::scriptBudgetSeconds()) {
        WebPage::setScriptBudgetSeconds(seconds);
    }
    // Runs on every way out of the scope, so a failed ASSERT, which returns early, does not leave
    // the short budget to later tests.
    ~WebScriptBudgetForTest() { WebPage::setScriptBudgetSeconds(saved_); }
    // A copy would put the saved budget back a second time, perhaps while another guard is in
    // force.
    WebScriptBudgetForTest(const WebScriptBudgetForTest&) = delete;
    WebScriptBudgetForTest& operator=(const WebScriptBudgetForTest&) = delete;

private:
    double saved_;
};

// The framework builds a new object for each test, so the counts start at zero. Members are
// released in reverse order, so the server goes last, after the views whose requests it answers.
class UIWebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>(CGRect{0, 0, 375, 667});
        window->makeKeyAndVisible();
        webView = New<UIWebView>(CGRect{0, 0, 375, 667});
        // The view has to be in the window: page timers stand still while it is off screen, and
        // the test driver searches from the window.
        window->addSubview(webView);
        delegate = New<RecordingWebDelegate>();
        webView->setDelegate(delegate);
    }

    // Real sockets: pump the loop until the count of finished or failed loads grows.
    bool waitForLoads(int count) {
        // The count is the total since the test began, not the number of new loads. A failed load
        // ends the wait as well, so the caller must check which outcome it got. The result is
        // false when the limit of 10 runs out first.
        return RunLoop::main().runUntil([&] { return delegate->finished + delegate->failed >= count; }, 10);
    }

    testsupport::HttpTestServer server;
    Ref<UIWindow> window;
    Ref<UIWebView> webView;
    Ref<RecordingWebDelegate> delegate;
};


TEST_F(UIWebViewTest, LoadsAPageAndShowsTitleTextLinksAndImages) {
    server.reply("GET", "/page", {200, "text/html; charset=utf-8",
                                  "<html><head><title>  Member\n centre </title></head><body>"
                                  "<h1>Welcome</h1><p>First <b>line</b><br>second line</p>"
                                  "<a href='/next?x=1'>Next page</a><img src='/p.png' width=40 height=20>"
                                  "</body></html>"});
    webView->loadRequest(NSURLRequest(server.url("/page")));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(webView->pageTitle(), "Member centre");
    EXPECT_EQ(webView->pageURL(), server.url("/page"));
    // The script side has to see the same folded title as the native side.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "Member centre");
    UITestDriver driver(window);
    EXPECT_NE(driver.findByText("Welcome"), nullptr);
    // The bold tag does not split the line but the br does, so each half is found as a text of its
    // own.
    EXPECT_NE(driver.findByText("First line"), nullptr);
    EXPECT_NE(driver.findByText("second line"), nullptr);
    EXPECT_NE(driver.findByText("Member centre", true), nullptr);
    // A link is drawn as a button, so the cast proves its kind and gives the driver something to
    // tap.
    auto link = std::dynamic_pointer_cast<UIButton>(driver.findByText("Next page"));
    ASSERT_NE(link, nullptr);
    EXPECT_NE(driver.findByClassName("WebImageBlockView"), nullptr);
    // Calling back() on an empty vector is undefined, so the test must end here if no progress
    // came.
    ASSERT_FALSE(delegate->progress.empty());
    EXPECT_EQ(delegate->progress.back(), 1.0);
    // The page's request carried the web agent (the picture's request, made
    // by the image cache, may have come in after it).
    const auto requests = server.requests();
    const auto page = std::find_if(requests.begin(), requests.end(),
                                   [](const testsupport::RecordedRequest& r) { return r.path == "/page"; });
    ASSERT_NE(page, requests.end());
    EXPECT_EQ(page->header("User-Agent"), UIWebView::userAgent());

    // Tapping the link asks the delegate, then loads the resolved address.
    server.reply("GET", "/next", {200, "text/html", "<title>Two</title><p>two</p>"});
    // The reply is registered for /next while the link asks for /next?x=1: the server matches the
    // path without its query.
    ASSERT_TRUE(driver.tap(link));
    ASSERT_TRUE(waitForLoads(2));
    ASSERT_FALSE(delegate->asked.empty());
    // The delegate gets the address resolved against the page and with its query, not the href as
    // written.
    EXPECT_EQ(delegate->asked.back().first, server.url("/next?x=1"));
    EXPECT_EQ(delegate->asked.back().second, UIWebViewNavigationType::LinkClicked);
    EXPECT_EQ(webView->pageTitle(), "Two");
    // Following the link put the first page into the history.
    EXPECT_TRUE(webView->canGoBack());
}

TEST_F(UIWebViewTest, FilePicturesLoadOnlyFromInsideTheBundle) {
    namespace fs = std::filesystem;
    const fs::path root = testenv::sandboxRoot() / "web-bundle";
    const fs::path bundle = root / "App";
    fs::create_directories(bundle / "Pictures.bundle");
    // 2 by 2 pixels of four bytes make the 16 values.
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200)));
    // The same valid picture is written three times, twice inside the bundle and once beside it,
    // so a picture that is not drawn was turned down for its address and not for its content.
    for (const fs::path& file : {bundle / "Pictures.bundle" / "smile@2x.png", bundle / "a b.png", root / "secret.png"}) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                     static_cast<std::streamsize>(png.size()));
    }
    // The link lies inside the bundle but leads out of it, so the text of its path alone does not
    // tell where the file is.
    fs::create_symlink(root / "secret.png", bundle / "link.png");
    // Both settings are shared by the whole process, so they are noted before the change and put
    // back at the end.
    const std::string mainBefore = NSBundle::mainBundle()->bundlePath();
    const std::string generatedBefore = GeneratedResources::path();
    NSBundle::setMainBundlePath(bundle.string());

    const std::string inBundle = "file://" + bundle.string();
    struct Case {
        std::string src;
        bool drawn;
    };
    // Drawn are files inside the bundle under a plain path, with no host or with localhost, and
    // %20 is read as a space. A path with '..' is turned down even when it leads back into the
    // bundle, as in the fourth case. The same goes for a link that leads out, a missing file, the
    // bundle folder itself, another host and an encoded zero byte.
    const Case cases[] = {
        {inBundle + "/Pictures.bundle/smile@2x.png", true},
        {"file://localhost" + bundle.string() + "/a%20b.png", true},
        {inBundle + "/Pictures.bundle/../../secret.png", false},
        {inBundle + "/Pictures.bundle/../a%20b.png", false},
        {"file://" + (root / "secret.png").string(), false},
        {inBundle + "/link.png", false},
        {inBundle + "/missing.png", false},
        {inBundle, false},
        {"file://elsewhere.test" + bundle.string() + "/a%20b.png", false},
        {inBundle + "/a%00b.png", false},
    };
    int loads = 0;
    for (const auto& c : cases) {
        webView->loadHTMLString("<p>x</p><img src=\"" + c.src + "\" width=25 height=25>");
        // waitForLoads takes a running total, so the counter goes up by one for each page.
        ASSERT_TRUE(waitForLoads(++loads)) << c.src;
        auto block = std::dynamic_pointer_cast<UIImageView>(UITestDriver(window).findByClassName("WebImageBlockView"));
        // The block is there in either case, since the markup gives its size; only its image is
        // null when the file is not drawn.
        ASSERT_TRUE(block) << c.src;
        EXPECT_EQ(block->image() != nullptr, c.drawn) << c.src;
    }
    NSBundle::setMainBundlePath(mainBefore);
    GeneratedResources::setPath(generatedBefore);
}

TEST_F(UIWebViewTest, FilePagesLoadOnlyFromInsideTheBundle) {
    namespace fs = std::filesystem;
    const fs::path root = testenv::sandboxRoot() / "web-pages";
    const fs::path bundle = root / "App";
    fs::create_directories(bundle / "Pages.bundle");
    const auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    // The link is relative and has an encoded space, so following it checks both steps:
    // more%20terms.htm is resolved next to this page and then read as the file "more terms.htm".
    write(bundle / "Pages.bundle" / "terms.htm",
          "<title>Terms</title><p>Read these terms.</p><a href='more%20terms.htm'>More</a>");
    write(bundle / "Pages.bundle" / "more terms.htm", "<title>More</title><p>Second page.</p>");
    // Its text is looked for after each refused load, so it has to differ from the text of the
    // other pages.
    write(root / "secret.htm", "<title>Secret</title><p>not for pages</p>");
    fs::create_symlink(root / "secret.htm", bundle / "link.htm");
    const std::string mainBefore = NSBundle::mainBundle()->bundlePath();
    const std::string generatedBefore = GeneratedResources::path();
    NSBundle::setMainBundlePath(bundle.string());
    UITestDriver driver(window);

    // A page of the bundle shows with its title, and its relative link leads
    // to the next page of the bundle.
    const std::string inBundle = "file://" + bundle.string();
    webView->loadRequest(NSURLRequest(inBundle + "/Pages.bundle/terms.htm"));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(webView->pageTitle(), "Terms");
    EXPECT_NE(driver.findByText("Read these terms."), nullptr);
    ASSERT_TRUE(driver.tapText("More"));
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(webView->pageTitle(), "More");
    EXPECT_NE(driver.findByText("Second page."), nullptr);

    // Everything else fails the load with its reason and shows nothing new.
    struct Case {
        std::string url;
        long code;
    };
    // The code tells two refusals apart. An address that is not plainly inside the bundle gets the
    // permission error, whether or not a file is there, as missing.htm beside the bundle shows.
    // Inside the bundle, a missing file or a folder gets the not-found error. Dot segments count
    // as outside even when they lead back in, also when written as %2e%2e. The form "file:/"
    // without an authority part is an unsupported address.
    const Case refused[] = {
        {inBundle + "/Pages.bundle/../../secret.htm", NSURLErrorNoPermissionsToReadFile},
        {inBundle + "/Pages.bundle/../Pages.bundle/terms.htm", NSURLErrorNoPermissionsToReadFile},
        {inBundle + "/Pages.bundle/%2e%2e/Pages.bundle/terms.htm", NSURLErrorNoPermissionsToReadFile},
        {"file://" + (root / "secret.htm").string(), NSURLErrorNoPermissionsToReadFile},
        {inBundle + "/link.htm", NSURLErrorNoPermissionsToReadFile},
        {"file:///etc/passwd", NSURLErrorNoPermissionsToReadFile},
        {"file://" + (root / "missing.htm").string(), NSURLErrorNoPermissionsToReadFile},
        {"file://elsewhere.test" + bundle.string() + "/Pages.bundle/terms.htm", NSURLErrorNoPermissionsToReadFile},
        {inBundle + "/Pages.bundle/terms%00.htm", NSURLErrorNoPermissionsToReadFile},
        {inBundle + "/Pages.bundle/missing.htm", NSURLErrorFileDoesNotExist},
        {inBundle + "/Pages.bundle", NSURLErrorFileDoesNotExist},
        {"file:/etc/passwd", NSURLErrorUnsupportedURL},
    };
    // Starts at 2 for the two pages that finished above.
    int loads = 2;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.url);
        webView->loadRequest(NSURLRequest(c.url));
        ASSERT_TRUE(waitForLoads(++loads));
        EXPECT_EQ(delegate->lastErrorCode, c.code);
        // The count stays at 2, so it was a failure that ended the wait, and the title below is
        // still that of the last page that loaded.
        EXPECT_EQ(delegate->finished, 2);
        EXPECT_EQ(driver.findByText("not for pages"), nullptr);
        EXPECT_EQ(webView->pageTitle(), "More");
    }
    NSBundle::setMainBundlePath(mainBefore);
    GeneratedResources::setPath(generatedBefore);
}

TEST_F(UIWebViewTest, RefusedNavigationLoadsNothing) {
    server.reply("GET", "/page", {200, "text/html", "<p>x</p>"});
    delegate->allow = [](const NSURLRequest&) { return false; };
    webView->loadRequest(NSURLRequest(server.url("/page")));
    // No load callback is due, so waitForLoads would only run into its limit. Settling instead
    // gives a request started against the delegate's answer the chance to show up.
    testenv::settle();
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(delegate->finished + delegate->failed, 0);
    // The question was put once, and the refusal was not followed by a second try.
    EXPECT_EQ(delegate->asked.size(), 1u);
}

TEST_F(UIWebViewTest, ScriptsRunWithTheDocumentModelAndFetchedScripts) {
    // The inline script reads fromLib, so the fetched script has to run before the inline one that
    // follows it. Otherwise the text of 'out' could not begin with lib.
    server.reply("GET", "/lib.js", {200, "application/javascript", "var fromLib = 'lib';"});
    server.reply("GET", "/page",
                 {200, "text/html",
                  "<title>Old</title><body><p id='out'>before</p><span id='n' data-k='v'>x</span>"
                  "<script src='/lib.js'></script>"
                  "<script>document.getElementById('out').textContent = fromLib + ' ' + location.pathname + "
                  "location.search + ' ' + document.getElementById('n').getAttribute('data-k');"
                  "document.title = 'New'; alert('hello'); window.later = 0;"
                  "setTimeout(function () { later = 1; document.getElementById('out').innerHTML = '<b>t</b>'; }, "
                  "1000);</script></body>"});
    webView->loadRequest(NSURLRequest(server.url("/page?q=2")));
    ASSERT_TRUE(waitForLoads(1));
    RunLoop::main().runDue();
    EXPECT_EQ(webView->pageTitle(), "New");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.getElementById('out').textContent"),
              "lib /page?q=2 v");
    EXPECT_EQ(delegate->alerts, std::vector<std::string>{"hello"});
    // Results come back as strings, so the page's number 0 is compared with "0".
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("later"), "0");
    // 0.9 s is short of the 1000 ms timer; the next step makes it 0.9 + 0.2 = 1.1 s, which is past
    // it.
    RunLoop::main().advance(0.9);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("later"), "0");
    RunLoop::main().advance(0.2);  // the timer runs on the run loop's clock
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("later"), "1");
    UITestDriver driver(window);
    // Markup set by script shows as text.
    EXPECT_NE(driver.findByText("<b>t</b>"), nullptr);
}

TEST_F(UIWebViewTest, BrokenPagesAndFailingScriptsStillShow) {
    // Three kinds of trouble: tags left open or closed in the wrong order with a script that does
    // not parse, scripts that throw or never end, and bytes that are not valid UTF-8. The endless
    // loop is cut off by the script budget, which stays at its default here.
    const std::pair<const char*, const char*> pages[] = {
        {"/broken", "<p>kept<div><table><tr><td>cell</b></i><script>var = ;</script><p>after"},
        {"/throws", "<p>kept</p><script>throw new Error('x')</script><script>while(true){}</script><p>after</p>"},
        {"/binary", "\x01\xff\xfe<p>kept</p>\x80 after"},
    };
    int loads = 0;
    for (const auto& [path, html] : pages) {
        server.reply("GET", path, {200, "text/html", html});
        webView->loadRequest(NSURLRequest(server.url(path)));
        ASSERT_TRUE(waitForLoads(++loads)) << path;
        EXPECT_EQ(delegate->failed, 0) << path;
        UITestDriver driver(window);
        // Searches for a label that contains the word, since text from around it may share the
        // label.
        auto found = driver.find([](const UIView& v) {
            auto* label = dynamic_cast<const UILabel*>(&v);
            return label && label->text().find("kept") != std::string::npos;
        });
        EXPECT_NE(found, nullptr) << path;
    }
}

TEST_F(UIWebViewTest, HtmlStringWithBaseAndAboutBlank) {
    webView->loadHTMLString("<title>T</title><a href='x/y'>rel</a>", server.url("/dir/"));
    ASSERT_TRUE(waitForLoads(1));
    // The base given with the string serves as the page's own address.
    EXPECT_EQ(webView->pageURL(), server.url("/dir/"));
    EXPECT_EQ(webView->pageTitle(), "T");
    // Empties the log so that the tap below makes its first entry.
    delegate->asked.clear();
    UITestDriver driver(window);
    // With the navigation refused, the test needs only the resolved address, /dir/ plus x/y, and
    // the server needs no such page.
    delegate->allow = [](const NSURLRequest&) { return false; };
    ASSERT_TRUE(driver.tapText("rel"));
    ASSERT_EQ(delegate->asked.size(), 1u);
    EXPECT_EQ(delegate->asked[0].first, server.url("/dir/x/y"));
    // Back to letting everything through, or about:blank would be refused as well.
    delegate->allow = nullptr;
    webView->loadRequest(NSURLRequest("about:blank"));
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(webView->pageURL(), "about:blank");
    EXPECT_EQ(webView->pageTitle(), "");
}

TEST_F(UIWebViewTest, UnreachableOrUnsupportedAddressesFail) {
    // An address of a scheme the view does not load is still reported as a failure and not dropped
    // in silence, so the wait ends.
    webView->loadRequest(NSURLRequest("ftp://127.0.0.1/file"));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(delegate->failed, 1);
    // A port held closed: one a server just left can be taken by another test's.
    const testsupport::ClosedLoopbackPort closed;
    webView->loadRequest(NSURLRequest("http://127.0.0.1:" + std::to_string(closed.port()) + "/x"));
    ASSERT_TRUE(waitForLoads(2));
    // The count of failures went up, so the second wait did not end on a finished page.
    EXPECT_EQ(delegate->failed, 2);
}

TEST_F(UIWebViewTest, CookiesFromTheStoreAndAgentFromUserDefaults) {
    // Registered before the load, since both the request header and navigator.userAgent take their
    // agent from it.
    NSUserDefaults::standardUserDefaults()->registerDefaults(Value{{"UserAgent", "TestAgent orvyn/1.0"}});
    // The server's address gives the cookie its host, and the path / covers /page, so the cookie
    // matches the request below.
    auto cookie = NSHTTPCookie::fromSetCookieHeader("sid=abc; Path=/", *NSURL::URLWithString(server.url("/")), 0);
    ASSERT_TRUE(cookie.has_value());
    NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookie(*cookie);
    // The page copies the agent its script sees into the title, where it can be compared with the
    // header the server got.
    server.reply("GET", "/page", {200, "text/html", "<script>document.title = navigator.userAgent;</script>"});
    webView->loadRequest(NSURLRequest(server.url("/page")));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "sid=abc");
    EXPECT_EQ(server.lastRequest()->header("User-Agent"), "TestAgent orvyn/1.0");
    EXPECT_EQ(webView->pageTitle(), "TestAgent orvyn/1.0");
}

TEST_F(UIWebViewTest, HistoryBackAndReload) {
    server.reply("GET", "/a", {200, "text/html", "<title>A</title>"});
    // The interval of 0 keeps a timer pending, so reloading and leaving this page both happen with
    // a live timer.
    server.reply("GET", "/b", {200, "text/html", "<title>B</title><script>setInterval(function(){}, 0)</script>"});
    webView->loadRequest(NSURLRequest(server.url("/a")));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_FALSE(webView->canGoBack());
    webView->loadRequest(NSURLRequest(server.url("/b")));
    ASSERT_TRUE(waitForLoads(2));
    // A reload is a load of its own for the count but adds no step to the history: one goBack
    // reaches A, and then nothing is left to go back to.
    webView->reload();
    ASSERT_TRUE(waitForLoads(3));
    EXPECT_TRUE(webView->canGoBack());
    webView->goBack();
    ASSERT_TRUE(waitForLoads(4));
    EXPECT_EQ(webView->pageTitle(), "A");
    EXPECT_EQ(delegate->asked.back().second, UIWebViewNavigationType::BackForward);
    EXPECT_FALSE(webView->canGoBack());
}

TEST_F(UIWebViewTest, ScriptNavigationAsksTheDelegate) {
    server.reply("GET", "/a", {200, "text/html", "<script>location.href = '/b';</script>"});
    server.reply("GET", "/b", {200, "text/html", "<title>B</title>"});
    webView->loadRequest(NSURLRequest(server.url("/a")));
    // The move made by the script is a second load, so the total to wait for is 2.
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(webView->pageTitle(), "B");
    // Entry 0 is the load the test asked for and entry 1 the script's, with /b already resolved to
    // the full address.
    ASSERT_EQ(delegate->asked.size(), 2u);
    EXPECT_EQ(delegate->asked[1].first, server.url("/b"));
}

TEST_F(UIWebViewTest, ContextIsOfferedBeforePageScriptsRun) {
    // Native has to be in place before the page's first script. If this callback came later,
    // Native.hello() would throw and the title would not be "hi".
    delegate->onContext = [](ScriptContext& context) {
        context.exportObject("Native", {{"hello", [](const std::vector<Value>&) {
                                             return ScriptResult::success(Value("hi"));
                                         }}});
    };
    server.reply("GET", "/a", {200, "text/html", "<script>document.title = Native.hello();</script>"});
    webView->loadRequest(NSURLRequest(server.url("/a")));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(delegate->contexts, 1);
    EXPECT_EQ(webView->pageTitle(), "hi");
}

TEST_F(UIWebViewTest, ProgressTrackerForwardsAndReports) {
    class ProgressSink : public NSObject, public WebViewProgressDelegate {
    public:
        std::vector<double> values;
        void webViewProgressUpdateProgress(WebViewProgress&, double value) override { values.push_back(value); }
    };
    // The tracker sits between the web view and the recording delegate: it takes the view's
    // callbacks, hands them on to delegate and sends progress to the sink. waitForLoads reads the
    // counts in delegate, so it can succeed only if the tracker passes the end of the load on.
    auto tracker = New<WebViewProgress>();
    auto sink = New<ProgressSink>();
    tracker->setWebViewProxyDelegate(delegate);
    tracker->setProgressDelegate(sink);
    // Takes the place of the delegate set by the fixture, which from here on hears only what the
    // tracker hands on.
    webView->setDelegate(tracker);
    server.reply("GET", "/a", {200, "text/html", "<p>a</p>"});
    webView->loadRequest(NSURLRequest(server.url("/a")));
    ASSERT_TRUE(waitForLoads(1));
    // Two values at least, so that the first, short of 1, and the last, exactly 1, are different
    // reports.
    ASSERT_GE(sink->values.size(), 2u);
    EXPECT_LT(sink->values.front(), 1.0);
    EXPECT_EQ(sink->values.back(), 1.0);
    // One entry, so the question reached the delegate once and not from both the view and the
    // tracker.
    EXPECT_EQ(delegate->asked.size(), 1u);
}

TEST_F(UIWebViewTest, TimersAreClampedAndStopWithThePage) {
    // f calls itself again with no delay. The interval fires at 100, 200 and 300 ms and is cleared
    // at 350, so m has to end at 3.
    webView->loadHTMLString("<script>var n = 0; function f() { n++; setTimeout(f, 0); } f();"
                            "var m = 0; var id = setInterval(function () { m++; }, 100);"
                            "setTimeout(function () { clearInterval(id); }, 350);</script>");
    ASSERT_TRUE(waitForLoads(1));
    RunLoop::main().advance(0.1);
    // A self-rescheduling zero-delay timer runs every 4 ms, not without end.
    const int runs = std::stoi(webView->stringByEvaluatingJavaScriptFromString("n"));
    // 100 ms hold 25 steps of 4 ms, and f also ran once directly, which makes about 26; the bounds
    // leave some room around that.
    EXPECT_GE(runs, 20);
    EXPECT_LE(runs, 27);
    RunLoop::main().advance(1);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("m"), "3");
    // A new page ends the old page's timers.
    webView->loadHTMLString("<title>next</title>");
    ASSERT_TRUE(waitForLoads(2));
    RunLoop::main().advance(1);
    // The variable is gone and not just unchanged: the new page has a global scope of its own.
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("typeof n"), "undefined");
}

TEST_F(UIWebViewTest, EndlessScriptsSpendOneBudgetAndStopThePage) {
    // Has to be set before the page is made. The short time also keeps the endless scripts below
    // from holding up the test.
    const WebScriptBudgetForTest budget(0.05);
    // Each endless script adds a letter to the title before it loops, so a title of "a" means that
    // the stop ended the whole page and not just the script that ran.
    webView->loadHTMLString("<script>var ticks = 0; setInterval(function () { ticks++; }, 10);</script>"
                            "<script>document.title += 'a'; while (true) {}</script>"
                            "<script>document.title += 'b'; for (;;) { try { while (true) {} } catch (e) {} }</script>"
                            "<script>document.title += 'c'; while (true) {}</script>"
                            "<p>shown</p>");
    ASSERT_TRUE(waitForLoads(1));
    // The first endless script spent the page's budget: the others never ran.
    EXPECT_EQ(webView->pageTitle(), "a");
    // A live 10 ms interval would have about 100 ticks by the end of this second.
    RunLoop::main().advance(1);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("ticks"), "0") << "its timers are cancelled";
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("setTimeout(function () {}, 0)"), "");
    // The next page has a budget of its own.
    webView->loadHTMLString("<script>document.title = 'next';</script>");
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(webView->pageTitle(), "next");
}

TEST_F(UIWebViewTest, ARunawayTimerCostsOneBudget) {
    const WebScriptBudgetForTest budget(0.05);
    // Both intervals are due every 4 ms. The first one writes its run number and then loops until
    // the budget is spent, which stops the page. A title of "run 1" means it never came round
    // again, and others at 0 means the second was cancelled before its first tick.
    webView->loadHTMLString("<script>var runs = 0; var others = 0;"
                            "setInterval(function () { runs++; document.title = 'run ' + runs; while (true) {} }, 4);"
                            "setInterval(function () { others++; }, 4);</script>");
    ASSERT_TRUE(waitForLoads(1));
    RunLoop::main().advance(1);
    EXPECT_EQ(webView->pageTitle(), "run 1");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("others"), "0");
}

TEST_F(UIWebViewTest, TimersWaitWhileThePageIsOffScreen) {
    webView->loadHTMLString("<script>var ticks = 0; setInterval(function () { ticks++; }, 100);"
                            "var late = 0; setTimeout(function () { late++; }, 250);</script>");
    ASSERT_TRUE(waitForLoads(1));
    // Reads a global variable of the page by its name; the value comes back as a string.
    const auto value = [&](const char* name) { return webView->stringByEvaluatingJavaScriptFromString(name); };
    // At 0.15 s the 100 ms interval has fired once and the 250 ms timer not yet.
    RunLoop::main().advance(0.15);
    EXPECT_EQ(value("ticks"), "1");
    webView->removeFromSuperview();
    // Five seconds would hold 50 ticks of the interval, and late would be long due, but off screen
    // neither moves.
    RunLoop::main().advance(5);
    EXPECT_EQ(value("ticks"), "1");
    EXPECT_EQ(value("late"), "0");
    // Back on screen, what came due fires once, then the interval goes on.
    window->addSubview(webView);
    RunLoop::main().advance(0.01);
    // Missed ticks are not made up one by one: the count goes from 1 to 2, not to about 51.
    EXPECT_EQ(value("ticks"), "2");
    EXPECT_EQ(value("late"), "1");
    // The interval counts on from the tick it caught up with, so another 0.1 s brings one more.
    RunLoop::main().advance(0.1);
    EXPECT_EQ(value("ticks"), "3");
}

TEST_F(UIWebViewTest, APictureAddressShowsThePictureNotItsBytes) {
    // 4 by 4 pixels with four bytes each.
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x80);
    const Bytes png = UIImagePNGRepresentation(UIImage::imageWithPixels(4, 4, std::move(rgba)));
    server.reply("GET", "/plan.png", {200, "image/png", std::string(png.begin(), png.end())});
    webView->loadRequest(NSURLRequest(server.url("/plan.png")));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(webView->pageURL(), server.url("/plan.png"));
    UITestDriver driver(window);
    EXPECT_NE(driver.findByClassName("WebImageBlockView"), nullptr);
    // The signature of a PNG file holds the letters PNG, so finding them would mean that the file
    // was shown as a page of text.
    EXPECT_EQ(driver.findByText("PNG", true), nullptr) << "no bytes shown as text";
}

// A page scaled to fit shows a lone picture across the view's width at its
// own proportions; without the setting it keeps the block the markup gives.
TEST_F(UIWebViewTest, APageScaledToFitSpreadsThePictureAcrossTheView) {
    // The picture is twice as wide as it is high, which gives the height to expect at whatever
    // width it is drawn.
    const Bytes png = UIImagePNGRepresentation(
        UIImage::imageWithPixels(200, 100, std::vector<std::uint8_t>(4 * 200 * 100, 0x80)));
    server.reply("GET", "/plan.png", {200, "image/png", std::string(png.begin(), png.end())});
    for (const bool scaled : {true, false}) {
        SCOPED_TRACE(scaled);
        webView->setFrame(CGRect{0, 0, 667, 375});
        webView->setScalesPageToFit(scaled);
        // The counts carry over from the first round to the second, so the target is the current
        // total plus one.
        const int loads = delegate->finished + delegate->failed;
        webView->loadRequest(NSURLRequest(server.url("/plan.png")));
        ASSERT_TRUE(waitForLoads(loads + 1));
        auto block = std::dynamic_pointer_cast<UIImageView>(UITestDriver(window).findByClassName("WebImageBlockView"));
        ASSERT_TRUE(block);
        // The block can be there before its picture is, so its frame is read only after the image
        // has come and the layout has been brought up to date.
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return block->image() != nullptr; }, 10));
        testenv::settle();
        webView->layoutIfNeeded();
        const CGRect frame = block->frame();
        if (scaled) {
            // The view is 667 wide; the bound leaves some room at the sides of the page.
            EXPECT_GT(frame.width(), 600);
            EXPECT_NEAR(frame.height(), frame.width() / 2, 0.5);
        } else {
            // Not scaled, the width follows neither the picture's 200 pixels nor the view's 667
            // points.
            EXPECT_EQ(frame.width(), 90);
        }
    }
}

}  // namespace
