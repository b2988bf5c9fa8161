// The web view's local storage (one table per origin, shared by the views of
// the process) and document.domain.
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "uikit/UIWindow.h"
#include "web/UIWebView.h"
#include "web/WebStorage.h"

namespace {

// Loads small pages at chosen addresses and drives localStorage and document.domain through
// script, reading results back as strings. The store is one process-wide object, so two views in a
// test can see each other's writes, and the fixture empties it before and after a test to keep
// tests apart. A test gets its view from pageAt, which waits for the load to settle, and then
// passes it to run.
class WebStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebStorage::shared().resetForTesting();
        window = New<UIWindow>(CGRect{0, 0, 375, 667});
        window->makeKeyAndVisible();
    }
    void TearDown() override { WebStorage::shared().resetForTesting(); }
    // A page shown at the address, in a zero-size view of the window.
    Ref<UIWebView> pageAt(const std::string& url) {
        auto view = New<UIWebView>(CGRect());
        window->addSubview(view);
        view->loadHTMLString("<html><head><title>t</title></head><body></body></html>", url);
        EXPECT_TRUE(testenv::settle());
        return view;
    }
    static std::string run(const Ref<UIWebView>& view, const std::string& code) {
        return view->stringByEvaluatingJavaScriptFromString(code);
    }
    Ref<UIWindow> window;
};

// An origin is scheme, host and port. The explicit :443 is the https default, so the first two
// pages share a table, while port 8443 and plain http get their own.
TEST_F(WebStorageTest, EachOriginHasItsOwnTable) {
    auto a = pageAt("https://a.example/one");
    auto sameOrigin = pageAt("https://a.example:443/two?x=1");
    auto otherPort = pageAt("https://a.example:8443/");
    auto plain = pageAt("http://a.example/");
    run(a, "localStorage.setItem('k', 'v'); localStorage.setItem('n', 5);");
    // Items are kept as text, so + joins instead of adding: "v", then "5", then the length 2 give
    // "v52".
    EXPECT_EQ(run(sameOrigin, "localStorage.getItem('k') + localStorage.getItem('n') + localStorage.length"), "v52");
    EXPECT_EQ(run(otherPort, "String(localStorage.getItem('k'))"), "null");
    EXPECT_EQ(run(plain, "String(localStorage.getItem('k'))"), "null");
    EXPECT_EQ(run(a, "localStorage.key(0) + ',' + localStorage.key(1) + ',' + localStorage.key(2)"), "k,n,null");
    run(sameOrigin, "localStorage.removeItem('k')");
    // Only n is left after the removal, so "null" is followed by the length 1.
    EXPECT_EQ(run(a, "String(localStorage.getItem('k')) + localStorage.length"), "null1");
    run(a, "localStorage.clear()");
    EXPECT_EQ(run(sameOrigin, "String(localStorage.length)"), "0");
    EXPECT_EQ(WebStorage::originOf("https://A.Example/x"), "https://a.example:443");
}

TEST_F(WebStorageTest, PagesWithoutAnOriginHaveNoStorage) {
    auto blank = pageAt("");
    EXPECT_EQ(run(blank, "String(window.localStorage)"), "null");
    EXPECT_EQ(run(blank, "window.localStorage ? 'yes' : 'no'"), "no");
    EXPECT_FALSE(WebStorage::originOf("file:///tmp/x.html"));
}

TEST_F(WebStorageTest, TheQuotaRefusesWhatWouldNotFit) {
    auto page = pageAt("https://big.example/");
    // Joining 1024 * 1024 + 1 empty slots gives 1024 * 1024 letters. k0 to k3 fit, the fifth
    // setItem throws, and the catch reads a length of 4.
    EXPECT_EQ(run(page, "var s = new Array(1024 * 1024 + 1).join('x');"
                        "try { for (var i = 0; i < 8; ++i) localStorage.setItem('k' + i, s); 'stored' }"
                        " catch (e) { 'refused at ' + localStorage.length }"),
              "refused at 4");
    // Needs the four large items stored by the script above.
    EXPECT_EQ(run(page, "localStorage.setItem('k0', 'small'); localStorage.getItem('k0')"), "small")
        << "replacing an item counts the new size only";
}

TEST_F(WebStorageTest, DocumentDomainMayOnlyBecomeAParentDomain) {
    auto page = pageAt("https://m.lumio.example/p");
    EXPECT_EQ(run(page, "document.domain"), "m.lumio.example");
    struct Case {
        const char* domain;
        const char* result;
    };
    // The cases share one page, so their order matters: once "lumio.example" is accepted, the
    // longer "m.lumio.example" is refused. The upper-case spelling still matches and reads back in
    // lower case below.
    for (const Case& c : {Case{"other.example", "refused"}, Case{"example", "refused"}, Case{"lumio.example", "ok"},
                          Case{"m.lumio.example", "refused"}, Case{"LUMIO.example", "ok"}}) {
        EXPECT_EQ(run(page, std::string("try { document.domain = '") + c.domain + "'; 'ok' } catch (e) { 'refused' }"),
                  c.result)
            << c.domain;
    }
    EXPECT_EQ(run(page, "document.domain"), "lumio.example");
    auto numeric = pageAt("https://127.0.0.1:8443/");
    EXPECT_EQ(run(numeric, "document.domain"), "127.0.0.1");
    // A numeric address has no parent domain, so its tail is refused although the text matches;
    // only the whole address is accepted.
    EXPECT_EQ(run(numeric, "try { document.domain = '0.0.1'; 'ok' } catch (e) { 'refused' }"), "refused");
    EXPECT_EQ(run(numeric, "try { document.domain = '127.0.0.1'; 'ok' } catch (e) { 'refused' }"), "ok");
}

}  // namespace
