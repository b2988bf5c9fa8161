#pragma once
// How the application reaches the other apps of the device (device/apps):
// whether one of them takes a URL, and handing it a URL this app opens.
#include <string>

class NSURL;

class UIApplicationURLRouter {
public:
    virtual ~UIApplicationURLRouter() = default;
    virtual bool handlesURL(const NSURL& url) const = 0;
    // Called on the main run loop after this app went to the background.
    virtual void deliverURLToOtherApp(const NSURL& url, const std::string& sourceBundleIdentifier) = 0;
};
