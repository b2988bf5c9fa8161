/*
 * Builds search query parameters and sends them as a GET, handing the reply to the caller as a
 * typed model.
 */
#include "news/OVInfoApiClient.h"

#include "core/Value.h"
#include "network/mapping/ModelClass.h"
#include "news/OVInformationRsp.h"

// pageSize comes before pageNo, and both are 64-bit integers, so swapped arguments would still
// compile. A size of 20 and page 2 give "pc" 20 and "pn" 2.
Value OVInfoApiClient::infomationsParamWithChannel(const std::string& channel, const std::string& kdid,
                                                   const std::string& dataType, std::int64_t pageSize,
                                                   std::int64_t pageNo) {
    return Value{{"channel", channel}, {"kdid", kdid}, {"dataType", dataType}, {"pn", pageNo}, {"pc", pageSize}};
}

Value OVInfoApiClient::infomationsParamWithChannel(const std::string& channel, std::int64_t type,
                                                   const std::string& dataType) {
    return Value{{"channel", channel}, {"type", type}, {"dataType", dataType}};
}

void OVInfoApiClient::getInfomationsWithParam(const Value& param, Success success, Failure failure) {
    get(
        kSearchPath, param, ModelClass::of<OVInformationRsp>(),
        [success = std::move(success)](const Ref<HTTPRequestOperation>& operation, const Ref<NSObject>& reply) {
            // The cast gives null for a reply of another type, so success blocks must check it.
            if (success) success(operation, as<OVInformationRsp>(reply));
        },
        std::move(failure));
}
