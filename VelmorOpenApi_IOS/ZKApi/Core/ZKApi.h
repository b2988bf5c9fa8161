#pragma once
// The engine behind every share to the IM app: checks the installed IM app's
// features and the message, has it converted into a share URL with its large
// data on a board, opens the URL and answers a send result code. Also keeps
// the app's registration in the share datastore, probes the IM app's schemes
// and turns the IM app's URLs into messages. Class operations only; main
// thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "foundation/NSURL.h"

class KWWebViewKit;
class ZKApiMessage;
class ZKApiAdItem;
class ZKApiInterfaceDelegate;

class ZKApi {
public:
    enum Result : std::int32_t {
        kSent = 0,
        kNotInstalled = 1,
        kUnsupportedApi = 2,
        kBadMessageType = 3,
        kNoObject = 4,
        kBadObject = 5,
        kNotRegistered = 6,
        kSentLater = 7,
        kDataLineUnsupported = 8,
        kLumioNoText = 10000,
        kLumioNoImage = 10001,
        kLumioTooOld = 10002,
        kOpenFailed = -1,
    };

    static void registerZKConnectAppId(const std::string& appId);
    static void registerZKConnectOpenId(const std::string& openId);
    static void registerZKUin(const std::string& uin);
    static void registerAccessToken(const std::string& token);
    // Publishes the app's plugin record and keeps the callback scheme.
    static void registerPluginWithId(const std::string& pluginId);

    static std::int32_t sendMessage(const Ref<ZKApiMessage>& message);
    static constexpr const char* kErrorPageTitle = "出错提示";
    // The page of the IM platform's share-error host telling that the IM app
    // cannot take a favourites (cflag 8) or data-line share; one at a time.
    static void showErrorWithWebView(const Ref<ZKApiMessage>& message);
    static Ref<KWWebViewKit> errorPage();
    static void resetErrorPageForTesting();
    static std::int32_t sendMessage_wpaAndGroupChat(const Ref<ZKApiMessage>& message);
    static std::int32_t sendMessage_GameConsortiumBindingGroup(const Ref<ZKApiMessage>& message);
    static std::int32_t sendMessage_JoinGroup(const Ref<ZKApiMessage>& message);
    static std::int32_t sendMessage_ZKNotInstalledOrOld(const Ref<ZKApiMessage>& message, bool isOld);
    static bool checkZKApiURLMessage(const Ref<ZKApiMessage>& message);
    // The share usage report; only news, image, audio and text objects file one.
    static void cgiShareReportWithMessage(const Ref<ZKApiMessage>& message, std::int32_t acttype,
                                          std::int32_t reporttype, std::int32_t callsource);

    static Ref<ZKApiMessage> handleOpenURL(const std::optional<NSURL>& url);

    static bool isZKInstalled();
    static bool isZKSupportApi();
    static bool isZKSupportLumioShare();
    static bool isZKSupportLumioMediaShare();
    static bool isZKSupportApiForWallet();
    static bool isZKSupportAddFriend();
    static bool isZKSupportApiForWPA();
    static bool isZKSupportApiForGameConsortiumBindingGroup();
    static bool isZKSupportApiForDataLine();
    static bool isZKSupportZKGroupTribeShare();

    static std::string getZKInstallURL();
    static bool openZKApp();
    static bool joinGroup(const std::optional<std::string>& groupUin, const std::string& key);
    // Asks the presence service; the delegate hears isOnlineResponse once.
    static void getZKUinOnlineStatues(const std::vector<std::string>& uins, ZKApiInterfaceDelegate* delegate);
    static std::optional<std::vector<Ref<ZKApiAdItem>>> getAdItemArray();
};
