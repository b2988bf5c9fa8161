/*
 * Sends shares to the IM app along two paths. An ordinary share goes straight to the library and
 * stays pending until onResp. A social-space share is held in waitingShare_ while the user's
 * session is checked or authorised and the profile is fetched, and sendToSocialSpace then sends
 * it. A failure at any of these steps settles the pending share.
 */
#include "OVIMShareChannel.h"

#include "Common/Util/HQAppidConvert.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Objects/ZKApiNewsObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKReq.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKResp.h"
#include "ZKApi/ZKApiInterface/ZKApiInterface.h"
#include "core/DispatchQueue.h"
#include "core/Value.h"
#include "device/share/SocialShareClient.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "storage/NSError.h"
#include "uikit/UIImage.h"

// Static because the constructor's initialiser list needs it; the converter has to accept the app
// id before it is asked for the scheme.
std::string OVIMShareChannel::callbackSchemeForAppId(const std::string& imAppId) {
    if (imAppId.empty() || !HQAppidConvert::InitWithAppId(imAppId)) return "";
    return HQAppidConvert::GetMZKAppId().value_or("");
}

OVIMShareChannel::OVIMShareChannel(const std::string& imAppId)
    : imAppId_(imAppId), callbackScheme_(callbackSchemeForAppId(imAppId)) {
    // An empty scheme marks the channel as unusable: nothing is registered, ordinary shares are
    // refused and handleOpenURL does not compare schemes.
    if (callbackScheme_.empty()) return;
    ZKApi::registerZKConnectAppId(HQAppidConvert::GetConnectionAppId().value_or(imAppId));
    ZKApi::registerPluginWithId(callbackScheme_);
}

void OVIMShareChannel::share(long platformCode, const ShareMessage& message, const Ref<NSObject>&,
                             Completion completion) {
    Ref<ZKApiObject> content;
    if (message.webPage) {
        std::optional<Bytes> preview;
        // The preview is optional: a page without a thumbnail is sent without one.
        if (message.webPage->thumbnail) preview = UIImageJPEGRepresentation(message.webPage->thumbnail, 0.8);
        content = ZKApiURLObject::objectWithURL<ZKApiNewsObject>(
            NSURL::URLWithString(message.webPage->webpageUrl), message.webPage->title, message.webPage->description,
            preview);
    } else {
        auto text = New<ZKApiTextObject>();
        text->text = message.text;
        content = text;
    }
    const auto request = SendMessageToZKReq::reqWithContent(content);
    if (platformCode == kCodeSocialSpace && !callbackScheme_.empty()) {
        // A post in the social space goes out under the user's IM account.
        if (!session_) session_ = VelmorOAuth::initWithAppId(imAppId_, selfRef<OVIMShareChannel>());
        // Pending before any step runs, because sendToSocialSpace and the sign-in callbacks report
        // through answerPending.
        awaitAnswer(std::move(completion), platformCode);
        waitingShare_ = request;
        // Both the session and the open id must be valid; otherwise the share waits for
        // velmorDidLogin or velmorDidNotLogin.
        if (session_->isSessionValid() && session_->isOpenIdValid()) {
            sendToSocialSpace();
        } else {
            session_->authorize(socialSpacePermissions());
        }
        return;
    }
    // The -1 stands for "not sent" when there is no callback scheme, so the library is not called.
    const std::int32_t sent = callbackScheme_.empty() ? -1 : ZKApiInterface::sendReq(request);
    if (sent != ZKApi::kSent) {
        refuse(std::move(completion), "The IM app did not take the share");
        return;
    }
    awaitAnswer(std::move(completion), platformCode);
}

bool OVIMShareChannel::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    // The sign-in gets the first look at a URL, but only once a social-space share has created the
    // session.
    if (session_ && VelmorOAuth::HandleOpenURL(url, sourceApplication)) return true;
    // Compared in lower case because URL schemes are case-insensitive.
    if (callbackScheme_.empty() || str::lowercase(url.scheme()) != str::lowercase(callbackScheme_)) return false;
    return ZKApiInterface::handleOpenURL(url, this, sourceApplication);
}

void OVIMShareChannel::onReq(const Ref<ZKBaseReq>&) {}

void OVIMShareChannel::isOnlineResponse(const std::map<std::string, std::string>&) {}

void OVIMShareChannel::onResp(const Ref<ZKBaseResp>& response) {
    if (!dynamic_cast<SendMessageToZKResp*>(response.get()) || !isSharing()) return;
    // The result is text, not a number; a missing one becomes "" and ends as a failure.
    const std::string result = response->result.value_or("");
    if (result == "0") {
        answerPending(nullptr);
    } else if (result == "-4") {
        answerPending(shareError(2, "The share was cancelled"));
    } else {
        answerPending(shareError(1, "The IM app could not send the share"));
    }
}

const std::vector<std::string>& OVIMShareChannel::socialSpacePermissions() {
    static const std::vector<std::string> permissions{"get_user_info", "get_simple_userinfo", "add_share"};
    return permissions;
}

void OVIMShareChannel::velmorDidLogin() {
    // A sign-in that finishes with no share waiting sends nothing.
    if (!waitingShare_) return;
    // The profile comes first; the share follows whatever it answers.
    if (!session_->getUserInfo()) sendToSocialSpace();
}

void OVIMShareChannel::velmorDidNotLogin(bool cancelled) {
    if (!waitingShare_) return;
    // Dropped before answering, so a later callback finds nothing to send.
    waitingShare_ = nullptr;
    answerPending(cancelled ? shareError(2, "The sign-in was cancelled") : shareError(1, "The sign-in failed"));
}

// A network failure during sign-in ends the share with code 1, not as a cancellation.
void OVIMShareChannel::velmorDidNotNetWork() { velmorDidNotLogin(false); }

void OVIMShareChannel::getUserInfoResponse(const Ref<APIResponse>&) {
    // The response is not examined, so a failed profile request does not stop the share.
    if (waitingShare_) sendToSocialSpace();
}

void OVIMShareChannel::sendToSocialSpace() {
    // Taken out of the member before sending, so a repeated callback cannot send the same share
    // twice.
    auto request = std::move(waitingShare_);
    waitingShare_ = nullptr;
    if (!request) return;
    // Only a refusal is answered here; an accepted share stays pending for onResp.
    if (ZKApiInterface::SendReqToLumio(request) != ZKApi::kSent) {
        answerPending(shareError(1, "The IM app did not take the share"));
    }
}
