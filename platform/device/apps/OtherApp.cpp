/*
 * A URL enters through openURL() and goes to the handler, which may be empty; openAppURL() leads
 * back to the application. The window between the two is optional and made on first use.
 */
#include "device/apps/OtherApp.h"

#include <algorithm>

#include "foundation/StringUtil.h"
#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

OtherApp::OtherApp(std::string bundleIdentifier, std::vector<std::string> schemes, Handler handler)
    : bundleIdentifier_(std::move(bundleIdentifier)), schemes_(std::move(schemes)), handler_(std::move(handler)) {}

bool OtherApp::handlesScheme(const std::string& scheme) const {
    // Both sides are lowercased, so "MyApp" matches "myapp"; an empty scheme matches nothing.
    const std::string wanted = str::lowercase(scheme);
    return !wanted.empty() && std::any_of(schemes_.begin(), schemes_.end(),
                                          [&](const std::string& own) { return str::lowercase(own) == wanted; });
}

void OtherApp::openURL(const NSURL& url, const std::string& sourceBundleIdentifier) {
    if (handler_) handler_(url, sourceBundleIdentifier);
}

void OtherApp::showWindow(const Ref<UIViewController>& root) {
    // Later calls reuse the window and only replace its root.
    if (!window_) {
        window_ = New<UIWindow>(UIScreen::mainScreen()->bounds());
        window_->setWindowLevel(UIWindowLevelAlert + 10);
    }
    window_->setRootViewController(root);
    window_->makeKeyAndVisible();
}

void OtherApp::hideWindow() {
    if (!window_) return;
    window_->setHidden(true);
    // Lets go of the screen while the window is kept for the next showWindow().
    window_->setRootViewController(nullptr);
}

bool OtherApp::openAppURL(const NSURL& url) {
    // Hidden before the application answers, so the window stays hidden even when the result is
    // false.
    hideWindow();
    return UIApplication::sharedApplication()->returnFromOtherApp(url, bundleIdentifier_);
}
