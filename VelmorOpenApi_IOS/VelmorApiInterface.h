#pragma once
// The version-1 app-to-app interface: whether the IM app (kind 0, "mzk://")
// or the social-space app (kind 1, "mlumio://") is installed and takes
// version-1 messages; decoding the social-space app's requests (an archive
// on the general pasteboard, announced by a URL on the app's
// "velmorApiIdentifier" schemes) for the delegate, answering a declined one
// with an error; and sending a response back. Class operations; main thread.
#include <cstdint>
#include <optional>
#include <string>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class VelmorApiInterfaceDelegate;
class VelmorApiResp;

class VelmorApiInterface {
public:
    static constexpr int kIMApp = 0;
    static constexpr int kSocialSpaceApp = 1;

    enum SendResult : std::int32_t {
        kNoResponse = -1,
        kSentOrNotNeeded = 0,
        kLumioMissing = 1,
        kLumioUnsupported = 2,
        kInvalidMessage = 3,
        kOpenFailed = 4,
    };

    static bool isVelmorAppInstall(int kind);
    static bool isVelmorAppSupportVelmorApi(int kind);
    static bool installIphoneLumio();
    static bool iphoneLumioSupportApi();
    static void openThirdApp(const std::string& appId);
    static bool canOpenURL(const std::optional<NSURL>& url, VelmorApiInterfaceDelegate* delegate);
    // A request reaches onVelmorReq: (a declined one is answered with -1); a
    // response reaches onVelmorResp: while a request of the app is pending.
    // Sources other than the IM apps (when known) are refused.
    static bool handleOpenURL(const std::optional<NSURL>& url, VelmorApiInterfaceDelegate* delegate,
                              const std::string& sourceApplication = "");
    static std::int32_t sendRespMessageToVelmorApp(const Ref<VelmorApiResp>& response);
    static std::int32_t sendRespMessaageToThirdApp(const Ref<VelmorApiResp>& response, const std::string& appId);
};
