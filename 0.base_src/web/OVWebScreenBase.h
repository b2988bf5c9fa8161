#pragma once
// What the app's web screens share: the web view (made on first access), the
// page-progress tracker between the web view and the screen, the 2-point
// progress bar along the navigation bar's lower edge, the title taken from
// the page, the router check of links, and the bridge with its share
// functions for the maker's pages.
#include <string>

#include "base/OVBaseViewController.h"
#include "web/UIWebView.h"
#include "web/WebViewProgress.h"

class OVCenterJSObject;
class UIBarButtonItem;
class UIImage;
class UIProgressView;

class OVWebScreenBase : public OVBaseViewController, public UIWebViewDelegate, public WebViewProgressDelegate {
public:
    ~OVWebScreenBase() override;

    Ref<UIWebView> mWebView();
    const Ref<WebViewProgress>& progressProxy() const { return progressProxy_; }
    const Ref<UIProgressView>& progressView() const { return progressView_; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void webViewProgressUpdateProgress(WebViewProgress& progress, double value) override;

    // A plain page's load events: the network activity indicator from the
    // start to the end or failure of a load; after either the left items
    // follow the history; after a finished load the title and no selection.
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;

    // The back item ("navigationBar_back_image.png") and the close item, made
    // on first use; their taps call customBackItemClicked and closeItemClicked.
    Ref<UIBarButtonItem> customBackBarItem();
    Ref<UIBarButtonItem> closeButtonItem();
    // The left items: the back item alone, or a -6.5 space, back and close
    // while the web view can go back.
    virtual void updateNavigationItems();
    // One step back in the web history while there is one, else the screen leaves.
    virtual void customBackItemClicked();
    // The screen leaves, whatever the history.
    virtual void closeItemClicked();

    // The share panel for a page's link, share kind 4 (activity shares); the
    // page's shareSuccess hears the platform.
    virtual void share(const std::string& title, const std::string& desc, const std::string& url);
    // A picture of the whole page, 1 second later, in the picture share panel.
    virtual void shareScreenshot();
    // Tells the page which platform its link was shared to, when it defines
    // shareSuccess (the name is passed as a value, never built into code).
    void notifyShareSuccess(const std::string& platformName);
    // The same for any web view's page.
    static void notifyShareSuccess(UIWebView& webView, const std::string& platform);
    // The picture of the last shareScreenshot.
    const Ref<UIImage>& lastScreenshot() const { return lastScreenshot_; }

    // The title shown for a page title: its first 9 characters and "…" when
    // it is longer than 10.
    static std::string shortTitle(const std::string& title);

protected:
    // Adds the web view (filling the screen), the tracker and the progress bar.
    void setUpWebView();
    // Sets the title from the page and turns off text selection and the
    // long-press callout.
    void applyFinishedPage(UIWebView& webView);
    // True when the router opened a native screen for the link. Links met on
    // a page of another host than the maker's open nothing native.
    bool offerToRouter(UIWebView& webView, const NSURLRequest& request);
    // Installs the bridge on the main queue when the page is one of the maker's.
    void installBridgeIfTrusted(UIWebView& webView, ScriptContext& context);
    void setNetworkActivityIndicatorVisible(bool visible);
    // The title of the close item.
    virtual std::string closeItemTitle() const { return "关闭"; }
    // The left items with or without the close item.
    void showHistoryItems(bool withClose);
    void popThisScreen();
    // Empties the web view ("about:blank") and lets it go, so that nothing of
    // the page keeps running; the next mWebView() makes a new one.
    void releaseWebView();
    bool hasWebView() const { return static_cast<bool>(webView_); }

private:
    Ref<UIWebView> webView_;
    Ref<WebViewProgress> progressProxy_;
    Ref<UIProgressView> progressView_;
    Ref<UIImage> lastScreenshot_;
    Ref<UIBarButtonItem> customBackBarItem_;
    Ref<UIBarButtonItem> closeButtonItem_;
};
