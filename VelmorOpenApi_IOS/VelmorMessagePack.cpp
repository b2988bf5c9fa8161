/*
 * Turns version-1 messages into archives and hands them over through the general pasteboard. The
 * board type is derived from the bundle id, and the receiver learns it from the response URL
 * rather than computing it. Callers check with messageVaild, archive with dataWithVelmorReqMessage
 * and then pack; the pack methods themselves check nothing. Packing a request also opens the gate
 * for one response.
 */
#include "VelmorMessagePack.h"

#include <typeinfo>

#include "Common/Tools/KwApiTool.h"
#include "core/Log.h"
#include "core/Value.h"
#include "storage/NSBundle.h"
#include "storage/NSKeyedArchiver.h"
#include "uikit/UIPasteboard.h"
#include "VelmorApiConstants.h"
#include "VelmorApiReplyGate.h"
#include "VelmorApiResp.h"
#include "VelmorBaseMessageObj.h"

namespace {
std::string velmorPackType(const char* missingLine) {
    std::string seed = NSBundle::mainBundle()->bundleIdentifier();
    if (seed.empty()) {
        Log::warning("VelmorApi", missingLine);
        seed = kVelmorPastBoardSeed;
    }
    // The type must stay a 32-digit hexadecimal hash, as the parser refuses board types of any
    // other form.
    return *KwApiTool::md5(seed);
}
}  // namespace

std::string VelmorMessagePack::pasteboardType() { return velmorPackType("velmorApi error: CFBundleIdentifier没填写"); }

std::optional<Bytes> VelmorMessagePack::dataWithVelmorReqMessage(const Ref<NSObject>& message) {
    if (!isKindOf<VelmorApiReq>(message) && !isKindOf<VelmorApiResp>(message)) return std::nullopt;
    Bytes data = NSKeyedArchiver::archivedDataWithRootObject(message);
    if (data.empty()) return std::nullopt;
    return data;
}

bool VelmorMessagePack::messageVaild(const Ref<NSObject>& message) {
    Ref<VelmorApiReq> request = as<VelmorApiReq>(message);
    // A response is judged by the request it carries; one without a request passes, as does an
    // object of another class.
    if (auto response = as<VelmorApiResp>(message)) request = response->objReq;
    if (!request) return true;
    for (const auto& item : request->arrMessage) {
        // typeid compares the exact class, so items of a subclass are not checked here and a
        // caller has to run their isVaild itself.
        if (item && typeid(*item) == typeid(VelmorBaseMessageObj) && !as<VelmorBaseMessageObj>(item)->isVaild()) {
            return false;
        }
    }
    return true;
}

std::optional<NSURL> VelmorMessagePack::packVelmorRespMessage(const Bytes& archive, std::int64_t platform) {
    const std::string type = pasteboardType();
    auto general = UIPasteboard::generalPasteboard();
    // The board is written before the platform is looked at, so the archive is left there even
    // when no URL is returned.
    general->setData(archive, type);
    if (platform != VelmorApiReq::kPlatformLumio) return std::nullopt;
    const auto url = KwApiTool::GetURLWithParam(
        std::string(kVelmorLumioApiScheme) + "://" + kVelmorMessageHost + "/" + kVelmorRespPath,
        Value{{kVelmorPastboardNameKey, general->name()}, {kVelmorPastboardTypeKey, type}});
    return url ? NSURL::URLWithString(*url) : std::nullopt;
}

std::optional<NSURL> VelmorMessagePack::packVelmorReqMessage(const Bytes& data, const std::string&) {
    UIPasteboard::generalPasteboard()->setData(data, velmorPackType("velmorApi error: CFBundleIdentifier每填写"));
    // Without this call takeResponse would refuse the response to this request.
    VelmorApiReplyGate::expectResponse();
    return std::nullopt;
}
