#pragma once
// The web article page: the item's page ("newsurl") in a web view, with a
// spinner, a retry picture while no load has succeeded, a share button once a
// load has finished, links whose query
// carries NeedLogin=1 refused until someone is signed in, and the reading
// settings applied to the page's style class.
//
// Links with another scheme than http(s) are neither followed nor handed to
// the system (the in-app router takes app links where it exists). Texts put
// into page script are escaped as script string literals.
//
// The maker's pages get the script object "Orvyn" whose share(title,
// content, url) opens the share panel; after a share the page's own
// shareSuccess hears the target's report code (as a value, never pasted
// into code). Other pages get no object.
#include <string>

#include "news/OVInfoBrowserViewController.h"
#include "web/UIWebView.h"

class UIActivityIndicatorView;
class UIImageView;

class OVInfoWebBrowserViewController : public OVInfoBrowserViewController, public UIWebViewDelegate {
public:
    static constexpr double kArticleTimeout = 10;
    // The accessibility label of the share button (a picture).
    static constexpr const char* kShareTitle = "分享";

    ~OVInfoWebBrowserViewController() override;

    // Made on first use.
    Ref<UIWebView> webView();
    Ref<UIImageView> tipImage();
    Ref<UIActivityIndicatorView> hudView();
    bool firstWebViewDidFinishLoad() const { return firstWebViewDidFinishLoad_; }

    // `text` as the body of a single-quoted script string.
    static std::string scriptEscaped(const std::string& text);

    void setupLayoutSubViews() override;
    void viewDidLoad() override;
    void tapTipImage();
    // The share panel for the article (the bar's picture "post_more_image.png",
    // there after the first load).
    void shareInfo();
    // The script object's share.
    void share(const std::string& title, const std::string& content, const std::string& url);
    void afterSettingBrowserFontSizeAndShowType() override;
    // Fills an article template page with the item (escaped).
    void parseAndInitContent();

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;
    void webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) override;

protected:
    void didInit() override;

private:
    void loadArticle();

    Ref<UIWebView> webView_;
    Ref<UIImageView> tipImage_;
    Ref<UIActivityIndicatorView> hudView_;
    bool firstWebViewDidFinishLoad_ = false;
};
