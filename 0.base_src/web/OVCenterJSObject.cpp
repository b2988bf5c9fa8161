/*
 * Gives page script a table of native calls and builds the authorization text for web requests.
 * installInContext exports the table made by scriptMethods; its entries turn script values into
 * text, call the member method and wrap the answer in a ScriptResult. Signing runs from
 * createAuthorization through genAuth, canonicalText and hmacForKeyAndData to NSDataToHexString.
 * That chain below createAuthorization is static, so native code can sign without a bridge object.
 * The two callbacks are the only state, and the share calls do nothing until they are set.
 */
#include "web/OVCenterJSObject.h"

#include <algorithm>
#include <cctype>

#include "6_util/NSBundle+VersionString.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "core/DispatchQueue.h"
#include "core/JsonReader.h"
#include "core/Value.h"
#include "foundation/Crypto.h"
#include "hud/OVHudUtil.h"
#include "network/http/NSHTTPCookieStorage.h"
#include "network/keychain/KeychainStore.h"
#include "session/OVAppConstant.h"
#include "storage/NSBundle.h"

namespace {

// Header names (compared in lower case) that take part in the signature.
bool centerIsSignedHeader(const std::string& name) {
    // Works on a lower-case copy, so "Host" and "HOST" both count as signed while the caller's
    // spelling stays untouched.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "x-kel-content-base64" || lower == "x-kel-date" || lower == "host" || lower == "x-kel-session" ||
           lower == "x-kel-cookie";
}

std::string centerUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Turns one script argument into text without ever failing: a missing or null argument becomes "",
// a string is taken without quotes, and other values become compact JSON, so the number 5 gives
// "5". Invalid UTF-8 is replaced rather than raising an exception.
std::string centerArgument(const std::vector<Value>& arguments, std::size_t index) {
    if (index >= arguments.size()) return "";
    const Value& value = arguments[index];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

// An absent text is still a success, only without a value, so a guest's missing session id does
// not reach the page as a script error.
ScriptResult centerOptionalText(const std::optional<std::string>& text) {
    return text ? ScriptResult::success(Value(*text)) : ScriptResult::success();
}

}  // namespace

std::optional<std::string> OVCenterJSObject::getSessionId() const {
    auto data = OVPostApiData::sharedInstance();
    // Both the shared data and its user info must exist before sid is read; either one missing
    // means no session.
    if (!data || !data->userInfo()) return std::nullopt;
    return data->userInfo()->sid;
}

std::string OVCenterJSObject::getUniqueId() const { return KeychainStore::shared().deviceUUID(); }

std::string OVCenterJSObject::createAuthorization(const std::string& method, const std::string& path,
                                                  const std::string& headersJson) const {
    auto parsed = JsonReader::parse(headersJson);
    // Text that does not parse, a JSON value that is not an object and an empty object all end
    // here with "", so no signature is made for them.
    if (!parsed || !parsed->is_object() || parsed->empty()) return "";
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : parsed->items()) {
        if (value.is_string()) headers[name] = value.get<std::string>();
    }
    // Reached with an empty map when the object held entries but none was a text, for example a
    // single header whose value is a number.
    if (headers.empty()) return "";
    // The argument order changes here: this method takes the method first, genAuth takes the path
    // first. Both are strings, so the compiler would not notice a swap.
    return genAuth(path, method, headers);
}

void OVCenterJSObject::alert(const std::string& message) const {
    // The message is captured by value because both blocks run after this call may have returned
    // and the caller's string may be gone.
    DispatchQueue::global()->async([message] {
        DispatchQueue::main()->async([message] { OVHudUtil::alert(message); });
    });
}

std::optional<std::string> OVCenterJSObject::getCookie(const std::string& host) const { return getCookies(host); }

void OVCenterJSObject::share(const std::string& title, const std::string& desc, const std::string& url) const {
    if (shareCallBack_) shareCallBack_(title, desc, url);
}

std::string OVCenterJSObject::getVersion() const { return NSBundle_VersionString::shortVersionString(NSBundle::mainBundle()); }

void OVCenterJSObject::shareScreen() const {
    if (shareSceenshotCallBack_) shareSceenshotCallBack_();
}

ScriptMethods OVCenterJSObject::scriptMethods() {
    // The context keeps the object: it is the object's only owner.
    Ref<OVCenterJSObject> self = selfRef<OVCenterJSObject>();
    // Wraps a body so that its function carries its own strong reference. The object therefore
    // lives as long as any exported function does, and *self is valid in each call.
    auto method = [self](auto body) {
        return [self, body](const std::vector<Value>& args) -> ScriptResult { return body(*self, args); };
    };
    return {
        {"getSessionId", method([](OVCenterJSObject& o, const std::vector<Value>&) {
             return centerOptionalText(o.getSessionId());
         })},
        {"getUniqueId", method([](OVCenterJSObject& o, const std::vector<Value>&) {
             return ScriptResult::success(Value(o.getUniqueId()));
         })},
        {"createAuthorization", method([](OVCenterJSObject& o, const std::vector<Value>& a) {
             return ScriptResult::success(
                 Value(o.createAuthorization(centerArgument(a, 0), centerArgument(a, 1), centerArgument(a, 2))));
         })},
        {"alert", method([](OVCenterJSObject& o, const std::vector<Value>& a) {
             o.alert(centerArgument(a, 0));
             return ScriptResult::success();
         })},
        {"getCookie", method([](OVCenterJSObject& o, const std::vector<Value>& a) {
             return centerOptionalText(o.getCookie(centerArgument(a, 0)));
         })},
        {"share", method([](OVCenterJSObject& o, const std::vector<Value>& a) {
             o.share(centerArgument(a, 0), centerArgument(a, 1), centerArgument(a, 2));
             return ScriptResult::success();
         })},
        {"getVersion", method([](OVCenterJSObject& o, const std::vector<Value>&) {
             return ScriptResult::success(Value(o.getVersion()));
         })},
        {"shareScreen", method([](OVCenterJSObject& o, const std::vector<Value>&) {
             o.shareScreen();
             return ScriptResult::success();
         })},
    };
}

bool OVCenterJSObject::installInContext(ScriptContext& context, const Ref<OVCenterJSObject>& object) {
    // The null test must come first, since scriptMethods is called through the object. A refused
    // export also stops here, before the script that needs the global runs.
    if (!object || !context.exportObject("Orvyn", object->scriptMethods())) return false;
    // Runs after the export because it reads Orvyn. If this script fails the result is false,
    // although the object has already been exported.
    return context.evaluate("if(Orvyn){window.alert = function(msg){         Orvyn.alert(msg);         }}", "bridge")
        .ok();
}

std::optional<std::string> OVCenterJSObject::getCookies(const std::string& host) {
    if (host.empty()) return std::nullopt;
    std::string joined;
    for (const auto& cookie : NSHTTPCookieStorage::sharedHTTPCookieStorage().cookiesForHost(host)) {
        // The separator goes in front of each pair except the first, so cookies a=1 and b=2 give
        // "a=1;b=2" with no space and no trailing semicolon.
        if (!joined.empty()) joined += ";";
        joined += cookie.name + "=" + cookie.value;
    }
    if (joined.empty()) return std::nullopt;
    return joined;
}

// The canonical text: "<method> <path>\n", then each signed header (names
// sorted by plain byte comparison, so upper case first) as "NAME:value",
// separated by line feeds, none after the last.
std::string OVCenterJSObject::canonicalText(const std::string& path, const std::string& method,
                                            const std::map<std::string, std::string>& headers) {
    // Example: method GET, path /a and headers Accept, Host = h and x-kel-date = 1 give the lines
    // "GET /a", "HOST:h" and "X-KEL-DATE:1"; Accept is skipped. With no signed header the text is
    // the first line with its line feed.
    std::string text = method + " " + path + "\n";
    bool first = true;
    // Sorting uses the names as passed in, before centerUpper, so changing the case of a header
    // name can change the order and with it the signature.
    for (const auto& [name, value] : headers) {  // std::map: ascending byte order
        if (!centerIsSignedHeader(name)) continue;
        if (!first) text += "\n";
        text += centerUpper(name) + ":" + value;
        first = false;
    }
    return text;
}

std::string OVCenterJSObject::genAuth(const std::string& path, const std::string& method,
                                      const std::map<std::string, std::string>& headers) {
    // The signature covers only the method, the path and the signed headers. Changing one of these
    // after signing makes the value stale.
    std::string signature = hmacForKeyAndData(kWebAuthSecret(), canonicalText(path, method, headers));
    return "KELV1 " + kWebAuthKeyId() + ";" + signature;
}

std::string OVCenterJSObject::hmacForKeyAndData(const std::string& key, const std::string& data) {
    return NSDataToHexString(Crypto::hmacSha256(key, data));
}

std::string OVCenterJSObject::NSDataToHexString(const Bytes& data) {
    static constexpr char kCenterHexDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (auto byte : data) {
        // The cast to unsigned keeps the shift below from working on a negative number for bytes
        // of 0x80 and above, which would index outside the digit table.
        auto b = static_cast<unsigned char>(byte);
        // High half first: byte 0x3F gives "3" and then "f". A 32-byte HMAC-SHA256 result thus
        // becomes 64 characters.
        out += kCenterHexDigits[b >> 4];
        out += kCenterHexDigits[b & 0x0F];
    }
    return out;
}
