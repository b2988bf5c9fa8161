#pragma once
// The process-wide registry and wire protocol of the app switch to the IM app
// and its social-space app: a request dictionary travels archived on a
// pasteboard (the general board under a private type, or a fresh uniquely
// named board) while a command URL opens the other app; the answer comes
// back as a URL on the app's own scheme ("velmor" + app id, host "lqapp")
// with a dictionary on the board the request named.
//
// An answer is taken only while a request of its kind is pending, once, on
// the app scheme and from the board the request named, and from one of the
// IM apps' bundle ids (setting "imPeerBundleIds") when the system says who
// opened the URL. A uniquely named board is removed once read; the general
// board's item is cleared after each exchange. Class operations only; main
// thread. The slots do not keep their objects alive.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "core/Value.h"
#include "foundation/NSURL.h"

class APIResponse;
class UIPasteboard;
class VelmorLoginDelegate;
class VelmorOAuth;
class VelmorSessionDelegate;

class OpenApi {
public:
    // Authorization state.
    static constexpr std::int32_t kAuthorizeIdle = 0;
    static constexpr std::int32_t kAuthorizeWaitingForApp = 1;
    static constexpr std::int32_t kAuthorizeWebUnderWay = 2;

    static constexpr const char* kPasteboardDataType = "lqappDataType";
    static constexpr const char* kReplyHost = "lqapp";

    // ---- registration ----
    // The app scheme becomes "velmor" + app id.
    static bool registerApp(const std::string& appId);
    // Session delegate, session object and login delegate (= the delegate), then registerApp.
    static bool registerApp(const std::string& appId, const Weak<VelmorSessionDelegate>& delegate,
                            const Weak<VelmorOAuth>& session);
    // Clears each slot that holds the delegate or the session object.
    static void unRegisterApp(const std::string& appId, const VelmorSessionDelegate* delegate,
                              const VelmorOAuth* session);
    static void unRegisterAppSessionDelegate(const VelmorSessionDelegate* delegate);
    // Clears the session-object, session-delegate and login-delegate slots.
    static void clearParam();
    static void setVelmorAuthorizeState(std::int32_t state);
    static std::int32_t velmorAuhorizeState();

    static const std::string& appScheme();
    static Ref<VelmorOAuth> sessionObject();
    static Ref<VelmorSessionDelegate> sessionDelegate();
    static Ref<VelmorLoginDelegate> loginDelegate();
    // The board (or general-board type) the last request went out on.
    static const std::string& pasteboardName();

    // ---- probes ----
    // The IM app's API level, 0 (missing) to 6.
    static int zkVersion();
    // The social-space app's level, 0 (missing) to 5.
    static int lumioVersion();
    static bool isSupportGeneralPastboard();
    static bool isLumioSupportGeneralPastboard();
    static bool isLumioInstalled();
    static bool canParseURL(const std::string& url);
    static std::string getLumioInstallUrl() { return ""; }
    static std::string getSupportingMaxApiVersion() { return "10.0"; }
    static std::string getApiVersion() { return "1.1"; }
    // "com.velmor." + the app scheme: the general board's type of this app.
    static std::string getGeneralPastboardNameKey();

    // ---- pasteboards ----
    // Archives the dictionary under "lqappDataType" into the board, or into a
    // fresh uniquely named one; returns (and remembers) the board's name.
    static std::string saveDictionary(const Value& dictionary, const Ref<UIPasteboard>& board = nullptr);
    // Archives it into the general board under the general type name; returns that name.
    static std::string saveDictionaryByGeneralPastboard(const Value& dictionary);
    // The named board's dictionary; null when the board, its data or a
    // dictionary in it is missing. The board is never created.
    static std::optional<Value> getDictionaryFromPasteBoard(const std::string& name);
    // The general board's dictionary under the type, read once (the type is cleared).
    static std::optional<Value> getDictionaryFromGeneralPasteBoard(const std::string& typeName);

    // ---- commands ----
    // Only command 0 (sign-in); the board is chosen by the IM app's support.
    static bool openZKWithCommand(int command, const std::string& pasteboardName, const Value& data);
    static bool openLumioWithCommandStr(const std::string& command, const std::string& pasteboardName,
                                        const Value& data);
    static bool openLumioWithCommand(std::uint32_t command, const std::string& pasteboardName, const Value& data);
    static bool sendCommandToLumio(const std::string& command, const Value& params);
    static bool shareWithLumioWithData(const Value& data);
    static bool openLumio();
    // Opens the IM app for sign-in; every refusal is recorded as the last
    // sign-in error and gives false. `firstCall` 1 makes `delegate` the login delegate.
    static bool authorizeWithPermission(const std::vector<std::string>& permissions,
                                        const Weak<VelmorLoginDelegate>& delegate, int firstCall);

    // ---- replies ----
    // `sourceApplication` is the bundle id of the app that opened the URL ("" unknown).
    static bool handleOpenURL(const NSURL& url, const std::string& sourceApplication = "");
    static bool canHandleOpenURL(const NSURL& url);
    static bool processMessage(const NSURL& url, const std::string& sourceApplication = "");
    static void processMessage_Auth(const Value& dictionary);
    static void processMessage_Share(const Value& dictionary);
    static void processMessage_Other(const Value& dictionary, const std::string& msgTypeStr);
    // The query pairs after the first separator, both sides percent-unescaped.
    static std::map<std::string, std::string> dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                                const std::string& separator);
    // The archived response of a share or command reply; null for anything else.
    static Ref<APIResponse> responseFromReply(const Value& dictionary);

    // Forgets every slot, the pending requests and the state (tests).
    static void resetForTesting();
};
