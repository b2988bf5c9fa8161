#pragma once
// The public face of the share half: shares to an IM friend, the social space
// or a group tribe, answers to the IM app's requests, the IM app's replies
// for the delegate, and the install checks. Results are the share core's
// send codes, or -1 for a rejected argument. Class operations only; main
// thread; the delegate is passed with each call and never kept.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class ZKApiInterfaceDelegate;
class ZKApiMessage;
class ZKApiObject;
class ZKBaseReq;
class ZKBaseResp;

class ZKApiInterface {
public:
    static std::int32_t sendReq(const Ref<ZKBaseReq>& request);
    static std::int32_t SendReqToLumio(const Ref<ZKBaseReq>& request);
    static std::int32_t SendReqToZKGroupTribe(const Ref<ZKBaseReq>& request);
    static std::int32_t sendResp(const Ref<ZKBaseResp>& response);
    static std::int32_t sendGetMessageFromZKResp(const Ref<ZKBaseResp>& response);
    static std::int32_t sendShowMessageFromZKResp(const Ref<ZKBaseResp>& response);
    static std::int32_t sendMessageToZKWithReq(const Ref<ZKBaseReq>& request);
    static std::int32_t sendMessageToZKLumioWithReq(const Ref<ZKBaseReq>& request);
    static std::int32_t sendMessageToZKGroupTribeWithReq(const Ref<ZKBaseReq>& request);
    static std::int32_t SendMessageToZKRequest(const Ref<ZKApiMessage>& message);
    static std::int32_t responseToGetMessageFromZK(const Ref<ZKApiMessage>& message);
    static std::int32_t responseToShowMessageFromZK(const Ref<ZKApiMessage>& message);

    // An IM app URL for the app: a share outcome (taken only while a share is
    // pending, once, on its callback scheme, from the IM app when the source
    // is known) or a request of the IM app. True when it was the library's.
    static bool handleOpenURL(const std::optional<NSURL>& url, ZKApiInterfaceDelegate* delegate,
                              const std::string& sourceApplication = "");
    static void showMessageRequestFromZK(const Ref<ZKApiObject>& object, ZKApiInterfaceDelegate* delegate);
    static void getMessageRequestFromZK(ZKApiInterfaceDelegate* delegate);
    static bool responseToSendMessageToZK(const Ref<ZKApiObject>& object, ZKApiInterfaceDelegate* delegate);

    static bool isZKInstalled();
    static bool isZKSupportApi();
    static bool openZK();
    static std::string getZKInstallUrl();
    // Online states of IM numbers through the presence service; the delegate
    // (not kept beyond the answer) hears isOnlineResponse once.
    static void getZKUinOnlineStatues(const std::vector<std::string>& uins, ZKApiInterfaceDelegate* delegate);
    // The check report of a share attempt: sent, or refused by the library.
    static void reportSDKCheck(std::int32_t result, const std::string& cmd, bool isLumio);
};
