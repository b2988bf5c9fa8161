/*
 * Picks the code's signature and the app id out of a scanned link. Both go through lastParameter,
 * which walks the query text; scanSignature first requires the configured page address in the
 * link, while appidOf does not look for it.
 */
#include "qrcode/QRCodeLink.h"

#include "crypto/XloginCodec.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "network/settings/DeploymentSettings.h"
#include "log/XyloginLogLine.h"

std::string QRCodeLink::pageAddress() { return DeploymentSettings::shared().string("xyloginQrPageAddress"); }

// Returns the percent-decoded value of the last matching parameter: with prefix "k=", the link
// "x?k=a&k=b#c" gives "b". A value that does not decode leaves the earlier find in place.
std::optional<std::string> QRCodeLink::lastParameter(const std::string& link, const std::string& prefix) {
    auto question = link.find('?');
    if (question == std::string::npos) return std::nullopt;
    std::string query = link.substr(question + 1);
    if (auto hash = query.find('#'); hash != std::string::npos) query.resize(hash);
    std::optional<std::string> found;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string_view part(query.data() + start, end - start);
        if (part.substr(0, prefix.size()) == prefix) {
            if (auto decoded = str::percentDecode(part.substr(prefix.size()))) found = *decoded;
        }
        // After the last part start becomes size + 1 and the loop ends; an empty query gets one
        // pass over an empty part.
        start = end + 1;
    }
    return found;
}

std::optional<Bytes> QRCodeLink::scanSignature(const std::string& link) {
    std::string page = pageAddress();
    // An empty setting is refused first, because a search for an empty string succeeds in every
    // link.
    if (page.empty() || link.find(page) == std::string::npos) return std::nullopt;
    auto key = lastParameter(link, "k=");
    if (!key) {
        XYLOGIN_LOG(Warn, "scanString without key, return NO");
        return std::nullopt;
    }
    std::uint8_t room[kScanKeyRoom] = {};
    std::size_t length = sizeof room;
    int result = base64UrlDecodeBytes(key->data(), key->size(), room, &length);
    if (result != 0) {
        XYLOGIN_LOG(Warn, "base64_decode_url error, iRet = %d", result);
        return std::nullopt;
    }
    return Bytes(room, room + length);
}

std::uint32_t QRCodeLink::appidOf(const std::string& link) {
    const auto value = lastParameter(link, "f=");
    return value ? str::wholeNumber<std::uint32_t>(*value).value_or(0) : 0;
}
