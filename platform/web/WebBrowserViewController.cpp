/*
 * Shows one address in a web view above a strip of back and reload buttons. viewDidLoad builds
 * both views and starts the load, viewWillAppear unhides the navigation controller's toolbar, and
 * each layout pass reads that state to show or hide this screen's own toolbar_. The page's title
 * becomes the screen's title when a load finishes.
 */
#include "web/WebBrowserViewController.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIToolbar.h"

WebBrowserViewController::WebBrowserViewController(std::string url) : url_(std::move(url)) {}

void WebBrowserViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    webView_ = New<UIWebView>();
    webView_->setDelegate(selfRef<WebBrowserViewController>());
    view()->addSubview(webView_);
    toolbar_ = New<UIToolbar>();
    // The handlers hold the controller weakly, since it owns the toolbar that is given these
    // buttons.
    Weak<WebBrowserViewController> weak = selfRef<WebBrowserViewController>();
    auto back = New<UIBarButtonItem>("‹", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->webView_->goBack();
    });
    auto reload = New<UIBarButtonItem>("↻", UIBarButtonItemStyle::Plain, weak, [weak](UIBarButtonItem&) {
        if (auto self = weak.lock()) self->webView_->reload();
    });
    toolbar_->setItems({back, reload});
    view()->addSubview(toolbar_);
    webView_->loadRequest(NSURLRequest(url_));
}

void WebBrowserViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setToolbarHidden(false, animated);
}

void WebBrowserViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    CGRect bounds = view()->bounds();
    auto nav = navigationController();
    const bool showToolbar = nav && !nav->isToolbarHidden();
    toolbar_->setHidden(!showToolbar);
    // Without a visible bar the web view takes the whole height: of 480 points it gets 480,
    // otherwise 436 with the bar starting at 436.
    const CGFloat toolbarHeight = showToolbar ? kToolbarHeight : 0;
    toolbar_->setFrame(CGRect{0, bounds.size.height - kToolbarHeight, bounds.size.width, kToolbarHeight});
    webView_->setFrame(CGRect{0, 0, bounds.size.width, bounds.size.height - toolbarHeight});
}

void WebBrowserViewController::webViewDidFinishLoad(UIWebView& webView) { setTitle(webView.pageTitle()); }
