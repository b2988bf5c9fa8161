/*
 * Builds the two URLs that answer a quick login and checks whether a request may be answered at
 * all. canBeGranted is the full check; grantedUrl repeats just the key part of it, packs
 * replyBuffer, encrypts it with the request's key and puts it into the URL. A parameter missing
 * from the request reads as empty text.
 */
#include "XloginQuickLoginReply.h"

#include "XloginQuickLoginKey.h"
#include "foundation/Base64.h"
#include "foundation/NSURL.h"
#include "foundation/StringUtil.h"
#include "log/XyloginLogLine.h"
#include "packet/XloginByteCursor.h"
#include "signin/XloginQuickLoginRequester.h"
#include "uikit/UIApplication.h"

namespace {
std::string quickReplyValue(const XloginQuickLoginReply::Params& request, const std::string& key) {
    auto it = request.find(key);
    return it == request.end() ? std::string() : it->second;
}
}  // namespace

// An item's length counts what follows it: 14 is the 8-byte uin, the 4-byte app id and the 2-byte
// data length. With 100 bytes of data and a 16-byte GUID the lengths are 114 and 18, and the
// buffer has 142 bytes.
Bytes XloginQuickLoginReply::replyBuffer(std::uint64_t uin, std::uint32_t appid, const Bytes& data,
                                         const Bytes& guid) {
    Bytes out;
    out.reserve(256);
    appendU16(out, 2);
    appendU16(out, 1);
    appendU16(out, static_cast<std::uint16_t>(14 + data.size()));
    appendU64(out, uin);
    appendU32(out, appid);
    appendU16(out, static_cast<std::uint16_t>(data.size()));
    appendBytes(out, data);
    appendU16(out, 2);
    appendU16(out, static_cast<std::uint16_t>(guid.size() + 2));
    appendU16(out, static_cast<std::uint16_t>(guid.size()));
    appendBytes(out, guid);
    return out;
}

bool XloginQuickLoginReply::schemeIsRegistered(const Params& request) {
    const std::string scheme = quickReplyValue(request, "scheme");
    if (!XloginQuickLoginRequester::schemeIsWellFormed(scheme)) return false;
    auto url = NSURL::URLWithString(scheme + "://");
    return url && UIApplication::sharedApplication()->canOpenURL(*url);
}

bool XloginQuickLoginReply::carriesItsOwnKey(const Params& request) {
    // Encrypting an empty text is a trial of the key; a bad one gives none.
    if (!XloginQuickLoginRequester::schemeIsWellFormed(quickReplyValue(request, "scheme")) ||
        quickReplyValue(request, "quicktype") != "1" ||
        !XloginQuickLoginKey::encryptText(quickReplyValue(request, "key"), "")) {
        XYLOGIN_LOG(Error, "quick login: the request carries no usable key");
        return false;
    }
    return true;
}

bool XloginQuickLoginReply::canBeGranted(const Params& request) {
    if (!schemeIsRegistered(request)) {
        XYLOGIN_LOG(Error, "quick login: the asking scheme is not registered");
        return false;
    }
    return carriesItsOwnKey(request);
}

std::optional<std::string> XloginQuickLoginReply::grantedUrl(const Params& request, std::uint64_t uin,
                                                             std::uint32_t appid, const Bytes& data,
                                                             const Bytes& guid) {
    if (!carriesItsOwnKey(request)) return std::nullopt;
    const Bytes buffer = replyBuffer(uin, appid, data, guid);
    XYLOGIN_LOG(Info, "tagguid send: %zu bytes", buffer.size());
    // Base64 comes first because a decrypted piece ends at its first zero byte and the raw buffer
    // can hold zeros. 142 bytes become 192 characters, cut into pieces of 127 and 65, so two
    // blocks go out.
    auto cipher = XloginQuickLoginKey::encryptText(quickReplyValue(request, "key"),
                                                   base64Encode(asStringView(buffer)));
    if (!cipher) return std::nullopt;
    const std::string url = quickReplyValue(request, "scheme") + "://localhost/path;action=1&result=0&quicktype=1&data=" +
                            str::urlQueryEncode(base64Encode(asStringView(*cipher)));
    XYLOGIN_LOG(Info, "url: %zu characters", url.size());
    return url;
}

std::optional<std::string> XloginQuickLoginReply::cancelUrl(const Params& request) {
    if (!schemeIsRegistered(request)) return std::nullopt;
    return quickReplyValue(request, "scheme") + "://localhost/path;action=2";
}
