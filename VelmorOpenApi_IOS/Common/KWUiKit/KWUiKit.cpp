/*
 * Opens the head image screen and web pages, either in a window of its own or as a controller for
 * the caller to present. For the head image, makeScreen prepares the controller and a short timer
 * hands it the picture afterwards. Later data and responses go to the screen in the window if
 * there is one, otherwise to the controller given out last. doClose ends both forms, and
 * closeWindow gives key status back to the earlier window.
 */
#include "Common/KWUiKit/KWUiKit.h"

#include <algorithm>

#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "Common/KWUiKit/KWWebKit/KWWebViewKit.h"
#include "Common/KWUiKit/SetHeadImageViewController.h"
#include "Common/Tools/KwApiTool.h"
#include "Common/Util/KWDataReport.h"
#include "core/NSTimer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {

// All four corners outside the screen (the right and bottom edges count as outside).
bool velmorKitWindowOffScreen(const UIWindow& window) {
    // Take a screen of 375 by 667: a window of that size at x 375 has every corner outside and
    // counts as off screen, while one at 0, 0 has its origin inside and does not.
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGRect frame = window.frame();
    auto inside = [&](CGFloat x, CGFloat y) {
        return x >= screen.origin.x && x < screen.origin.x + screen.size.width && y >= screen.origin.y &&
               y < screen.origin.y + screen.size.height;
    };
    const CGFloat right = frame.origin.x + frame.size.width;
    const CGFloat bottom = frame.origin.y + frame.size.height;
    return !inside(frame.origin.x, frame.origin.y) && !inside(right, frame.origin.y) &&
           !inside(frame.origin.x, bottom) && !inside(right, bottom);
}

void velmorKitReport(const char* action, const std::string& appId) {
    KWDataReport::reportData(0, action, appId);
}

}  // namespace

Ref<KWUiKit> KWUiKit::initWithAppId(const std::string& appId) {
    auto kit = New<KWUiKit>();
    kit->appId_ = appId;
    return kit;
}

KWUiKit::~KWUiKit() {
    // Done here as well as in closeWindow, which returns early when there is no window and would
    // leave the timer running.
    if (timer_) timer_->invalidate();
    closeWindow();
}

Ref<SetHeadImageViewController> KWUiKit::makeScreen(Weak<SetHeadImageDelegate> delegate,
                                                    const std::optional<std::string>& fileName,
                                                    const std::optional<std::string>& userNick) const {
    auto screen = New<SetHeadImageViewController>();
    // A missing file name becomes an empty string, whereas a missing nick skips the setter and
    // leaves the screen's own value.
    screen->setFileName(fileName.value_or(""));
    if (userNick) screen->setNick(*userNick);
    screen->setDelegate(std::move(delegate));
    screen->setAppId(appId_);
    return screen;
}

bool KWUiKit::popSetHeadImageViewWnd(Weak<SetHeadImageDelegate> delegate, const Ref<UIImage>& image,
                                     const std::optional<std::string>& fileName,
                                     const std::optional<std::string>& userNick) {
    // One head image window at a time: while one is open, further calls return false and change
    // nothing.
    if (!image || window_) return false;
    auto application = UIApplication::sharedApplication();
    // Must be read before the new window becomes key, or closeWindow would have no earlier window
    // to return to. It is held weakly, so that window may disappear in the meantime.
    keywindow_ = application->keyWindow();
    windowsArray_.clear();
    for (const auto& other : application->windows()) {
        if (velmorKitWindowOffScreen(*other)) windowsArray_.push_back(other);
    }
    KwApiTool::MoveAllWindowOutOfScreen(windowsArray_, false);

    window_ = New<UIWindow>(UIScreen::mainScreen()->bounds());
    window_->setWindowLevel(0);
    window_->setRootViewController(makeScreen(std::move(delegate), fileName, userNick));
    window_->makeKeyAndVisible();
    // Added after the move above, so the new window is not moved out with the others but is in the
    // list that doClose passes on.
    windowsArray_.push_back(window_);
    velmorKitReport("10653", appId_);
    scheduleSetPic(0.01, image, userNick);
    return true;
}

Ref<SetHeadImageViewController> KWUiKit::getHeadImageViewController(Weak<SetHeadImageDelegate> delegate,
                                                                    const Ref<UIImage>& image,
                                                                    const std::optional<std::string>& fileName,
                                                                    const std::optional<std::string>& userNick) {
    if (!image) return nullptr;
    // Replaces any controller given out before; from here on, data and responses no longer reach
    // the old one.
    headImageViewController_ = makeScreen(std::move(delegate), fileName, userNick);
    velmorKitReport("10653", appId_);
    scheduleSetPic(0.1, image, userNick);
    return headImageViewController_;
}

void KWUiKit::scheduleSetPic(double seconds, const Ref<UIImage>& image, const std::optional<std::string>& userNick) {
    // Only one picture can be pending, so a newer request cancels the older one.
    if (timer_) timer_->invalidate();
    const Weak<KWUiKit> weak = weakSelf<KWUiKit>();
    // The closure keeps the image alive until the timer fires but holds the kit weakly, so a
    // waiting timer does not prolong the kit's life.
    timer_ = NSTimer::scheduledTimer(seconds, false, [weak, image, userNick](NSTimer&) {
        if (auto self = weak.lock()) self->onTimerSetPic(image, userNick);
    });
}

Ref<SetHeadImageViewController> KWUiKit::windowScreen() const {
    return window_ ? as<SetHeadImageViewController>(window_->rootViewController()) : nullptr;
}

// Looks up the target when the timer fires, not when it was scheduled. If doClose has run in
// between there is no screen, and only the timer is dropped.
void KWUiKit::onTimerSetPic(const Ref<UIImage>& image, const std::optional<std::string>& userNick) {
    Ref<SetHeadImageViewController> screen = windowScreen();
    if (!screen) screen = headImageViewController_;
    if (screen) {
        if (userNick) screen->setNick(*userNick);
        if (image) screen->setImage(image);
    }
    timer_ = nullptr;
}

bool KWUiKit::popWebViewWnd(const std::string& url, const std::string& webTitle, Weak<KWWebViewKitDelegate> delegate) {
    if (webViewKit_) {
        // An existing web kit is reused with the new address, title and delegate; only the first
        // call creates one.
        webViewKit_->openWithUrl(url, webTitle, std::move(delegate));
    } else {
        webViewKit_ = New<KWWebViewKit>(url, webTitle, std::move(delegate));
        webViewKit_->open();
    }
    return true;
}

Ref<UIViewController> KWUiKit::getWebViewController(const std::string& url, const std::string& webTitle,
                                                    Weak<KWWebViewKitDelegate> delegate) {
    if (webViewKit_) {
        // The old page is closed without animation before a new kit takes its place.
        webViewKit_->doCloseWithNotAnimation();
        webViewKit_ = nullptr;
    }
    // The delegate is not moved here because the next line passes it on again.
    webViewKit_ = New<KWWebViewKit>(url, webTitle, delegate);
    return webViewKit_->getViewControllerWithUrl(url, webTitle, std::move(delegate));
}

// Returns false for null data or when no head image screen exists; otherwise the result is the
// screen's own.
bool KWUiKit::setViewControllerData(const Value& data) {
    if (data.is_null()) return false;
    if (auto screen = windowScreen()) return screen->setViewControllerData(data);
    if (headImageViewController_) return headImageViewController_->setViewControllerData(data);
    return false;
}

bool KWUiKit::setViewControllerResponse(const Ref<APIResponse>& response) {
    if (!response) return false;
    if (auto screen = windowScreen()) return screen->setViewControllerResponse(response);
    if (headImageViewController_) return headImageViewController_->setViewControllerResponse(response);
    return false;
}

void KWUiKit::doClose() {
    if (window_) {
        // Has to run before closeWindow, which empties the window list.
        KwApiTool::MoveAllWindowIntoScreen(windowsArray_, false);
        windowsArray_.clear();
        closeWindow();
    }
    headImageViewController_ = nullptr;
}

void KWUiKit::closeWindow() {
    if (!window_) return;
    // The screen is reached through the root controller, so its nick must be read before that is
    // cleared below. An empty nick selects the first code.
    if (auto screen = windowScreen()) velmorKitReport(screen->nick().empty() ? "10661" : "10659", appId_);
    window_->setRootViewController(nullptr);
    window_->setHidden(true);
    if (auto previous = keywindow_.lock()) previous->makeKeyWindow();
    keywindow_.reset();
    window_ = nullptr;
    // A picture still waiting for this window is cancelled with it.
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    windowsArray_.clear();
}
