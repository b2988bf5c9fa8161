/*
 * Checks shares and answers, wraps them in a ZKApiMessage for ZKApi::sendMessage, and turns
 * incoming IM app URLs into delegate calls. The three share entry points run through zkShare,
 * which calls a wrapper that picks the message type and then reports the outcome; sendResp routes
 * answers by their type. Incoming URLs go the other way: ZKApi decodes them, ZKApiReplyGate admits
 * or refuses them, and only then does the delegate hear. This code holds no state of its own and
 * relies on the gate and datastore singletons.
 */
#include "ZKApi/ZKApiInterface/ZKApiInterface.h"

#include "Common/Util/ConfigManager.h"
#include "Common/Util/KWDataReport.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Core/ZKApiLog.h"
#include "ZKApi/Core/ZKApiReplyGate.h"
#include "ZKApi/Objects/ZKApiImageObject.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Objects/ZKApiTextObject.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "ZKApi/ZKApiInterface/GetMessageFromZKReq.h"
#include "ZKApi/ZKApiInterface/GetMessageFromZKResp.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKReq.h"
#include "ZKApi/ZKApiInterface/SendMessageToZKResp.h"
#include "ZKApi/ZKApiInterface/ShowMessageFromZKReq.h"
#include "ZKApi/ZKApiInterface/ShowMessageFromZKResp.h"
#include "ZKApi/ZKApiInterface/ZKApiInterfaceDelegate.h"

namespace {

// The class must match exactly, so a subclass of SendMessageToZKReq is refused too. The cast
// result is read only after that check; where serves the log line alone.
std::int32_t zkWrapAndSend(const Ref<ZKBaseReq>& request, std::uint64_t type, const char* where) {
    auto send = as<SendMessageToZKReq>(request);
    if (!isExactly<SendMessageToZKReq>(request)) {
        ZKAPI_LOG(std::string("ZKAliInterface: req is not member of class SendMessageToZKReq at ") + where);
        return -1;
    }
    return ZKApiInterface::SendMessageToZKRequest(ZKApiMessage::messageWithObject(send->message, type));
}

// Common path of the three share entry points. A null request returns -1 before anything is
// reported.
std::int32_t zkShare(const Ref<ZKBaseReq>& request, const char* where,
                     std::int32_t (*wrapper)(const Ref<ZKBaseReq>&), bool isLumio) {
    if (!request) {
        ZKAPI_LOG(std::string("ZKAliInterface: req is nil at ") + where);
        return -1;
    }
    // The type is tested before the wrapper tests the class: a GetMessageFromZKReq has type 0 and
    // ends here with -1. reportSDKCheck ignores -1, so a rejected argument leaves no check report.
    const std::int32_t result = request->type == 1 ? wrapper(request) : -1;
    ZKApiInterface::reportSDKCheck(result, "SHARE_CHECK_SDK", isLumio);
    return result;
}

}  // namespace

std::int32_t ZKApiInterface::sendReq(const Ref<ZKBaseReq>& request) {
    return zkShare(request, "sendReq", &sendMessageToZKWithReq, false);
}

// The report follows the entry point, not the final target: a text rerouted to a friend chat is
// still reported as share_type=4.
std::int32_t ZKApiInterface::SendReqToLumio(const Ref<ZKBaseReq>& request) {
    return zkShare(request, "SendReqToLumio", &sendMessageToZKLumioWithReq, true);
}

// Reported with share_type=0, the same as a friend share.
std::int32_t ZKApiInterface::SendReqToZKGroupTribe(const Ref<ZKBaseReq>& request) {
    return zkShare(request, "SendReqToZKGroupTribe", &sendMessageToZKGroupTribeWithReq, false);
}

std::int32_t ZKApiInterface::sendMessageToZKWithReq(const Ref<ZKBaseReq>& request) {
    return zkWrapAndSend(request, ZKApiMessage::kShareToFriend, "sendMessageToZKWithReq");
}

std::int32_t ZKApiInterface::sendMessageToZKLumioWithReq(const Ref<ZKBaseReq>& request) {
    // For another class the cast gives null, toFriend stays false and zkWrapAndSend then refuses
    // the request, so send->message is not touched here.
    auto send = as<SendMessageToZKReq>(request);
    // Texts and single pictures go to a friend chat unless the app is on the
    // platform's web-share whitelist.
    const bool toFriend = send &&
                          (isKindOf<ZKApiTextObject>(send->message) || isKindOf<ZKApiImageObject>(send->message)) &&
                          !ConfigManager::GetInstance().isAppWithinWhitelistForH5Share();
    return zkWrapAndSend(request, toFriend ? ZKApiMessage::kShareToFriend : ZKApiMessage::kShareToLumio,
                         "sendMessageToZKLumioWithReq");
}

std::int32_t ZKApiInterface::sendMessageToZKGroupTribeWithReq(const Ref<ZKBaseReq>& request) {
    return zkWrapAndSend(request, ZKApiMessage::kShareToGroupTribe, "sendMessageToZKGroupTribeWithReq");
}

std::int32_t ZKApiInterface::SendMessageToZKRequest(const Ref<ZKApiMessage>& message) {
    return ZKApi::sendMessage(message);
}

std::int32_t ZKApiInterface::responseToGetMessageFromZK(const Ref<ZKApiMessage>& message) {
    return ZKApi::sendMessage(message);
}

std::int32_t ZKApiInterface::responseToShowMessageFromZK(const Ref<ZKApiMessage>& message) {
    return ZKApi::sendMessage(message);
}

// Type 0 is also the default of ZKBaseResp, so an answer whose type was not set lands in the show
// branch, where the class check decides. A SendMessageToZKResp has type 2 and gets -1.
std::int32_t ZKApiInterface::sendResp(const Ref<ZKBaseResp>& response) {
    if (!response) {
        ZKAPI_LOG("ZKAliInterface: resp is nil at sendResp");
        return -1;
    }
    if (response->type == 0) return sendShowMessageFromZKResp(response);
    if (response->type == 1) return sendGetMessageFromZKResp(response);
    return -1;
}

std::int32_t ZKApiInterface::sendGetMessageFromZKResp(const Ref<ZKBaseResp>& response) {
    if (!isExactly<GetMessageFromZKResp>(response)) {
        ZKAPI_LOG("ZKAliInterface: resp is not member of class GetMessageFromZKResp at sendGetMessageFromZKResp");
        return -1;
    }
    return responseToGetMessageFromZK(
        ZKApiMessage::messageWithObject(as<GetMessageFromZKResp>(response)->message, ZKApiMessage::kGetResponse));
}

std::int32_t ZKApiInterface::sendShowMessageFromZKResp(const Ref<ZKBaseResp>& response) {
    if (!isExactly<ShowMessageFromZKResp>(response)) {
        ZKAPI_LOG("ZKAliInterface: resp is not member of class ShowMessageFromZKResp at sendShowMessageFromZKResp");
        return -1;
    }
    // The answer travels as a result object, with the response's result text in its error field.
    // Only the code and description are copied, not extendInfo.
    auto result = New<ZKApiResultObject>();
    result->error = response->result;
    result->errorDescription = response->errorDescription;
    return responseToShowMessageFromZK(ZKApiMessage::messageWithObject(result, ZKApiMessage::kShowResponse));
}

// True means the URL was taken, even with a null delegate, in which case nobody is told. A gate
// refusal returns false before the delegate is called.
bool ZKApiInterface::handleOpenURL(const std::optional<NSURL>& url, ZKApiInterfaceDelegate* delegate,
                                   const std::string& sourceApplication) {
    auto message = ZKApi::handleOpenURL(url);
    if (!message) return false;
    auto& gate = ZKApiReplyGate::shared();
    switch (message->type) {
        case ZKApiMessage::kShowRequest:
            if (!gate.acceptRequest(*url, sourceApplication)) return false;
            showMessageRequestFromZK(message->object, delegate);
            return true;
        case ZKApiMessage::kGetRequest:
            if (!gate.acceptRequest(*url, sourceApplication)) return false;
            getMessageRequestFromZK(delegate);
            return true;
        case ZKApiMessage::kShareResult:
            // The gate comes first, so a refused reply leaves the stored large data untouched.
            // Clearing before the delegate is told means that a share started inside onResp is not
            // followed by this clear.
            if (!gate.takeShareReply(*url, sourceApplication)) return false;
            ZKApiDatastore::instance().clearGeneralLargeData();
            return responseToSendMessageToZK(message->object, delegate);
        default:
            return false;
    }
}

void ZKApiInterface::showMessageRequestFromZK(const Ref<ZKApiObject>& object, ZKApiInterfaceDelegate* delegate) {
    if (delegate) delegate->onReq(ShowMessageFromZKReq::reqWithContent(object));
}

void ZKApiInterface::getMessageRequestFromZK(ZKApiInterfaceDelegate* delegate) {
    if (delegate) delegate->onReq(GetMessageFromZKReq::req());
}

// An object of another class gives false, which handleOpenURL returns to its caller although the
// reply has already been taken from the gate.
bool ZKApiInterface::responseToSendMessageToZK(const Ref<ZKApiObject>& object, ZKApiInterfaceDelegate* delegate) {
    if (!isExactly<ZKApiResultObject>(object)) return false;
    auto result = as<ZKApiResultObject>(object);
    if (delegate) {
        delegate->onResp(SendMessageToZKResp::respWithResult(result->error, result->errorDescription,
                                                             result->extendInfo));
    }
    return true;
}

bool ZKApiInterface::isZKInstalled() { return ZKApi::isZKInstalled(); }
bool ZKApiInterface::isZKSupportApi() { return ZKApi::isZKSupportApi(); }
bool ZKApiInterface::openZK() { return ZKApi::openZKApp(); }
std::string ZKApiInterface::getZKInstallUrl() { return ZKApi::getZKInstallURL(); }

// The statistic counts calls, whatever the answer turns out to be.
void ZKApiInterface::getZKUinOnlineStatues(const std::vector<std::string>& uins, ZKApiInterfaceDelegate* delegate) {
    ZKApi::getZKUinOnlineStatues(uins, delegate);
    KWDataReport::cgiStatisticReport(0, 15);
}

// Code 0 is reported as success and the listed codes as failures that carry their number; for
// example, 4 from a Lumio share gives reportCheck(cmd, 1, 4, "share_type=4"). Other values, -1
// among them, are dropped, so a new send code must be listed here to be reported.
void ZKApiInterface::reportSDKCheck(std::int32_t result, const std::string& cmd, bool isLumio) {
    const std::string detail = isLumio ? "share_type=4" : "share_type=0";
    switch (result) {
        case 0:
            KWDataReport::reportCheck(cmd, 0, 0, detail);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 10000:
        case 10001:
            KWDataReport::reportCheck(cmd, 1, result, detail);
            break;
        default:
            break;
    }
}
