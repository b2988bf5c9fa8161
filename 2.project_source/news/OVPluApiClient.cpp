/*
 * Builds the addresses of two live platforms from deployment settings and sends the requests
 * through the base client's get. The PLU list and the DouYu room information take one request
 * apiece, with the reply mapped to a model class. The DouYu list takes two: the clock is asked
 * first, its digits go into both the signature and the query, and the list request starts inside
 * the clock's success callback. Nothing is kept between calls, so the clock is asked again for the
 * next DouYu page.
 */
#include "news/OVPluApiClient.h"

#include "6_util/OVStrUtil.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "network/mapping/ModelClass.h"
#include "network/settings/DeploymentSettings.h"
#include "news/OVDouyuDataModelRsp.h"
#include "news/OVDouyuRoomInfoModelRsp.h"
#include "news/OVPlutvDataRsp.h"
#include "storage/NSError.h"

namespace {

std::string pluSetting(const char* key) { return DeploymentSettings::shared().string(key); }

// Drops one trailing "/" of the base, because the paths passed in bring their own: "host/" and
// "/kelroom/7" give "host/kelroom/7". An empty base leaves the path alone.
std::string pluJoin(const std::string& base, const std::string& pathAndQuery) {
    if (!base.empty() && base.back() == '/') return base.substr(0, base.size() - 1) + pathAndQuery;
    return base + pathAndQuery;
}

}  // namespace

std::string OVPluApiClient::douyuClockText(const Value& body) {
    if (!body.is_object()) return "";
    const auto error = body.find("error");
    // "error" has to be present as an integer 0. A missing key or the text "0" counts as a failed
    // reply, just like a non-zero code.
    if (error == body.end() || !error->is_number_integer() || error->get<std::int64_t>() != 0) return "";
    const auto data = body.find("data");
    if (data == body.end()) return "";
    // Asked before the signed branch, so a value above the signed 64-bit range still comes out
    // with its full digits.
    if (data->is_number_unsigned()) return std::to_string(data->get<std::uint64_t>());
    // A time before 1970 is no clock reading: the signed text and the address take digits only.
    if (data->is_number_integer()) {
        const std::int64_t seconds = data->get<std::int64_t>();
        return seconds >= 0 ? std::to_string(seconds) : std::string();
    }
    if (data->is_string()) {
        // 20 is the digit count of the largest unsigned 64-bit number. Text that is empty, longer
        // or mixed, such as "12a", falls through to the empty result.
        const std::string text = data->get<std::string>();
        // Only digits go into the signed text and the address.
        if (!text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string::npos) return text;
    }
    return "";
}

std::string OVPluApiClient::pluListURL(std::int64_t offset, std::int64_t limit) {
    return pluJoin(pluSetting("pluStreamsBaseUrl"), "/kel/streams?game=58&sort-by=top&max-results=" +
                                                        std::to_string(limit) + "&start-index=" + std::to_string(offset));
}

std::string OVPluApiClient::douyuClockURL() { return pluJoin(pluSetting("douyuApiBaseUrl"), "/api/v1/timestamp"); }

// The hash depends on the exact bytes, so the order limit, offset, time must stay, although the
// query in douyuListURL puts the offset first. Offset 20, limit 40 and time "1700" give
// "api/RoomApi/customLive/kel?limit=40&offset=20&time=1700", without a leading "/"; the suffix
// from the settings follows directly, and the MD5 is taken over the whole.
std::string OVPluApiClient::douyuListSignature(std::int64_t offset, std::int64_t limit, const std::string& time) {
    const std::string text = "api/RoomApi/customLive/kel?limit=" + std::to_string(limit) +
                             "&offset=" + std::to_string(offset) + "&time=" + time;
    return OVStrUtil::md5Str(text + pluSetting("douyuListSignSuffix"));
}

// The same three values go into the query and the signature, so they cannot drift apart. The time
// is inserted without escaping, which the plain digits from douyuClockText do not need.
std::string OVPluApiClient::douyuListURL(std::int64_t offset, std::int64_t limit, const std::string& time) {
    return pluJoin(pluSetting("douyuApiBaseUrl"), "/api/RoomApi/customLive/kel?offset=" + std::to_string(offset) +
                                                      "&limit=" + std::to_string(limit) + "&time=" + time +
                                                      "&auth=" + douyuListSignature(offset, limit, time));
}

std::string OVPluApiClient::douyuRoomPageURL(const std::string& roomId) {
    return pluJoin(pluSetting("douyuMobileBaseUrl"), "/kelroom/" + roomId);
}

void OVPluApiClient::getPluTVListWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                            Failure failure) {
    get(pluListURL(offset, limit), Value::object(), ModelClass::of<OVPlutvDataRsp>(), std::move(success),
        std::move(failure));
}

void OVPluApiClient::getDouyuTVListWithOffset(std::int64_t offset, std::int64_t limit, Success success,
                                              Failure failure) {
    // The failure callback is needed by both handlers below, so the pair is moved once into shared
    // storage that lives until the last handler is gone.
    auto shared = std::make_shared<std::pair<Success, Failure>>(std::move(success), std::move(failure));
    get(
        douyuClockURL(), Value::object(), ModelClass(),
        [shared, offset, limit](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& reply) {
            auto object = as<ValueObject>(reply);
            // A reply that is not a ValueObject is treated like a clock reply without a time.
            const std::string time = object ? douyuClockText(object->value) : std::string();
            if (time.empty()) {
                if (shared->second) {
                    shared->second(operation, NSError::make(kErrorDomain, kClockErrorCode,
                                                            "the live platform's clock gave no time"));
                }
                return;
            }
            get(douyuListURL(offset, limit, time), Value::object(), ModelClass::of<OVDouyuDataModelRsp>(),
                shared->first, shared->second);
        },
        [shared](const Ref<HTTPRequestOperation>& operation, const Ref<NSError>& error) {
            // A failed clock request reaches the caller through the same callback as a failed list
            // request, with its error unchanged.
            if (shared->second) shared->second(operation, error);
        });
}

void OVPluApiClient::getDouyuTVRoomInfoWithRoomId(std::int64_t roomId, Success success, Failure failure) {
    get(pluJoin(pluSetting("douyuRoomInfoBaseUrl"), "/api/v1/room/" + std::to_string(roomId)), Value::object(),
        ModelClass::of<OVDouyuRoomInfoModelRsp>(), std::move(success), std::move(failure));
}
