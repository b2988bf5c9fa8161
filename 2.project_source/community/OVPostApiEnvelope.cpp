#include "community/OVPostApiEnvelope.h"

#include <cctype>
#include <cstdio>

#include "6_util/OVStrUtil.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostBaseModel.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDate.h"
#include "foundation/StringUtil.h"
#include "session/OVAppConstant.h"

namespace {

std::string timeText() {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", NSDate::now().timeIntervalSince1970());
    return buffer;
}

std::optional<std::int64_t> codeOf(const Value& dictionary) {
    if (!dictionary.is_object()) return std::nullopt;
    const auto it = dictionary.find("code");
    if (it == dictionary.end()) return std::nullopt;
    if (it->is_number()) return it->get<std::int64_t>();
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        const auto start = text.find_first_not_of(" \t");
        if (start == std::string::npos) return std::nullopt;
        const char first = text[start];
        if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+')) return std::nullopt;
        return str::integerValue(text);
    }
    return std::nullopt;
}

}  // namespace

Value OVPostApiEnvelope::systemDictionary(const std::string& version) {
    const std::string time = timeText();
    return Value{{"version", version},
                 {"from", "ios"},
                 {"time", time},
                 {"sign", OVStrUtil::md5Str(kPostSignSalt() + time)}};
}

Value OVPostApiEnvelope::body(const std::string& version, const std::string& method, const Value& params) {
    return Value{{"system", systemDictionary(version)},
                 {"method", method},
                 {"params", params.is_object() ? params : Value::object()}};
}

void OVPostApiEnvelope::send(const std::string& version, const std::string& method, const Value& params,
                             ModelClass cls, bool dealResponseCode, Success success, Failure failure) {
    OVBaseApiClient::post(
        kPostApiUrl(), body(version, method, params), cls,
        [cls, dealResponseCode, success = std::move(success)](const Ref<HTTPRequestOperation>& op,
                                                              const Ref<NSObject>& reply) {
            if (dealResponseCode && reply) {
                if (auto code = replyCode(reply, cls)) processResponseCode(*code);
            }
            if (success) success(op, reply);
        },
        std::move(failure));
}

bool OVPostApiEnvelope::isRenewalCode(std::int64_t code) { return code == 10029 || code == 10034 || code == 10093; }

void OVPostApiEnvelope::processResponseCode(std::int64_t code) {
    if (isRenewalCode(code)) OVPostApiData::sharedInstance()->postLogin();
}

std::optional<std::int64_t> OVPostApiEnvelope::replyCode(const Ref<NSObject>& reply, const ModelClass& cls) {
    if (!reply) return std::nullopt;
    if (auto raw = std::dynamic_pointer_cast<ValueObject>(reply)) return codeOf(raw->value);
    if (auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply)) return base->code;
    // Other reply classes declare "code" themselves: read it through their table.
    if (cls) {
        if (auto dictionary = cls.JSONDictionaryFromModel(*reply)) return codeOf(*dictionary);
    }
    return std::nullopt;
}
