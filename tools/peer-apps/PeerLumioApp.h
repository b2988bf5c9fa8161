#pragma once
// The IM platform's social-space app on the device: "mlumio" and, from API
// level 1, its version-1 scheme. It sends the app version-1 requests (an
// archive on the general pasteboard announced by a URL on the app's
// version-1 scheme) and reads the version-1 responses the app sends back.
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "device/apps/OtherApp.h"

class PeerLumioApp : public OtherApp {
public:
    static constexpr const char* kBundleIdentifier = "com.velmor.lumio";

    explicit PeerLumioApp(int apiLevel = 1);

    // Puts the archive on the general board under this app's type and opens
    // the app's URL; false when the app did not take it.
    bool sendVersion1Request(const Bytes& archive, const std::string& appScheme);
    // The same URL again, with whatever the board now holds.
    bool replayLastRequest();
    void openURL(const NSURL& url, const std::string& sourceBundleIdentifier) override;

    // Archives read from the app's responses, in order.
    const std::vector<Bytes>& responses() const { return responses_; }
    const std::vector<std::string>& otherURLs() const { return otherURLs_; }
    static std::string pasteboardTypeOf(const std::string& bundleIdentifier);

private:
    std::string lastRequestURL_;
    std::vector<Bytes> responses_;
    std::vector<std::string> otherURLs_;
};
