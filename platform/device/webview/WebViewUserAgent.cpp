/*
 * Answers the override when one is set, else a text built anew from the current device at each
 * call, so changed device values appear in the next answer. One mutex guards the override.
 */
#include "device/webview/WebViewUserAgent.h"

#include <algorithm>
#include <mutex>

#include "uikit/UIDevice.h"

namespace {
std::mutex webViewUserAgentMutex;
std::optional<std::string>& overrideText() {
    static std::optional<std::string> text;
    return text;
}
}  // namespace

std::string WebViewUserAgent::defaultUserAgent() {
    {
        // The inner block copies the override under the lock and releases it before UIDevice is
        // asked.
        std::lock_guard<std::mutex> lock(webViewUserAgentMutex);
        if (overrideText()) return *overrideText();
    }
    auto device = UIDevice::currentDevice();
    // The agent spells the version with underscores ("9_3").
    std::string version = device->systemVersion();
    std::replace(version.begin(), version.end(), '.', '_');
    return "Mozilla/5.0 (" + device->model() + "; CPU " + device->model() + " OS " + version +
           ") WebKit/601.1.46 (KHTML, like Gecko) Mobile/13E230";
}

void WebViewUserAgent::setOverride(std::optional<std::string> userAgent) {
    std::lock_guard<std::mutex> lock(webViewUserAgentMutex);
    overrideText() = std::move(userAgent);
}
