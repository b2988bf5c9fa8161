#include "OVIMShareChannel.h"

#include "Common/Util/HQAppidConvert.h"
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

std::string OVIMShareChannel::callbackSchemeForAppId(const std::string& imAppId) {
    if (imAppId.empty() || !HQAppidConvert::InitWithAppId(imAppId)) return "";
    return HQAppidConvert::GetMZKAppId().value_or("");
}

OVIMShareChannel::OVIMShareChannel(const std::string& imAppId) : callbackScheme_(callbackSchemeForAppId(imAppId)) {
    if (callbackScheme_.empty()) return;
    ZKApi::registerZKConnectAppId(HQAppidConvert::GetConnectionAppId().value_or(imAppId));
    ZKApi::registerPluginWithId(callbackScheme_);
}

void OVIMShareChannel::share(long platformCode, const ShareMessage& message, const Ref<NSObject>&,
                             Completion completion) {
    Ref<ZKApiObject> content;
    if (message.webPage) {
        std::optional<Bytes> preview;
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
    const std::int32_t sent = callbackScheme_.empty() ? -1
                              : platformCode == kCodeSocialSpace ? ZKApiInterface::SendReqToLumio(request)
                                                                 : ZKApiInterface::sendReq(request);
    if (sent != ZKApi::kSent) {
        refuse(std::move(completion), "The IM app did not take the share");
        return;
    }
    awaitAnswer(std::move(completion), platformCode);
}

bool OVIMShareChannel::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    if (callbackScheme_.empty() || str::lowercase(url.scheme()) != str::lowercase(callbackScheme_)) return false;
    return ZKApiInterface::handleOpenURL(url, this, sourceApplication);
}

void OVIMShareChannel::onReq(const Ref<ZKBaseReq>&) {}

void OVIMShareChannel::isOnlineResponse(const std::map<std::string, std::string>&) {}

void OVIMShareChannel::onResp(const Ref<ZKBaseResp>& response) {
    if (!dynamic_cast<SendMessageToZKResp*>(response.get()) || !isSharing()) return;
    const std::string result = response->result.value_or("");
    if (result == "0") {
        answerPending(nullptr);
    } else if (result == "-4") {
        answerPending(shareError(2, "The share was cancelled"));
    } else {
        answerPending(shareError(1, "The IM app could not send the share"));
    }
}
