/*
 * Turns error codes into a response's code and text, and writes and restores responses through a
 * keyed coder. Library codes and server codes take different lookups in KWOpenSDKErrorUtil, but
 * one helper reads both results.
 */
#include "OpenApi/APIResponse.h"

#include "Common/Tools/KWOpenSDKErrorUtil.h"
#include "core/ClassRegistry.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(APIResponse);

namespace {
// Without an integer "ret" the response gets the unknown code and its text; with one but no text
// under "msg", the message is empty. retCode is not touched.
void velmorTakeErrorDictionary(APIResponse& response, const Value& error) {
    const Value* ret = error.is_object() && error.contains("ret") ? &error["ret"] : nullptr;
    if (ret && ret->is_number_integer()) {
        response.detailRetCode = static_cast<std::int32_t>(ret->get<std::int64_t>());
        response.errorMsg = error.contains("msg") && error["msg"].is_string() ? error["msg"].get<std::string>() : "";
    } else {
        response.detailRetCode = KWOpenSDKErrorUtil::kUnknown;
        response.errorMsg = "未知错误";
    }
}
}  // namespace

Ref<APIResponse> APIResponse::fromErrorCode(std::int64_t code) {
    auto response = New<APIResponse>();
    velmorTakeErrorDictionary(*response, KWOpenSDKErrorUtil::openSDKErrorWithCode(code, Value()));
    return response;
}

void APIResponse::convert(APIResponse& response) {
    const Value& json = response.jsonResponse;
    // A "ret" sent as text, such as "5", counts as missing, and the response keeps its fields.
    if (!json.is_object() || !json.contains("ret") || !json["ret"].is_number_integer()) return;
    velmorTakeErrorDictionary(
        response, KWOpenSDKErrorUtil::openSDKErrorWithCommonServerCode(json["ret"].get<std::int64_t>(), Value()));
}

// Each key and its type must match initWithCoder, or the field is lost on the way back.
void APIResponse::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("detailRetCode", detailRetCode);
    coder.encodeInteger("retCode", retCode);
    coder.encodeInteger("seq", seq);
    coder.encodeString("errorMsg", errorMsg);
    coder.encodeValue("jsonResponse", jsonResponse);
    coder.encodeString("message", message);
}

void APIResponse::initWithCoder(NSCoder& coder) {
    // 32-bit fields: a wider number from outside is cut, never trusted whole.
    detailRetCode = static_cast<std::int32_t>(coder.decodeIntegerForKey("detailRetCode"));
    // The cast keeps the low 32 bits: 4294967297 becomes 1.
    retCode = static_cast<std::int32_t>(coder.decodeIntegerForKey("retCode"));
    seq = static_cast<std::int32_t>(coder.decodeIntegerForKey("seq"));
    errorMsg = coder.decodeStringForKey("errorMsg");
    jsonResponse = coder.decodeValueForKey("jsonResponse");
    message = coder.decodeStringForKey("message");
}
