#pragma once
// How the IM library puts its own screens in front of the app without
// touching the app's controllers: the avatar screen in a window of the
// kit's own (the app's windows moved off the screen meanwhile) or as a
// controller the app presents, and the platform's web pages through one
// reused web view kit. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"

class APIResponse;
class KWWebViewKit;
class KWWebViewKitDelegate;
class NSTimer;
class SetHeadImageDelegate;
class SetHeadImageViewController;
class UIImage;
class UIViewController;
class UIWindow;

class KWUiKit : public NSObject {
public:
    static Ref<KWUiKit> initWithAppId(const std::string& appId);
    ~KWUiKit() override;

    const std::string& appId() const { return appId_; }

    // The avatar screen in the kit's window; false without an image or while
    // a kit window is open.
    bool popSetHeadImageViewWnd(Weak<SetHeadImageDelegate> delegate, const Ref<UIImage>& image,
                                const std::optional<std::string>& fileName, const std::optional<std::string>& userNick);
    // The avatar screen for the app to present; null without an image.
    Ref<SetHeadImageViewController> getHeadImageViewController(Weak<SetHeadImageDelegate> delegate,
                                                               const Ref<UIImage>& image,
                                                               const std::optional<std::string>& fileName,
                                                               const std::optional<std::string>& userNick);
    // A platform page in the kit's one web view kit.
    bool popWebViewWnd(const std::string& url, const std::string& webTitle, Weak<KWWebViewKitDelegate> delegate);
    // A platform page as a controller for the app to present.
    Ref<UIViewController> getWebViewController(const std::string& url, const std::string& webTitle,
                                               Weak<KWWebViewKitDelegate> delegate);

    // Routed to the window's screen, else to the held controller.
    bool setViewControllerData(const Value& data);
    bool setViewControllerResponse(const Ref<APIResponse>& response);
    void doClose();

    const Ref<UIWindow>& window() const { return window_; }
    const Ref<SetHeadImageViewController>& headImageViewController() const { return headImageViewController_; }
    const Ref<KWWebViewKit>& webViewKit() const { return webViewKit_; }
    const std::vector<Ref<UIWindow>>& windowsArray() const { return windowsArray_; }

private:
    Ref<SetHeadImageViewController> makeScreen(Weak<SetHeadImageDelegate> delegate,
                                               const std::optional<std::string>& fileName,
                                               const std::optional<std::string>& userNick) const;
    void scheduleSetPic(double seconds, const Ref<UIImage>& image, const std::optional<std::string>& userNick);
    void onTimerSetPic(const Ref<UIImage>& image, const std::optional<std::string>& userNick);
    // The screen shown in the kit's window, else null.
    Ref<SetHeadImageViewController> windowScreen() const;
    void closeWindow();

    std::string appId_;
    Ref<SetHeadImageViewController> headImageViewController_;
    Ref<KWWebViewKit> webViewKit_;
    Ref<UIWindow> window_;
    Weak<UIWindow> keywindow_;
    Ref<NSTimer> timer_;
    std::vector<Ref<UIWindow>> windowsArray_;
};
