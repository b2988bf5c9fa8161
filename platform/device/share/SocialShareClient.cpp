#include "device/share/SocialShareClient.h"

#include <mutex>

#include "core/DispatchQueue.h"
#include "core/Value.h"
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
    instance() = New<SocialShareClient>();
}

void SocialShareClient::shareToPlatform(long platformCode, ShareMessage message, const Ref<NSObject>& presenter,
                                        ShareCompletion completion) {
    sent_.push_back(SentShare{platformCode, std::move(message), channelTag_, presenter});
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
    return std::string(tagOf(platform)) + lower(found->second.appKey);
}

bool SocialShareClient::handleOpenURL(const NSURL& url) {
    handledURLs_.push_back(url.absoluteString());
    const std::string scheme = lower(url.scheme());
    if (scheme.empty()) return false;
    for (const auto& entry : platforms_) {
        if (scheme == callbackScheme(entry.first)) return true;
    }
    return false;
}
