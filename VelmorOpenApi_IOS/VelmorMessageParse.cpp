/*
 * Recognises version-1 URLs and fetches the message they announce from the general pasteboard. The
 * URL carries only the board type; the content is an archive stored under it. Recognising a URL
 * leaves the board untouched and can be repeated, whereas parsing removes the entry, so a second
 * parse of the same URL finds nothing unless it was written again.
 */
#include "VelmorMessageParse.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/Log.h"
#include "storage/NSKeyedUnarchiver.h"
#include "uikit/UIPasteboard.h"
#include "VelmorApiConstants.h"
#include "VelmorApiResp.h"
#include "VelmorApiUtil.h"
#include "VelmorBaseMessageObj.h"
#include "VelmorUrlDecoder.h"

namespace {
const std::set<std::string>& velmorV1Classes() {
    // Only these classes may come out of an archive. A new message class has to be added here by
    // its exact name before it can be received.
    static const std::set<std::string> classes{
        "VelmorApiReq",           "VelmorApiResp",          "VelmorBaseMessageObj",    "VelmorTextMessageObjV1",
        "VelmorImageMessageObjV1", "VelmorAudioMessageObjV1", "VelmorVideoMessageV1", "VelmorImageAndVideoMessageObjV1",
    };
    return classes;
}

// A version-1 message's type is the MD5 of a bundle id in hexadecimal: the
// URL may not name, and so erase, another protocol's waiting answer.
bool velmorIsMessageBoardType(const std::string& type) {
    // MD5 gives 16 bytes, hence 32 hexadecimal digits. The lambda takes unsigned char because
    // isxdigit is undefined for negative values.
    return type.size() == 32 &&
           std::all_of(type.begin(), type.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

Ref<NSObject> velmorReadBoard(const NSURL& url) {
    auto decoder = VelmorUrlDecoder::decoderWithUrl(url);
    auto type = decoder->queryItem.find(kVelmorPastboardTypeKey);
    if (type == decoder->queryItem.end() || type->second.empty()) return nullptr;
    if (!velmorIsMessageBoardType(type->second)) {
        Log::warning("VelmorApi", "version-1 message refused: its board type is not one of a version-1 message");
        return nullptr;
    }
    auto general = UIPasteboard::generalPasteboard();
    auto data = general->dataForPasteboardType(type->second);
    // Removal comes before any look at the data, so each message is delivered at most once and an
    // archive that fails to decode is gone too.
    general->removeDataForPasteboardType(type->second);
    if (!data) return nullptr;
    // The last argument is the 10485760-byte limit that sending also applies to its archives.
    return NSKeyedUnarchiver::unarchivedObjectOfClasses(velmorV1Classes(), *data, VelmorBaseMessageObj::kDataLimit);
}
}  // namespace

bool VelmorMessageParse::isVelmorMessageURL(const std::optional<NSURL>& url) {
    auto decoder = VelmorUrlDecoder::decoderWithUrl(url);
    if (!decoder) return false;
    const auto schemes = VelmorApiUtil::scheme(kVelmorApiIdentifier);
    // The scheme must be one the app declares under the velmorApiIdentifier URL type; if that type
    // is missing, no URL is recognised.
    if (!schemes || std::find(schemes->begin(), schemes->end(), decoder->scheme) == schemes->end()) return false;
    return decoder->host == kVelmorMessageHost && (decoder->path == kVelmorReqPath || decoder->path == kVelmorRespPath);
}

Ref<NSObject> VelmorMessageParse::parseVelmorMessage(const std::optional<NSURL>& url) {
    if (!isVelmorMessageURL(url)) return nullptr;
    auto decoder = VelmorUrlDecoder::decoderWithUrl(url);
    // The recognition above leaves just two paths, so whatever is not a request is a response.
    if (decoder->path == kVelmorReqPath) return getReqFromUrl(*url);
    return getRespFromUrl(*url);
}

// The cast gives null when the archive holds a response although the path announced a request; the
// board entry has been removed by then.
Ref<VelmorApiReq> VelmorMessageParse::getReqFromUrl(const NSURL& url) { return as<VelmorApiReq>(velmorReadBoard(url)); }

Ref<VelmorApiResp> VelmorMessageParse::getRespFromUrl(const NSURL& url) {
    return as<VelmorApiResp>(velmorReadBoard(url));
}
