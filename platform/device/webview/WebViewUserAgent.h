#pragma once
// The user agent that a newly created web view sends before the app changes
// it: the script value "navigator.userAgent" of a fresh page.
//
// The text is a fixed phone-like agent built from the device's system version
// and model (UIDevice); UIWebView (platform/web) sends it unless the app
// registered its own "UserAgent" default. A test or the simulator may replace it.
#include <optional>
#include <string>

class WebViewUserAgent {
public:
    // The agent of a new web view on this device.
    static std::string defaultUserAgent();
    // Replaces the text that defaultUserAgent answers; none goes back to the
    // built one.
    static void setOverride(std::optional<std::string> userAgent);
};
