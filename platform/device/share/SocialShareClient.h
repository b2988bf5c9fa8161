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
// Shares: the app hands a message (text, a web page or an image) for a
// platform code; the client records it with the channel tag in force. A
// platform with a channel (setChannel: the chat app, the IM app) gets the
// message through its channel, and the completion answers the platform's
// outcome; a platform without one answers on the main queue with the outcome
// the client is set to give (success unless setAnswer says otherwise: the
// simulator's --share-result).
//
// Credentials are kept for the service only and never logged. Main thread
// only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

class NSError;
class NSURL;
class SocialShareChannel;
class UIImage;

inline constexpr const char* kSocialShareErrorDomain = "SocialShareErrorDomain";

struct ShareWebPage {
    std::string title;
    std::string description;
    std::string webpageUrl;
    Ref<UIImage> thumbnail;
};

struct ShareImage {
    Ref<UIImage> thumbnail;
    Ref<UIImage> image;
};

struct ShareMessage {
    std::string text;
    std::optional<ShareWebPage> webPage;
    std::optional<ShareImage> image;
};

// One share as the client received it.
struct SentShare {
    long platformCode = 0;
    ShareMessage message;
    std::string channelTag;
    Weak<NSObject> presenter;
};

enum class SocialSharePlatform { ChatApp = 0, IMPlatform = 1, Microblog = 2 };

class SocialShareClient : public NSObject {
public:
    struct PlatformConfig {
        std::string appKey;  // the platform's app id or app key
        std::string appSecret;
        std::string redirectURL;
        bool operator==(const PlatformConfig&) const = default;
    };

    enum class Answer { Success, Failure };
    // The reply ({"platform": code, "message": text}) on success; the error
    // (and a null reply) on failure.
    using ShareCompletion = std::function<void(const Value& reply, const Ref<NSError>& error)>;

    static constexpr const char* kDefaultChannelTag = "";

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

    // The channel of a platform (null removes it).
    void setChannel(SocialSharePlatform platform, Ref<SocialShareChannel> channel);
    Ref<SocialShareChannel> channel(SocialSharePlatform platform) const;
    // The platform of a share-client code (0 micro-blog, 1 and 2 the chat
    // app, 4 and 5 the IM platform); nullopt for others.
    static std::optional<SocialSharePlatform> platformOfCode(long platformCode);

    // True when the URL comes back from a registered platform's app: a
    // channel's answer, or a URL on a registered platform's callback scheme.
    bool handleOpenURL(const NSURL& url, const std::string& sourceApplication = "");
    // The URLs handed to handleOpenURL, in order (tests).
    const std::vector<std::string>& handledURLs() const { return handledURLs_; }

    // The tag attached to every later share; kDefaultChannelTag at start.
    void setChannelTag(const std::string& tag) { channelTag_ = tag; }
    const std::string& channelTag() const { return channelTag_; }

    // Records the share and answers the completion (may be null) on the main queue.
    void shareToPlatform(long platformCode, ShareMessage message, const Ref<NSObject>& presenter,
                         ShareCompletion completion);
    const std::vector<SentShare>& sentShares() const { return sent_; }

    void setAnswer(Answer answer) { answer_ = answer; }
    Answer answer() const { return answer_; }

private:
    std::string channelTag_ = kDefaultChannelTag;
    std::vector<SentShare> sent_;
    Answer answer_ = Answer::Success;
    std::string appKey_;
    std::map<SocialSharePlatform, PlatformConfig> platforms_;
    std::map<SocialSharePlatform, Ref<SocialShareChannel>> channels_;
    std::vector<std::string> handledURLs_;
};
