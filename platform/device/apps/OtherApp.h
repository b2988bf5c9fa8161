#pragma once
// Another app on the device: its bundle id, the URL schemes it registers and
// what it does with a URL opened for it. It runs in this process (tests and
// the simulator drive it), may show a window of its own while it is in front
// and switches back to the app with openAppURL.
#include <functional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class UIViewController;
class UIWindow;

class OtherApp : public NSObject {
public:
    // The URL and the bundle id of the app that opened it.
    using Handler = std::function<void(const NSURL& url, const std::string& sourceBundleIdentifier)>;

    OtherApp(std::string bundleIdentifier, std::vector<std::string> schemes, Handler handler = nullptr);

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    const std::vector<std::string>& schemes() const { return schemes_; }
    // Schemes change when the app is updated (another version, other features).
    void setSchemes(std::vector<std::string> schemes) { schemes_ = std::move(schemes); }
    bool handlesScheme(const std::string& scheme) const;

    // The app is switched to with the URL.
    virtual void openURL(const NSURL& url, const std::string& sourceBundleIdentifier);

    // Shows the app's own screen in a window above the app's windows.
    void showWindow(const Ref<UIViewController>& root);
    void hideWindow();
    Ref<UIWindow> window() const { return window_; }
    // Leaves this app for the app whose URL it opens (hiding its window):
    // true when the app took it.
    bool openAppURL(const NSURL& url);

private:
    std::string bundleIdentifier_;
    std::vector<std::string> schemes_;
    Handler handler_;
    Ref<UIWindow> window_;
};
