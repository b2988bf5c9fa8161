#pragma once
// One page of the IM platform in a window of its own above the app: a bar
// with the page's title and "关闭", the web view and a spinner. The window
// slides in from the left and out to the left. The page may command the kit
// through "KWWebViewKit://<operation>/<argument>/…" addresses (bar buttons
// with scripts, title, bar visibility, close), honoured only from the
// platform's own https hosts. Failures, the close with its last error,
// navigation decisions and rotation go to the delegate. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "Common/KWUiKit/KWWebKit/KWWebViewControllerDelegate.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewKitDelegate.h"
#include "core/NSObject.h"

class KWWebViewController;
class UIWindow;

class KWWebViewKit : public NSObject, public KWWebViewControllerDelegate {
public:
    // The slide of the window in and out.
    static constexpr double kWebViewKitSlideSeconds = 0.3;
    // The page-command scheme (compared without regard to case).
    static constexpr const char* kWebViewKitCommandScheme = "KWWebViewKit";

    KWWebViewKit() = default;
    KWWebViewKit(std::string url, std::string title, Weak<KWWebViewKitDelegate> delegate);
    // Dropping the kit tears its window down without reporting.
    ~KWWebViewKit() override;

    // Opens the window and the page (a window still open is torn down first).
    bool open();
    bool openWithUrl(const std::string& url, const std::string& title, Weak<KWWebViewKitDelegate> delegate);
    // Without a page: open; with one: the new address in the same window.
    void loadReqURL(const std::string& url, const std::string& title, Weak<KWWebViewKitDelegate> delegate);
    // A page for the caller to present itself; no window.
    Ref<KWWebViewController> getViewControllerWithUrl(const std::string& url, const std::string& title,
                                                      Weak<KWWebViewKitDelegate> delegate);

    void doClose();
    void doCloseWithNotAnimation();
    // The "关闭" button: the page reports its close, then the window goes.
    void onClickClose();
    void setLeftNavigationBarButton(const std::optional<std::string>& title, const std::optional<std::string>& js);
    void setRightNavigationBarButton(const std::optional<std::string>& title, const std::optional<std::string>& js);
    void setNavigationTitle(const std::optional<std::string>& title);
    // Both flags are texts read as booleans ("1", "true", "YES").
    void setNavigationBarHidden(const std::optional<std::string>& hidden, const std::optional<std::string>& animated);
    void MoveOtherWindowOutOfFrame();
    void MoveOtherWindowIntoFrame();
    // Tears the window down at once.
    void closeWindow();

    // Runs a page command address; false when it is no command of the kit.
    bool performCommand(const std::string& url);
    // Whether an address lies on one of the platform's own https hosts (the
    // open API's, the public web site's, the social-space pages').
    static bool isPlatformHttpsURL(const std::string& url);

    const Ref<KWWebViewController>& webViewController() const { return webViewController_; }
    const Ref<UIWindow>& window() const { return window_; }
    bool isClosing() const { return isClosing_; }
    const std::string& requestUrl() const { return requestUrl_; }
    void setRequestUrl(std::string url) { requestUrl_ = std::move(url); }
    const std::string& webTitle() const { return webTitle_; }
    void setWebTitle(std::string title) { webTitle_ = std::move(title); }
    Ref<KWWebViewKitDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<KWWebViewKitDelegate> delegate) { delegate_ = std::move(delegate); }

    // As the page's delegate.
    void webViewControllerDidCloseWithLastError(KWWebViewController& page, const Ref<NSError>& error) override;
    void webViewControllerDidFailLoadWithError(KWWebViewController& page, const Ref<NSError>& error) override;
    std::optional<bool> webViewControllerShouldStartLoadWithRequest(KWWebViewController& page,
                                                                    const NSURLRequest& request,
                                                                    UIWebViewNavigationType type) override;
    std::optional<bool> webViewControllerShouldAutorotateToInterfaceOrientation(
        KWWebViewController& page, UIInterfaceOrientation orientation) override;
    std::optional<UIInterfaceOrientationMask> supportedInterfaceOrientationsWithWebVC(KWWebViewController& page) override;
    std::optional<bool> shouldAutorotateWithWebVC(KWWebViewController& page) override;

private:
    void closeAnimated(bool animated);
    void setBarButton(bool left, const std::optional<std::string>& title, const std::optional<std::string>& js);

    Ref<KWWebViewController> webViewController_;
    bool isClosing_ = false;
    Ref<UIWindow> window_;
    Weak<UIWindow> keywindow_;
    std::vector<Ref<UIWindow>> windowsArray_;
    std::string requestUrl_;
    std::string webTitle_;
    Weak<KWWebViewKitDelegate> delegate_;
};
