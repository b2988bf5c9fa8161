#pragma once
// The share client's way to the IM app: a web page goes to an IM friend
// (code 4) or the social space (code 5) as a news share through the IM
// platform's open library, and the IM app's answer comes back as the share's
// outcome ("0" sent; "-4" cancelled and every other result fail the share).
// Registers the app's callback scheme ("ZK" and the IM app id in eight
// hexadecimal digits) with the library when made. A social-space post goes
// out under the user's IM account: the channel first signs in through the IM
// app and fetches the profile, then shares. Main thread.
#include <optional>
#include <string>

#include "OpenApi/VelmorSessionDelegate.h"
#include "ZKApi/ZKApiInterface/ZKApiInterfaceDelegate.h"
#include "device/share/SocialShareChannel.h"

class SendMessageToZKReq;
class VelmorOAuth;

class OVIMShareChannel : public SocialShareChannel, public ZKApiInterfaceDelegate, public VelmorSessionDelegate {
public:
    static constexpr long kCodeFriend = 4, kCodeSocialSpace = 5;

    explicit OVIMShareChannel(const std::string& imAppId);
    // "ZK" and the id in eight upper-case hexadecimal digits; "" for an id that is no number.
    static std::string callbackSchemeForAppId(const std::string& imAppId);

    void share(long platformCode, const ShareMessage& message, const Ref<NSObject>& presenter,
               Completion completion) override;
    bool handleOpenURL(const NSURL& url, const std::string& sourceApplication) override;
    void onReq(const Ref<ZKBaseReq>& request) override;
    void onResp(const Ref<ZKBaseResp>& response) override;
    void isOnlineResponse(const std::map<std::string, std::string>& states) override;

    // The sign-in before a social-space share.
    void velmorDidLogin() override;
    void velmorDidNotLogin(bool cancelled) override;
    void velmorDidNotNetWork() override;
    void getUserInfoResponse(const Ref<APIResponse>& response) override;
    const Ref<VelmorOAuth>& session() const { return session_; }
    // The permissions the social-space share asks for.
    static const std::vector<std::string>& socialSpacePermissions();

private:
    void sendToSocialSpace();

    std::string imAppId_;
    std::string callbackScheme_;
    Ref<VelmorOAuth> session_;
    // The social-space share waiting for the sign-in and the profile.
    Ref<SendMessageToZKReq> waitingShare_;
};
