#include "VelmorMessageParse.h"

#include <algorithm>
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
    static const std::set<std::string> classes{
        "VelmorApiReq",           "VelmorApiResp",          "VelmorBaseMessageObj",    "VelmorTextMessageObjV1",
        "VelmorImageMessageObjV1", "VelmorAudioMessageObjV1", "VelmorVideoMessageV1", "VelmorImageAndVideoMessageObjV1",
    };
    return classes;
}

Ref<NSObject> velmorReadBoard(const NSURL& url) {
    auto decoder = VelmorUrlDecoder::decoderWithUrl(url);
    auto type = decoder->queryItem.find(kVelmorPastboardTypeKey);
    if (type == decoder->queryItem.end() || type->second.empty()) return nullptr;
    auto general = UIPasteboard::generalPasteboard();
    auto data = general->dataForPasteboardType(type->second);
    general->removeDataForPasteboardType(type->second);
    if (!data) return nullptr;
    return NSKeyedUnarchiver::unarchivedObjectOfClasses(velmorV1Classes(), *data, VelmorBaseMessageObj::kDataLimit);
}
}  // namespace

bool VelmorMessageParse::isVelmorMessageURL(const std::optional<NSURL>& url) {
    auto decoder = VelmorUrlDecoder::decoderWithUrl(url);
    if (!decoder) return false;
    const auto schemes = VelmorApiUtil::scheme(kVelmorApiIdentifier);
    if (!schemes || std::find(schemes->begin(), schemes->end(), decoder->scheme) == schemes->end()) return false;
    return decoder->host == kVelmorMessageHost && (decoder->path == kVelmorReqPath || decoder->path == kVelmorRespPath);
}

Ref<NSObject> VelmorMessageParse::parseVelmorMessage(const std::optional<NSURL>& url) {
    if (!isVelmorMessageURL(url)) return nullptr;
    auto decoder = VelmorUrlDecoder::decoderWithUrl(url);
    if (decoder->path == kVelmorReqPath) return getReqFromUrl(*url);
    return getRespFromUrl(*url);
}

Ref<VelmorApiReq> VelmorMessageParse::getReqFromUrl(const NSURL& url) { return as<VelmorApiReq>(velmorReadBoard(url)); }

Ref<VelmorApiResp> VelmorMessageParse::getRespFromUrl(const NSURL& url) {
    return as<VelmorApiResp>(velmorReadBoard(url));
}
