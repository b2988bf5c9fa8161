/*
 * Recognises the reply URL of a web-page share and turns its parameters into a ZKApiMessage of
 * type kShareResult. messageWithSafariUrl first asks canHanleOpenUrlFromSafari, then splits the
 * URL into parameters and maps the outcome to an error text and description. The app id comes from
 * ZKApiDatastore and the callback host from DeploymentSettings, so until both are set no URL is
 * accepted.
 */
#include "ZKApi/ZKWebViewKit.h"

#include "NSString+URLExtend.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiResultObject.h"
#include "ZKApi/Store/ZKApiDatastore.h"
#include "core/JsonReader.h"
#include "core/Log.h"
#include "core/Value.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"

namespace {

constexpr const char* kZKWebViewKitLogTag = "ZKWebViewKit";

}  // namespace

bool ZKWebViewKit::canHanleOpenUrlFromSafari(const std::optional<NSURL>& url) {
    if (!url) return false;
    const auto& appId = ZKApiDatastore::instance().appId;
    const std::string callbackHost = DeploymentSettings::shared().string("imCallbackHost");
    if (!appId || appId->empty() || callbackHost.empty()) return false;
    // Only the app's own scheme at the platform's callback host.
    const std::string prefix = "velmor" + *appId + "://" + callbackHost;
    // The comparison is case-sensitive and covers the start of the whole URL text.
    const std::string text = url->absoluteString();
    if (!str::hasPrefix(text, prefix)) return false;
    // The host must end where the prefix ends: nothing, or one of / ? # may follow. A longer host
    // that merely begins with the callback host is refused, and so is one followed by a port.
    return text.size() == prefix.size() || std::string("/?#").find(text[prefix.size()]) != std::string::npos;
}

Ref<ZKApiMessage> ZKWebViewKit::messageWithSafariUrl(const std::optional<NSURL>& url) {
    if (!canHanleOpenUrlFromSafari(url)) return nullptr;
    // Both separators are passed so that parameters are found in the query and in the fragment.
    const auto params = dictionaryByParseUrlFromSeparator(url->absoluteString(), "?#");
    const auto value = [&params](const char* key) {
        const auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    };
    const std::string action = value("action");
    if (action != "shareToZK" && action != "share") return nullptr;
    auto result = New<ZKApiResultObject>();
    const std::string outcome = value("result");
    if (outcome == "cancel") {
        result->error = "-4";
        result->errorDescription = "the user give up the current operation";
    } else if (outcome == "complete") {
        // A missing parameter reads as an empty string, and text that does not parse becomes a
        // null Value, so the is_object tests below skip it.
        const Value response = JSONValue(value("response"));
        if (response.is_object() && response.contains("ret")) {
            const Value& ret = response["ret"];
            // The error field holds text: a string ret is taken as it stands, while a number such
            // as 0 is dumped to "0".
            result->error = ret.is_string() ? ret.get<std::string>() : ret.dump();
        }
        if (response.is_object() && response.contains("msg") && response["msg"].is_string()) {
            result->errorDescription = response["msg"].get<std::string>();
        }
    } else {
        result->error = "-5";
        result->errorDescription = "unknown error";
    }
    // ZKApiInterface::handleOpenURL treats this type as a share outcome and passes it through the
    // reply gate.
    return ZKApiMessage::messageWithObject(result, ZKApiMessage::kShareResult);
}

Value ZKWebViewKit::JSONValue(const std::optional<std::string>& text) {
    if (!text) return Value();
    std::string problem;
    auto parsed = JsonReader::parse(*text, &problem);
    if (!parsed) {
        Log::debug(kZKWebViewKitLogTag, "JSONValue: " + problem);
        return Value();
    }
    return std::move(*parsed);
}

std::map<std::string, std::string> ZKWebViewKit::dictionaryByParseUrlFromSeparator(const std::string& text,
                                                                                   const std::string& separator) {
    return NSStringURLExtend::dictionaryByParseUrlFromSeparator(text, separator);
}
