/*
 * Records outgoing shares and routes them by platform code: a platform with a channel hands the
 * completion to that channel, the others get the preset answer on the main queue. A URL coming
 * back is offered to the channels first, then its scheme is compared with those built from the
 * registered platforms. Channels and registrations live in separate maps, so either works without
 * the other. The mutex guards only the shared pointer, not the client's own fields.
 */
#include "device/share/SocialShareClient.h"

#include <mutex>

#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "device/share/SocialShareChannel.h"
#include "foundation/NSURL.h"
#include "storage/NSError.h"
#include "uikit/UIImage.h"

namespace {
std::mutex socialShareClientMutex;
Ref<SocialShareClient>& instance() {
    static Ref<SocialShareClient> client;
    return client;
}

const char* tagOf(SocialSharePlatform platform) {
    switch (platform) {
        case SocialSharePlatform::ChatApp: return "chat";
        case SocialSharePlatform::IMPlatform: return "im";
        case SocialSharePlatform::Microblog: return "blog";
    }
    return "";
}

std::string lower(std::string text) {
    for (char& c : text) {
        // ASCII letters only, so the result does not depend on the locale and other bytes pass
        // unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
}  // namespace

Ref<SocialShareClient> SocialShareClient::shared() {
    std::lock_guard<std::mutex> lock(socialShareClientMutex);
    if (!instance()) instance() = New<SocialShareClient>();
    return instance();
}

void SocialShareClient::resetForTesting() {
    std::lock_guard<std::mutex> lock(socialShareClientMutex);
    // Code that still holds the former client keeps using that object; only later shared() calls
    // see the new one.
    instance() = New<SocialShareClient>();
}

void SocialShareClient::shareToPlatform(long platformCode, ShareMessage message, const Ref<NSObject>& presenter,
                                        ShareCompletion completion) {
    // Recorded before routing, so a share that its channel refuses is in the list too. The record
    // holds the presenter weakly and does not keep it alive.
    sent_.push_back(SentShare{platformCode, message, channelTag_, presenter});
    if (const auto platform = platformOfCode(platformCode)) {
        if (auto through = channel(*platform)) {
            through->share(platformCode, message, presenter, std::move(completion));
            return;
        }
    }
    // Read now rather than in the block, so a setAnswer call made before the queue runs does not
    // change this share's outcome.
    const bool success = answer_ == Answer::Success;
    DispatchQueue::main()->async([completion = std::move(completion), platformCode, success] {
        if (!completion) return;
        if (success) {
            completion(Value{{"platform", static_cast<double>(platformCode)}, {"message", "ok"}}, nullptr);
        } else {
            completion(Value(), NSError::make(kSocialShareErrorDomain, 1, "The share did not go through"));
        }
    });
}

void SocialShareClient::setAppKey(const std::string& appKey) { appKey_ = appKey; }

void SocialShareClient::setPlatform(SocialSharePlatform platform, const std::string& appKey,
                                    const std::string& appSecret, const std::string& redirectURL) {
    platforms_[platform] = PlatformConfig{appKey, appSecret, redirectURL};
}

std::string SocialShareClient::callbackScheme(SocialSharePlatform platform) const {
    auto found = platforms_.find(platform);
    if (found == platforms_.end() || found->second.appKey.empty()) return "";
    // A chat app registered with the key "AB12" returns on "chatab12".
    return std::string(tagOf(platform)) + lower(found->second.appKey);
}

void SocialShareClient::setChannel(SocialSharePlatform platform, Ref<SocialShareChannel> channel) {
    if (channel)
        channels_[platform] = std::move(channel);
    else
        channels_.erase(platform);
}

Ref<SocialShareChannel> SocialShareClient::channel(SocialSharePlatform platform) const {
    const auto found = channels_.find(platform);
    return found == channels_.end() ? nullptr : found->second;
}

std::optional<SocialSharePlatform> SocialShareClient::platformOfCode(long platformCode) {
    switch (platformCode) {
        case 0: return SocialSharePlatform::Microblog;
        case 1:
        case 2: return SocialSharePlatform::ChatApp;
        case 4:
        case 5: return SocialSharePlatform::IMPlatform;
        default: return std::nullopt;
    }
}

bool SocialShareClient::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    handledURLs_.push_back(url.absoluteString());
    // A channel's handler may replace the channels; offer the URL to a copy.
    const auto channels = channels_;
    for (const auto& entry : channels) {
        if (entry.second->handleOpenURL(url, sourceApplication)) return true;
    }
    const std::string scheme = lower(url.scheme());
    // callbackScheme answers "" for a platform registered with an empty key; without this return,
    // a URL with no scheme would match such a platform.
    if (scheme.empty()) return false;
    for (const auto& entry : platforms_) {
        if (scheme == callbackScheme(entry.first)) return true;
    }
    return false;
}
