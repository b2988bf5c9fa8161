#pragma once
// The share client's way to the chat app: a web page, a picture or a text
// goes to "friends" (code 1) or "moments" (code 2) through the chat-app
// library, and the chat app's answer comes back as the share's outcome (0
// sent; -2 cancelled and every other result fail the share). Registers the
// chat-app id with the library when made. Main thread.
#include <string>

#include "PXApiDelegate.h"
#include "device/share/SocialShareChannel.h"

class OVChatAppShareChannel : public SocialShareChannel, public PXApiDelegate {
public:
    static constexpr long kCodeSession = 1, kCodeTimeline = 2;
    // The chat app's scenes: a chat and the moments.
    static constexpr int kSceneSession = 0, kSceneTimeline = 1;

    explicit OVChatAppShareChannel(const std::string& chatAppId);

    void share(long platformCode, const ShareMessage& message, const Ref<NSObject>& presenter,
               Completion completion) override;
    bool handleOpenURL(const NSURL& url, const std::string& sourceApplication) override;
    void onResp(const Ref<BaseResp>& response) override;

private:
    std::string chatAppId_;
};
