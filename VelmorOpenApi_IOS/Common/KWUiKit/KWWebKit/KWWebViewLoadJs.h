#pragma once
// Writes the signed-in user's encrypted token into the local storage of the
// platform's social-space pages, so that its pages opened later find it: a
// zero-size hidden web view in the key window loads the page host once and
// is removed when the load ends. The token is written only into that
// platform https page. One shared instance; main thread only.
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "web/UIWebView.h"

class KWWebViewLoadJs : public NSObject, public UIWebViewDelegate {
public:
    static Ref<KWWebViewLoadJs> getInstance();
    // Drops the shared instance and its web view.
    static void clear();

    // Nothing unless all three are given.
    void loadJS(const std::optional<std::string>& appId, const std::optional<std::string>& openId,
                const std::optional<std::string>& key);

    const Ref<UIWebView>& webView() const { return webView_; }
    // The script that stores the key under "<open id>_<app id>".
    std::string storageScript() const;

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidCreateJavaScriptContext(UIWebView& webView, ScriptContext& context) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const Ref<NSError>& error) override;

private:
    void removeWebView();
    // Whether the address is the social-space page host over https.
    static bool isPageHost(const std::string& url);

    Ref<UIWebView> webView_;
    std::string key_;
    std::string openId_;
    std::string appId_;
};
