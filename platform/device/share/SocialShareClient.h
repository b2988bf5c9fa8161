#pragma once
// The social-share service client: the app's key for the service, the share
// platforms with their ids, secrets and redirect addresses, and the check of
// the URLs that a platform's app opens this app with when it comes back.
//
// A platform's app returns to this app through the URL scheme made of the
// platform's tag and its id in lower case ("chat" + app id, "im" + app id,
// "blog" + app key); handleOpenURL answers true only for such a URL of a
// registered platform.
//
// What it cannot do here: nothing is shared or sent anywhere, and no other app
// is opened. Credentials are kept for the service only and never logged.
// Main thread only.
#include <map>
#include <string>
#include <vector>

#include "core/NSObject.h"

class NSURL;

enum class SocialSharePlatform { ChatApp = 0, IMPlatform = 1, Microblog = 2 };

class SocialShareClient : public NSObject {
public:
    struct PlatformConfig {
        std::string appKey;  // the platform's app id or app key
        std::string appSecret;
        std::string redirectURL;
        bool operator==(const PlatformConfig&) const = default;
    };

    static Ref<SocialShareClient> shared();
    // A fresh shared client: no key, no platforms, nothing recorded (tests).
    static void resetForTesting();

    void setAppKey(const std::string& appKey);
    const std::string& appKey() const { return appKey_; }

    // Registers (or replaces) a platform.
    void setPlatform(SocialSharePlatform platform, const std::string& appKey, const std::string& appSecret,
                     const std::string& redirectURL);
    const std::map<SocialSharePlatform, PlatformConfig>& platforms() const { return platforms_; }
    bool hasPlatform(SocialSharePlatform platform) const { return platforms_.count(platform) != 0; }

    // The scheme a registered platform's app returns with; "" for a platform
    // that is not registered or has no key.
    std::string callbackScheme(SocialSharePlatform platform) const;

    // True when the URL comes back from a registered platform's app.
    bool handleOpenURL(const NSURL& url);
    // The URLs handed to handleOpenURL, in order (tests).
    const std::vector<std::string>& handledURLs() const { return handledURLs_; }

private:
    std::string appKey_;
    std::map<SocialSharePlatform, PlatformConfig> platforms_;
    std::vector<std::string> handledURLs_;
};
