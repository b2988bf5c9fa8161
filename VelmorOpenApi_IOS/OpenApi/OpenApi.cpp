/*
 * Sends requests to the IM app and its social-space app and takes in their answers, around one
 * process-wide registry. `registerApp` has to come first: without an app scheme no app is opened
 * and no reply matches. A send ends the previous exchange of its kind, saves the dictionary on a
 * pasteboard, fills a pending slot and opens a URL. An answer enters through `handleOpenURL`, is
 * checked against that slot in `processMessage` and is read from the remembered board. A sign-in
 * then updates the session object and tells the login delegate, while other replies go to the
 * session delegate.
 */
#include "OpenApi/OpenApi.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "Common/Tools/KWOError.h"
#include "Common/Tools/KwApiTool.h"
#include "NSString+URLExtend.h"
#include "OpenApi/APIResponse.h"
#include "OpenApi/VelmorOAuth.h"
#include "OpenApi/VelmorSessionDelegate.h"
#include "VelmorApiInterface.h"
#include "VelmorApiInterfaceDelegate.h"
#include "ZKApi/Core/ZKApiReplyGate.h"
#include "ZKApi/Store/ZKOpenApiUtility.h"
#include "core/Log.h"
#include "storage/NSBundle.h"
#include "foundation/NSDate.h"
#include "foundation/StringUtil.h"
#include "storage/NSKeyedArchiver.h"
#include "storage/NSKeyedUnarchiver.h"
#include "storage/PropertyList.h"
#include "uikit/UIApplication.h"
#include "uikit/UIPasteboard.h"
#include "core/ValueObject.h"

namespace {

constexpr const char* kOpenApiLogTag = "VelmorOpenApi";
// 30 days of 86400 seconds, the lifetime assumed when a sign-in answer carries no "expires_in".
constexpr double kOpenApiThirtyDays = 2592000;
// The platform's distant future: the first moment of the year 4001.
constexpr double kOpenApiDistantFuture = 64092211200;
// 4 << 20 is 4194304 bytes, the limit handed to both unarchiving calls, whose data was written by
// another app.
constexpr std::size_t kOpenApiMaxReplyBytes = 4u << 20;

// A request that went out and may be answered once.
struct OpenApiPending {
    std::string board;  // the named board, or the general board's type
    bool general = false;
};

// The two pending slots are separate, so a sign-in and a command can wait for their answers at the
// same time. The weak slots read as null once their object is gone, so each use locks first and
// checks the result.
struct OpenApiRegistry {
    std::string appScheme;
    std::string pasteboardName;
    Weak<VelmorOAuth> session;
    Weak<VelmorSessionDelegate> sessionDelegate;
    Weak<VelmorLoginDelegate> loginDelegate;
    std::int32_t authorizeState = OpenApi::kAuthorizeIdle;
    std::optional<OpenApiPending> pendingSignIn;
    std::optional<OpenApiPending> pendingCommand;
};

OpenApiRegistry& openApiRegistry() {
    // Built on first use and kept for the life of the process. Callers may hold the reference,
    // because `resetForTesting` assigns over the same object instead of replacing it.
    static OpenApiRegistry registry;
    return registry;
}

bool openApiCanOpen(const char* url) { return ZKOpenApiUtility::canOpenURL(std::string(url)); }

bool openApiNonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

std::optional<std::string> openApiText(const Value& dictionary, const char* key) {
    // A missing key, a float, a boolean or a null all give null. An integer becomes its decimal
    // text, so an "openid" sent as the number 42 reads as "42".
    if (!dictionary.is_object() || !dictionary.contains(key)) return std::nullopt;
    const Value& value = dictionary[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    return std::nullopt;
}

// The integer value of a text as the platform reads it: leading blanks, a
// sign, then digits up to the first other character; saturates.
std::int64_t openApiIntegerValue(const Value& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) return 0;
        // The bound lies just under 2^63 (about 9.223e18), so the cast below never sees a double
        // outside the 64-bit range, which would be undefined. Infinities and NaN have already
        // become 0.
        if (number >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (number <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(number);
    }
    if (!value.is_string()) return 0;
    const std::string& text = value.get_ref<const std::string&>();
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    // Takes at most one sign and steps past it. " -12ab" gives -12, "abc" gives 0 and "--5" gives
    // 0, because the second sign is no digit.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t result = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int digit = text[at] - '0';
        // Tests before multiplying, so the sum cannot overflow. With 922337203685477580 read so
        // far, a 7 still fits and gives the maximum, while an 8 saturates; for a negative text
        // that is the minimum, which is then exact.
        if (result > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        }
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

// Null for a lifetime below zero: a token that expired already signs nobody in.
std::optional<NSDate> openApiExpiry(const Value& dictionary) {
    // A missing "expires_in" means 30 days from now, "7200" means two hours from now and "-1"
    // gives null. Zero means the distant future, and so does a text without leading digits, since
    // it reads as 0.
    const double now = NSDate::now().timeIntervalSince1970();
    if (!dictionary.contains("expires_in")) return NSDate::dateWithTimeIntervalSince1970(now + kOpenApiThirtyDays);
    const std::int64_t seconds = openApiIntegerValue(dictionary["expires_in"]);
    if (seconds < 0) return std::nullopt;
    if (seconds == 0) return NSDate::dateWithTimeIntervalSince1970(kOpenApiDistantFuture);
    return NSDate::dateWithTimeIntervalSince1970(now + static_cast<double>(seconds));
}

Value openApiUnarchiveDictionary(const Bytes& data) {
    // Anything that does not unarchive to an object yields a null value, which both board readers
    // turn into "no dictionary". An empty object is not null and still counts as an answer.
    auto object = NSKeyedUnarchiver::unarchivedObjectOfClasses<ValueObject>({}, data, kOpenApiMaxReplyBytes);
    if (!object || !object->value.is_object()) return Value();
    return object->value;
}

std::string openApiJoin(const std::vector<std::string>& parts, const char* separator) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined += separator;
        joined += part;
    }
    return joined;
}

void openApiRefuseSignIn(const std::string& text) { KWOError::setLastOAuthError(0, text); }

std::string openApiSegment(const std::string& text) { return str::percentEncode(text); }

// Forgets the request and the data it left on the boards.
void openApiEndExchange(std::optional<OpenApiPending>& pending) {
    // Harmless on an empty slot, so callers end an exchange without asking first. On the general
    // board only this app's type is removed and other contents stay; a named board goes as a
    // whole.
    if (!pending) return;
    if (pending->general) {
        UIPasteboard::generalPasteboard()->removeDataForPasteboardType(pending->board);
    } else {
        UIPasteboard::removePasteboardWithName(pending->board);
    }
    pending.reset();
}

// Saves the request on the board the other app supports; the board's name,
// or "" when the archive could not be made.
std::string openApiSaveRequest(const Value& data, bool general) {
    return general ? OpenApi::saveDictionaryByGeneralPastboard(data) : OpenApi::saveDictionary(data);
}

bool openApiOpen(std::optional<OpenApiPending>& slot, const std::string& urlHead, bool general, const Value& data) {
    // A newer request replaces an unanswered one.
    openApiEndExchange(slot);
    // Saved only after the old exchange has ended. The general board uses the same type for each
    // request of this app, so clearing the old one later would wipe the new data.
    const std::string name = openApiSaveRequest(data, general);
    if (name.empty()) return false;
    const std::string url = urlHead + "/" + openApiSegment(name) + "?generalpastboard=" + (general ? "1" : "0");
    // The other app may answer before the switch returns.
    slot = OpenApiPending{name, general};
    if (ZKOpenApiUtility::openURL(url)) return true;
    openApiEndExchange(slot);
    return false;
}

bool openApiSchemeIsOurs(const NSURL& url) {
    // Schemes compare without regard to case, as URL schemes do: "Velmor123" matches "velmor123".
    // Before registration the scheme is empty and no URL counts as ours.
    const auto& scheme = openApiRegistry().appScheme;
    return !scheme.empty() && str::lowercase(url.scheme()) == str::lowercase(scheme);
}

bool openApiIsDecimal(const std::string& text) {
    // Tells whether a message type is a plain whole number; `processMessage` treats everything
    // else as a reply name. "12" and "-3" pass, while "", "-", "-0", "01" and texts of ten or more
    // characters do not.
    if (text.empty() || text.size() > 9) return false;
    std::size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return false;
    if (text[at] == '0' && text.size() > at + 1) return false;  // "01" is not the plain form of 1
    for (; at < text.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) return false;
    }
    return text != "-0";
}

int openApiApplicationState() { return static_cast<int>(UIApplication::sharedApplication()->applicationState()); }

bool openApiSessionHandles(const NSURL& url, const std::string& sourceApplication) {
    // The locked reference keeps the session object alive during the call. Without one the URL
    // counts as not handled.
    auto session = openApiRegistry().session.lock();
    return session && session->handleOpenURL(url, sourceApplication);
}

void openApiFailSignIn() {
    // The state goes back to idle before the delegate hears of the failure, so a delegate that
    // starts a new sign-in from the callback does not have its state overwritten. The false says
    // that the user did not cancel.
    openApiRegistry().authorizeState = OpenApi::kAuthorizeIdle;
    if (auto delegate = openApiRegistry().loginDelegate.lock()) delegate->velmorDidNotLogin(false);
}

}  // namespace

// ---- registration ----

bool OpenApi::registerApp(const std::string& appId) {
    // Pending requests keep the board name or type they went out with, so a changed app id does
    // not lose what must be cleared. Their replies are matched against the new scheme, though.
    openApiRegistry().appScheme = "velmor" + appId;
    return true;
}

bool OpenApi::registerApp(const std::string& appId, const Weak<VelmorSessionDelegate>& delegate,
                          const Weak<VelmorOAuth>& session) {
    auto& registry = openApiRegistry();
    registry.sessionDelegate = delegate;
    registry.session = session;
    // A session delegate is a login delegate too, so one object fills both slots until
    // `authorizeWithPermission` puts another in the login slot.
    registry.loginDelegate = delegate;
    return registerApp(appId);
}

void OpenApi::unRegisterApp(const std::string&, const VelmorSessionDelegate* delegate, const VelmorOAuth* session) {
    auto& registry = openApiRegistry();
    if (delegate && registry.sessionDelegate.lock().get() == delegate) registry.sessionDelegate.reset();
    if (session && registry.session.lock().get() == session) registry.session.reset();
    // Used for comparison only. The temporary strong reference ends with this statement, so the
    // pointer must not be followed.
    const VelmorLoginDelegate* login = registry.loginDelegate.lock().get();
    // The session object can itself be the login delegate. The cast brings both pointers to the
    // same base type, because the address of a base part may differ from that of the whole object.
    if (login && ((delegate && login == delegate) || (session && login == static_cast<const VelmorLoginDelegate*>(session)))) {
        registry.loginDelegate.reset();
    }
}

void OpenApi::unRegisterAppSessionDelegate(const VelmorSessionDelegate* delegate) {
    auto& registry = openApiRegistry();
    if (!delegate) return;
    if (registry.sessionDelegate.lock().get() == delegate) registry.sessionDelegate.reset();
    if (registry.loginDelegate.lock().get() == delegate) registry.loginDelegate.reset();
}

void OpenApi::clearParam() {
    auto& registry = openApiRegistry();
    registry.session.reset();
    registry.sessionDelegate.reset();
    registry.loginDelegate.reset();
}

void OpenApi::setVelmorAuthorizeState(std::int32_t state) { openApiRegistry().authorizeState = state; }
std::int32_t OpenApi::velmorAuhorizeState() { return openApiRegistry().authorizeState; }
const std::string& OpenApi::appScheme() { return openApiRegistry().appScheme; }
Ref<VelmorOAuth> OpenApi::sessionObject() { return openApiRegistry().session.lock(); }
Ref<VelmorSessionDelegate> OpenApi::sessionDelegate() { return openApiRegistry().sessionDelegate.lock(); }
Ref<VelmorLoginDelegate> OpenApi::loginDelegate() { return openApiRegistry().loginDelegate.lock(); }
const std::string& OpenApi::pasteboardName() { return openApiRegistry().pasteboardName; }

void OpenApi::resetForTesting() {
    auto& registry = openApiRegistry();
    // Both exchanges end before the registry is overwritten, since the slots are the only record
    // of which boards to clear.
    openApiEndExchange(registry.pendingSignIn);
    openApiEndExchange(registry.pendingCommand);
    registry = OpenApiRegistry{};
}

// ---- probes ----

int OpenApi::zkVersion() {
    // Asks from the newest scheme down and stops at the first that opens, so an app that answers
    // several gets its highest level. Sign-in needs at least 2, and a new level belongs at the
    // top.
    if (openApiCanOpen("xyloginmzk2://lqapp")) return 6;
    if (openApiCanOpen("mzkopensdkapiV3://lqapp")) return 5;
    if (openApiCanOpen("mzkwpa://lqapp")) return 4;
    if (openApiCanOpen("mzkopensdkapiV2://lqapp")) return 3;
    if (openApiCanOpen("mzkOpensdkSSoLogin://zkapp")) return 2;
    if (openApiCanOpen("mzk://zkapp")) return 1;
    return 0;
}

int OpenApi::lumioVersion() {
    // Same descending order as `zkVersion`. Commands need at least 3, the level of the scheme that
    // `openLumioWithCommandStr` opens.
    if (openApiCanOpen("mlumioopensdkapiV2://lqapp")) return 5;
    if (openApiCanOpen("mlumioopensdkapi19://lqapp")) return 4;
    if (openApiCanOpen("mlumioopensdkapi://lqapp")) return 3;
    if (openApiCanOpen("mlumioopensdk://lqapp")) return 2;
    if (openApiCanOpen("mlumio://lqapp")) return 1;
    return 0;
}

bool OpenApi::isSupportGeneralPastboard() { return openApiCanOpen("mzkopensdkapiV2://"); }
bool OpenApi::isLumioSupportGeneralPastboard() { return openApiCanOpen("mlumioopensdkapiV2://"); }
bool OpenApi::isLumioInstalled() {
    // The bare "mlumio" scheme is not asked here, so an app that answers only that one has level 1
    // in `lumioVersion` but does not count as installed.
    return openApiCanOpen("mlumioopensdk://lqapp") || openApiCanOpen("mlumioopensdkapi://lqapp");
}
bool OpenApi::canParseURL(const std::string& url) { return ZKOpenApiUtility::canOpenURL(url); }

// The scheme already contains "velmor", so app id 123 gives "com.velmor.velmor123".
std::string OpenApi::getGeneralPastboardNameKey() { return "com.velmor." + openApiRegistry().appScheme; }

// ---- pasteboards ----

std::string OpenApi::saveDictionary(const Value& dictionary, const Ref<UIPasteboard>& board) {
    const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(dictionary));
    // An empty name is the failure signal to the senders. It is returned before any board is
    // created or written, and the remembered name stays as it was.
    if (archive.empty()) return "";
    const Ref<UIPasteboard> target = board ? board : UIPasteboard::pasteboardWithUniqueName();
    target->setData(archive, kPasteboardDataType);
    openApiRegistry().pasteboardName = target->name();
    return target->name();
}

std::string OpenApi::saveDictionaryByGeneralPastboard(const Value& dictionary) {
    const Bytes archive = NSKeyedArchiver::archivedDataWithRootObject(New<ValueObject>(dictionary));
    if (archive.empty()) return "";
    const std::string type = getGeneralPastboardNameKey();
    UIPasteboard::generalPasteboard()->setData(archive, type);
    openApiRegistry().pasteboardName = type;
    return type;
}

std::optional<Value> OpenApi::getDictionaryFromPasteBoard(const std::string& name) {
    auto board = UIPasteboard::pasteboardWithName(name, false);
    // Refuses the general board even when the name leads to it; that one is read only by type,
    // through `getDictionaryFromGeneralPasteBoard`.
    if (!board || board->isGeneral()) return std::nullopt;
    auto data = board->dataForPasteboardType(kPasteboardDataType);
    if (!data) return std::nullopt;
    Value dictionary = openApiUnarchiveDictionary(*data);
    if (dictionary.is_null()) return std::nullopt;
    return dictionary;
}

std::optional<Value> OpenApi::getDictionaryFromGeneralPasteBoard(const std::string& typeName) {
    if (typeName.empty()) return std::nullopt;
    auto board = UIPasteboard::generalPasteboard();
    auto data = board->dataForPasteboardType(typeName);
    if (!data) return std::nullopt;
    // Read once: the answer goes off the board whatever it holds.
    board->removeDataForPasteboardType(typeName);
    Value dictionary = openApiUnarchiveDictionary(*data);
    if (dictionary.is_null()) return std::nullopt;
    return dictionary;
}

// ---- commands ----

bool OpenApi::openZKWithCommand(int command, const std::string&, const Value& data) {
    const auto& scheme = openApiRegistry().appScheme;
    // The reply comes back on the app's own scheme, so the request is refused early when that
    // scheme is empty or fails the Info.plist check. The board name argument is ignored, as a
    // fresh board is made for each request.
    if (command != 0 || zkVersion() < 2 || scheme.empty() || !KwApiTool::isRegistSchemeInfoPlistFile(scheme)) {
        return false;
    }
    // The answer carries the token: never on the device-wide board, where any
    // app reads or writes; a fresh named board per sign-in, removed after.
    return openApiOpen(openApiRegistry().pendingSignIn, "mzkOpensdkSSoLogin://SSoLogin/" + openApiSegment(scheme),
                       false, data);
}

bool OpenApi::openLumioWithCommandStr(const std::string& command, const std::string&, const Value& data) {
    const auto& scheme = openApiRegistry().appScheme;
    if (lumioVersion() < 3 || scheme.empty() || !KwApiTool::isRegistSchemeInfoPlistFile(scheme)) return false;
    // The command follows the board's name in the path.
    const bool general = isLumioSupportGeneralPastboard();
    auto& slot = openApiRegistry().pendingCommand;
    // Ends the old command before saving, for the same reason as in `openApiOpen`: on the general
    // board both requests share one type.
    openApiEndExchange(slot);
    const std::string name = openApiSaveRequest(data, general);
    if (name.empty()) return false;
    // For app id 123 and command 1 over the general board, the path before escaping is
    // "/velmor123/com.velmor.velmor123/1", followed by the flag 1.
    const std::string url = "mlumioopensdkapi://lqapp/" + openApiSegment(scheme) + "/" + openApiSegment(name) + "/" +
                            openApiSegment(command) + "?generalpastboard=" + (general ? "1" : "0");
    // Filled before the switch, because `processMessage` refuses a reply that finds no pending
    // slot. A failed switch empties it again below.
    slot = OpenApiPending{name, general};
    if (ZKOpenApiUtility::openURL(url)) return true;
    openApiEndExchange(slot);
    return false;
}

bool OpenApi::openLumioWithCommand(std::uint32_t command, const std::string& pasteboardName, const Value& data) {
    return openLumioWithCommandStr(std::to_string(command), pasteboardName, data);
}

bool OpenApi::sendCommandToLumio(const std::string& command, const Value& params) {
    return openLumioWithCommandStr(command, "", params);
}

// Command 1 is the share; a reply of type "1" is delivered as "SendStory".
bool OpenApi::shareWithLumioWithData(const Value& data) { return openLumioWithCommand(1, "", data); }

bool OpenApi::openLumio() {
    const auto& scheme = openApiRegistry().appScheme;
    if (!isLumioInstalled() || scheme.empty()) return false;
    // Only brings the app up: no dictionary is saved and no slot is touched, so a command still
    // waiting for its answer is not disturbed.
    return ZKOpenApiUtility::openURL("mlumioopensdk://lqapp/" + openApiSegment(scheme) + "/");
}

bool OpenApi::authorizeWithPermission(const std::vector<std::string>& permissions,
                                      const Weak<VelmorLoginDelegate>& delegate, int firstCall) {
    if (zkVersion() < 2) {
        openApiRefuseSignIn("zkversion < kZKVersion4_0");
        return false;
    }
    // From system version 7 on, the IM app must also answer the V2 scheme, although the sign-in
    // request itself travels on a named board.
    if (KwApiTool::systemVersion() >= 7 && !isSupportGeneralPastboard()) {
        openApiRefuseSignIn("zkversion not suport opensdkapiV2");
        return false;
    }
    auto session = sessionObject();
    if (!session) {
        openApiRefuseSignIn("SDK VelmorOAuth实例需要重新初始化");
        Log::warning(kOpenApiLogTag, "SDK VelmorOAuth实例需要重新初始化");
        openApiRefuseSignIn("authorizeWithPermission failed");
        return false;
    }
    const std::string appName = KwApiTool::getAppDisplayName();
    const std::string bundleId = NSBundle::mainBundle()->bundleIdentifier();
    // All three values go into the request, so an empty one stops the sign-in before any board is
    // written.
    if (session->appId().empty() || appName.empty() || bundleId.empty()) {
        openApiRefuseSignIn("SDK错误 拉起ZK登录错误, 请检查appid和appname");
        Log::warning(kOpenApiLogTag, "SDK错误 拉起ZK登录错误, 请检查appid和appname");
        openApiRefuseSignIn("authorizeWithPermission failed");
        return false;
    }
    Value request = Value::object();
    request["scope"] = openApiJoin(permissions, ",");
    request["app_id"] = session->appId();
    request["client_id"] = session->appId();
    request["app_name"] = appName;
    request["response_type"] = "token";
    request["bundleid"] = bundleId;
    const Value info = KwApiTool::SDKInfo();
    // Copied in last, so an SDK entry replaces a field set above under the same key.
    for (const auto& [key, value] : info.items()) request[key] = value;
    if (firstCall == 1) {
        // The answer may come back before the switch returns: it is the new
        // delegate's, so set it first and put the old one back on failure.
        auto& registry = openApiRegistry();
        const Weak<VelmorLoginDelegate> previous = registry.loginDelegate;
        registry.loginDelegate = delegate;
        if (openZKWithCommand(0, "", request)) return true;
        registry.loginDelegate = previous;
    }
    openApiRefuseSignIn("openZKWithCommand failed");
    return false;
}

// ---- replies ----

bool OpenApi::handleOpenURL(const NSURL& url, const std::string& sourceApplication) {
    auto delegate = sessionDelegate();
    // Null when there is no delegate or it does not take version-1 messages. The local strong
    // reference keeps the object alive while this raw pointer is in use.
    auto* v1Delegate = dynamic_cast<VelmorApiInterfaceDelegate*>(delegate.get());
    if (VelmorApiInterface::canOpenURL(url, v1Delegate)) {
        Log::info(kOpenApiLogTag, "canOpenUrl: a version-1 message");
        return VelmorApiInterface::handleOpenURL(url, v1Delegate, sourceApplication);
    }
    // Logs scheme and host only, so the path and query stay out of the log.
    Log::info(kOpenApiLogTag, "handleOpenURL:url=" + url.scheme() + "://" + url.host());
    if (openApiSchemeIsOurs(url) && url.host() == kReplyHost) return processMessage(url, sourceApplication);
    return openApiSessionHandles(url, sourceApplication);
}

bool OpenApi::canHandleOpenURL(const NSURL& url) {
    // Looks at the form of the URL alone and uses nothing up. A true here can still end in a
    // refusal by `processMessage`, for instance when no request is pending.
    if (openApiSchemeIsOurs(url) && url.host() == kReplyHost) return true;
    auto session = sessionObject();
    return session && session->oldCanhandleOpenURL(url);
}

bool OpenApi::processMessage(const NSURL& url, const std::string& sourceApplication) {
    auto& registry = openApiRegistry();
    if (!openApiSchemeIsOurs(url)) return false;
    std::vector<std::string> segments;
    for (const auto& piece : str::components(url.path(), "/")) {
        if (!piece.empty()) segments.push_back(piece);
    }
    // Exactly two non-empty segments are expected, the second being the message type: "/x/1" is a
    // share reply, while "/x/y/1" goes to the session object. The first is not used, since the
    // board to read comes from the slot and not from the URL.
    if (segments.size() != 2 || !str::hasPrefix(url.path(), "/")) return openApiSessionHandles(url, sourceApplication);
    const std::string& messageType = segments[1];
    const bool signIn = messageType == "0";
    // Only sign-in has a slot of its own; every other type, number or name, answers the one
    // pending command.
    auto& slot = signIn ? registry.pendingSignIn : registry.pendingCommand;
    if (!slot) {
        Log::warning(kOpenApiLogTag, "reply refused: no request of its kind is pending");
        return false;
    }
    // This refusal and the next leave the slot and its board untouched, so the awaited answer can
    // still be taken afterwards.
    if (!ZKApiReplyGate::isNamedPeerSource(sourceApplication)) {
        Log::warning(kOpenApiLogTag, "reply refused: not from an IM app the system named");
        return false;
    }
    const auto query = dictionaryByParseUrlFromSeparator(url.absoluteString(), "?");
    const auto flag = query.find("generalpastboard");
    // A missing flag counts as the named board. The flag has to agree with the slot, which alone
    // decides the board that is read.
    const bool general = flag != query.end() && flag->second == "1";
    if (general != slot->general) {
        Log::warning(kOpenApiLogTag, "reply refused: not on the board the request named");
        return false;
    }
    // A copy, because ending the exchange empties the slot while the name is still needed for the
    // log.
    const std::string board = slot->board;
    std::optional<Value> dictionary =
        general ? getDictionaryFromGeneralPasteBoard(board) : getDictionaryFromPasteBoard(board);
    // With nothing readable on the general board the request stays pending and the URL counts as
    // not handled. A missing named board ends the exchange instead, further down.
    if (!dictionary && general) {
        Log::warning(kOpenApiLogTag, "processMessage(state=" + std::to_string(openApiApplicationState()) +
                                         "): access pasteboard(" + board + ") failed");
        return false;
    }
    // Taken: the request is answered and its boards are cleared.
    openApiEndExchange(slot);
    Log::info(kOpenApiLogTag, "processMessage(state=" + std::to_string(openApiApplicationState()) + "):pasteboard(" +
                                  board + ")" + (dictionary ? "" : " missing"));
    if (!dictionary) {
        // The IM app answered but its board is gone: that is no cancel.
        if (signIn) openApiFailSignIn();
        return true;
    }
    // Names such as "AppInvitation" go to the named path. A number other than 0 and 1, such as
    // "2", reaches no delegate, yet the URL still counts as handled and the request as answered.
    if (!openApiIsDecimal(messageType)) {
        processMessage_Other(*dictionary, messageType);
    } else if (messageType == "1") {
        processMessage_Share(*dictionary);
    } else if (signIn) {
        processMessage_Auth(*dictionary);
    }
    return true;
}

void OpenApi::processMessage_Auth(const Value& dictionary) {
    auto& registry = openApiRegistry();
    registry.authorizeState = kAuthorizeIdle;
    auto session = registry.session.lock();
    if (!dictionary.is_object() || !session) return;
    // Checked before the token fields, so a cancel is reported as such and leaves the session
    // object unchanged.
    if (openApiText(dictionary, "user_cancelled") == std::optional<std::string>("YES")) {
        if (auto delegate = registry.loginDelegate.lock()) delegate->velmorDidNotLogin(true);
        return;
    }
    const auto openId = openApiText(dictionary, "openid");
    const auto token = openApiText(dictionary, "access_token");
    const auto encryToken = openApiText(dictionary, "encrytoken");
    const auto expiry = openApiExpiry(dictionary);
    // A token without an open id, or one already expired, signs nobody in,
    // so nothing of it is kept.
    const bool signedIn = openApiNonEmpty(openId) && openApiNonEmpty(token) && expiry;
    if (!expiry) Log::warning(kOpenApiLogTag, "sign-in answer refused: its token has expired");
    if (signedIn) {
        Value passData = dictionary;
        // The credentials have their own setters below; what remains of the answer is kept as pass
        // data.
        for (const char* key : {"openid", "access_token", "expires_in", "encrytoken"}) passData.erase(key);
        session->setOpenId(openId);
        session->setAccessToken(token);
        session->setExpirationDate(*expiry);
        if (encryToken) session->setEncryToken(*encryToken);
        session->setPassData(passData);
    }
    // Told last, so a delegate that reads the session object inside `velmorDidLogin` finds the new
    // open id, token and expiry.
    auto delegate = registry.loginDelegate.lock();
    if (!delegate) return;
    if (signedIn) {
        delegate->velmorDidLogin();
    } else {
        delegate->velmorDidNotLogin(false);
    }
}

Ref<APIResponse> OpenApi::responseFromReply(const Value& dictionary) {
    if (!dictionary.is_object() || !dictionary.contains("response_data")) return nullptr;
    // The response is an archive nested inside the reply dictionary. Only the class `APIResponse`
    // is accepted, and each failure gives null, which `openApiDeliver` drops without a callback.
    const auto bytes = PropertyList::dataBytes(dictionary["response_data"]);
    if (!bytes) return nullptr;
    return NSKeyedUnarchiver::unarchivedObjectOfClasses<APIResponse>({"APIResponse"}, *bytes, kOpenApiMaxReplyBytes);
}

namespace {
// The answer to its own callback when the delegate takes it, else by name.
void openApiDeliver(const Ref<APIResponse>& response, const std::string& name) {
    auto delegate = OpenApi::sessionDelegate();
    if (!response || !delegate) return;
    // A delegate without the special callback gets the same response through the general one,
    // together with its name. If it takes neither, the response is dropped.
    if (name == "SendStory" && delegate->respondsToSendStoryResponse()) {
        delegate->sendStoryResponse(response);
    } else if (name == "AppInvitation" && delegate->respondsToAppInvitationResponse()) {
        delegate->appInvitationResponse(response);
    } else if (delegate->respondsToResponseDidReceived()) {
        delegate->responseDidReceived(response, name);
    }
}
}  // namespace

void OpenApi::processMessage_Share(const Value& dictionary) { openApiDeliver(responseFromReply(dictionary), "SendStory"); }

void OpenApi::processMessage_Other(const Value& dictionary, const std::string& msgTypeStr) {
    // `processMessage` skips empty segments and never passes an empty type; this covers direct
    // callers.
    if (msgTypeStr.empty()) return;
    // Reply names go through a fixed table, never to a method the URL names.
    openApiDeliver(responseFromReply(dictionary), msgTypeStr);
}

std::map<std::string, std::string> OpenApi::dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                             const std::string& separator) {
    return NSStringURLExtend::dictionaryByParseUrlFromSeparator(text, separator);
}
