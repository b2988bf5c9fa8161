/*
 * Builds and probes custom-scheme URLs that lead to the chat app or back to this one, and converts
 * property lists and Base64 text to and from bytes. A missing scheme or app id ends in nullopt or
 * false before the application object is asked. The probes share parlaCanOpen, and getSDKVersion
 * falls back on such a probe when the pasteboard holds no version. Two answers are kept between
 * calls: the system version, which resetForTesting clears, and the screen scale test, which stays
 * for the whole run.
 */
#include "Util/ParlaApiUtil.h"

#include <cstdlib>

#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "storage/PropertyList.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIPasteboard.h"
#include "uikit/UIScreen.h"

namespace {

// 0 stands for "not read yet"; isiOS7plus fills it in.
double& parlaKeptSystemVersion() {
    static double version = 0;
    return version;
}

bool parlaCanOpen(const std::string& text) {
    const auto url = NSURL::URLWithString(text);
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}

}  // namespace

std::optional<NSURL> ParlaApiUtil::getParlaUrl(const std::string& appId, std::uint64_t flag,
                                               const std::string& extraUrl) {
    if (appId.empty()) return std::nullopt;
    std::string text = "parlin://app/" + appId + "/";
    text += extraUrl;
    if (flag != 0) {
        text += text.find('?') == std::string::npos ? "?" : "&";
        // Written as a signed number, so a flag with its top bit set appears negative: all 64 bits
        // set gives -1.
        text += std::string(kSupportContentKey) + "=" + std::to_string(static_cast<std::int64_t>(flag));
    }
    return NSURL::URLWithString(text);
}

bool ParlaApiUtil::isPXAppSupportApi() { return parlaCanOpen("parlin://"); }

std::optional<NSURL> ParlaApiUtil::getAppUrl(const std::optional<std::string>& scheme) {
    if (!scheme) return std::nullopt;
    return NSURL::URLWithString(*scheme + "://");
}

bool ParlaApiUtil::isAppOpenUrl(const NSURL& url, const std::optional<std::string>& appId) {
    if (!appId) return false;
    return url.absoluteString().rfind(*appId + "://", 0) == 0;
}

bool ParlaApiUtil::isAppInstalledWithCatchException(const std::optional<std::string>& scheme) {
    return isAppInstalledWithoutCatchException(scheme);
}

bool ParlaApiUtil::isAppInstalledWithoutCatchException(const std::optional<std::string>& scheme) {
    if (!scheme) return false;
    return parlaCanOpen(*scheme + "://");
}

bool ParlaApiUtil::launchApp(const std::optional<std::string>& scheme) {
    const auto url = getAppUrl(scheme);
    return url && UIApplication::sharedApplication()->openURL(*url);
}

std::optional<NSURL> ParlaApiUtil::getAppUrlWithPlatformId(const std::optional<std::string>& scheme,
                                                           const std::string& otherArgs) {
    if (!scheme) return std::nullopt;
    std::string text = *scheme + "://platformId=parla";
    if (!otherArgs.empty()) text += "/" + otherArgs;
    return NSURL::URLWithString(text);
}

bool ParlaApiUtil::isiOS7plus() {
    double& kept = parlaKeptSystemVersion();
    // strtod stops at the second dot, so "7.1.2" is kept as 7.1. A text without a leading number
    // gives 0, which answers false and is read again on the next call.
    if (kept < 0.1) kept = std::strtod(UIDevice::currentDevice()->systemVersion().c_str(), nullptr);
    return kept > 6.9;
}

void ParlaApiUtil::resetForTesting() { parlaKeptSystemVersion() = 0; }

bool ParlaApiUtil::is2xScreen() {
    static const bool twice = UIScreen::mainScreen()->scale() == 2;
    return twice;
}

std::optional<Value> ParlaApiUtil::propertyListFromData(const std::optional<Bytes>& data) {
    if (!data || data->empty()) return std::nullopt;
    return PropertyList::parse(*data);
}

Bytes ParlaApiUtil::dataFromPropertyList(const Value& plist) {
    return PropertyList::serialize(plist, PropertyList::Format::Binary);
}

std::optional<std::string> ParlaApiUtil::_internal_getSDKVersion() {
    // The false asks for an existing board only, so looking for the version does not create one.
    const auto board = UIPasteboard::pasteboardWithName("parla_sdk_infomation", false);
    if (!board) return std::nullopt;
    const auto plist = propertyListFromData(board->dataForPasteboardType("content"));
    if (!plist || !plist->is_object()) return std::nullopt;
    const auto it = plist->find("version");
    if (it == plist->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string ParlaApiUtil::getSDKVersion() {
    if (const auto version = _internal_getSDKVersion()) return *version;
    return isPXAppSupportApi() ? "1.0" : "";
}

std::optional<std::string> ParlaApiUtil::EncodeBase64(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return base64Encode(*text);
}

std::optional<std::string> ParlaApiUtil::NsDataEncodeBase64(const std::optional<Bytes>& data) {
    if (!data || data->empty()) return std::nullopt;
    return base64Encode(asStringView(*data));
}

std::optional<Bytes> ParlaApiUtil::DecodeWithBase64(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    auto bytes = base64Decode(*text);
    // Text that decodes to no bytes counts as a failure, so a returned value is never empty.
    if (!bytes || bytes->empty()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ParlaApiUtil::DecodeBase64(const std::optional<std::string>& text) {
    const auto bytes = DecodeWithBase64(text);
    if (!bytes) return std::nullopt;
    return toString(*bytes);
}

std::size_t ParlaApiUtil::characterCount(std::string_view text) { return str::utf16Length(text); }
