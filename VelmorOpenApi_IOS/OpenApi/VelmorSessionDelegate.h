#pragma once
// Everything a signed-in IM session tells the host: sign-in and renewal
// outcomes, and one answer per open-API call. Questions answer none when
// the host has no opinion (the library then goes on).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OpenApi/VelmorLoginDelegate.h"
#include "OpenApi/VelmorWebViewDelegate.h"
#include "core/NSObject.h"

class APIResponse;
class UIViewController;
class VelmorOAuth;

class VelmorSessionDelegate : public VelmorLoginDelegate, public VelmorWebViewDelegate {
public:
    virtual void velmorDidLogout() {}
    virtual std::optional<bool> velmorNeedPerformIncrAuth(VelmorOAuth& /*session*/,
                                                          const std::vector<std::string>& /*permissions*/) {
        return std::nullopt;
    }
    virtual std::optional<bool> velmorNeedPerformReAuth(VelmorOAuth& /*session*/) { return std::nullopt; }
    virtual void velmorDidUpdate(VelmorOAuth& /*session*/) {}
    // 1 the sign-in failed, 2 cancelled, 3 no network.
    virtual void velmorFailedUpdate(std::int32_t /*reason*/) {}

    virtual void getUserInfoResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void getListAlbumResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void getListPhotoResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void checkPageFansResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void addShareResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void addAlbumResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void uploadPicResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void addOneBlogResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void addTopicResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void getVipInfoResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void getVipRichInfoResponse(const Ref<APIResponse>& /*response*/) {}
    // Replies of the platform's share pages; only a delegate that says it
    // takes them hears them (SendStory replies by their own callback when taken).
    virtual bool respondsToResponseDidReceived() const { return false; }
    virtual void responseDidReceived(const Ref<APIResponse>& /*response*/, const std::string& /*message*/) {}
    virtual bool respondsToSendStoryResponse() const { return false; }
    virtual void sendStoryResponse(const Ref<APIResponse>& /*response*/) {}
    virtual void setUserHeadpicResponse(const Ref<APIResponse>& /*response*/) {}
    // The avatar screen is done: the host dismisses the controller it presented.
    virtual void velmorOAuthDoCloseViewController(VelmorOAuth& /*session*/, const Ref<UIViewController>& /*controller*/) {}
    virtual void velmorOAuthDidSendBodyData(VelmorOAuth& /*session*/, std::int64_t /*bytesWritten*/,
                                            std::int64_t /*totalBytesWritten*/, std::int64_t /*totalExpected*/,
                                            const Ref<NSObject>& /*userData*/) {}

    // The social-space app's answer to an invitation; without it, by name
    // through responseDidReceived.
    virtual bool respondsToAppInvitationResponse() const { return false; }
    virtual void appInvitationResponse(const Ref<APIResponse>& /*response*/) {}
};
