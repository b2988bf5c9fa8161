/*
 * Probes and opens URLs through the shared application, converts Base64 both ways, and builds the
 * presence query's address and reads its reply. The functions keep no state. The query's two
 * halves depend on order: reply pieces are matched to numbers by position, so the list used for
 * the address must be passed again, unchanged, with the reply.
 */
#include "ZKApi/Store/ZKOpenApiUtility.h"

#include "foundation/Base64.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/UIApplication.h"

namespace {
// Gives the six-bit value of a character, or -1 for one to skip. "-" and "_" of the URL-safe
// alphabet are not known here and are skipped too.
int zkBase64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return 0;
    return -1;
}
}  // namespace

bool ZKOpenApiUtility::canOpenURL(const std::optional<std::string>& url) {
    if (!url) return false;
    auto parsed = NSURL::URLWithString(*url);
    return parsed && UIApplication::sharedApplication()->canOpenURL(*parsed);
}

bool ZKOpenApiUtility::openURL(const std::string& url) {
    const std::string text = url + (url.find('?') == std::string::npos ? "?" : "&") + "sdkv=3.1";
    auto parsed = NSURL::URLWithString(text);
    return parsed && UIApplication::sharedApplication()->openURL(*parsed);
}

std::string ZKOpenApiUtility::base64EncodedStringWithData(const Bytes& data) { return base64Encode(asStringView(data)); }

std::optional<std::string> ZKOpenApiUtility::base64EncodedStringWithUTF8String(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return base64Encode(*text);
}

std::optional<Bytes> ZKOpenApiUtility::dataWithBase64EncodedString(std::string_view text) {
    std::vector<unsigned char> counted;
    for (unsigned char c : text) {
        // Line breaks and spaces drop out here, so wrapped text decodes like unbroken text.
        if (zkBase64Value(c) >= 0) counted.push_back(c);
    }
    // This check also guards the code below, which reads four characters at a time and looks at
    // the last group without further tests.
    if (counted.empty() || counted.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(counted.size() / 4 * 3);
    for (std::size_t i = 0; i < counted.size(); i += 4) {
        // Four six-bit values make 24 bits, cut into three bytes. "TWE=" gives 19, 22, 4 and 0, so
        // the group is 0x4D6100 and the bytes are 4D 61 00; the padding step then drops the last,
        // leaving "Ma".
        const std::uint32_t group = (zkBase64Value(counted[i]) << 18) | (zkBase64Value(counted[i + 1]) << 12) |
                                    (zkBase64Value(counted[i + 2]) << 6) | zkBase64Value(counted[i + 3]);
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        out.push_back(static_cast<std::uint8_t>(group >> 8));
        out.push_back(static_cast<std::uint8_t>(group));
    }
    const std::size_t last = counted.size() - 4;
    // The loop wrote three bytes for the last group too. With "=" in its third place, as in
    // "TQ==", only one byte is real and two go.
    if (counted[last + 2] == '=') {
        out.resize(out.size() - 2);
    } else if (counted[last + 3] == '=') {
        out.resize(out.size() - 1);
    }
    return out;
}

std::optional<std::string> ZKOpenApiUtility::UTF8StringWithBase64String(std::string_view text) {
    auto data = dataWithBase64EncodedString(text);
    if (!data) return std::nullopt;
    std::string decoded(data->begin(), data->end());
    // Bytes that decode well but are not UTF-8 also give null, so a result is always valid text.
    if (!str::isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

std::map<std::string, std::string> ZKOpenApiUtility::dictionaryWithReturnString(const std::string& reply,
                                                                               const std::vector<std::string>& uins) {
    std::map<std::string, std::string> states;
    const auto pieces = str::components(reply, ";");
    // Without a ";" there is one piece and nothing complete to read. "a;b;" splits into three
    // pieces, of which the first two are read.
    if (pieces.size() < 2) return states;
    // The reply may hold more pieces than numbers were asked for.
    for (std::size_t i = 0; i + 1 < pieces.size() && i < uins.size(); ++i) {
        // The state is what follows the first ten characters, so an eleven-character piece ending
        // in "1" gives "YES". A shorter piece, or a state other than "0" or "1", leaves its number
        // out of the map.
        if (pieces[i].size() <= 10) continue;
        const std::string state = pieces[i].substr(10);
        if (state == "0") states[uins[i]] = "NO";
        if (state == "1") states[uins[i]] = "YES";
    }
    return states;
}

std::string ZKOpenApiUtility::urlStringWithZKUinsArray(const std::vector<std::string>& uins) {
    std::string url = "https://" + DeploymentSettings::shared().string("imPresenceHost") + "/getonline?Type=1&";
    // The ":" follows each number, the last included: "1" and "2" end the address with "1:2:".
    for (const auto& uin : uins) url += str::percentEncode(uin) + ":";
    return url;
}
