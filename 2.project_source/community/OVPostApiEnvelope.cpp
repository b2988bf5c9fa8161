#include "community/OVPostApiEnvelope.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "6_util/OVStrUtil.h"
#include "community/OVPostApiClient.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostBaseModel.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "foundation/NSDate.h"
#include "foundation/ValueAccess.h"
#include "network/OVRestResponseSerializer.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSError.h"

namespace {

// Shown when a reply with an unreadable code carries no message of its own.
constexpr const char* kReplyCodeNotANumberText = "服务器返回的数据有误";

std::string timeText() {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", NSDate::now().timeIntervalSince1970());
    return buffer;
}

// A whole number and nothing else: an optional sign, then digits only. A code
// with blanks around it is not one the server sends, so it renews nothing.
bool isIntegerText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// A decimal number as a text: sign, digits, an optional fraction and exponent.
bool isNumberText(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    if (text[i] == '-' || text[i] == '+') ++i;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

const Value* codeMember(const Value& reply) { return objectForKey(reply, "code"); }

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
    // The reply arrives unmapped, so that its code is read from the server's
    // own value (a mapped model has already converted it) and mapped here.
    Failure failureOfReply = failure;
    // A request of a signed-in user answers that user only: after sign-out or
    // a sign-in of another user its reply fails as not signed in, before it
    // can renew a session or reach a caller that writes user state.
    const bool ofSession = params.is_object() && params.contains("sid");
    const Value* sid = ofSession ? objectForKey(params, "sid") : nullptr;
    std::optional<std::string> sentSid;
    if (sid && sid->is_string()) sentSid = sid->get<std::string>();
    const std::uint64_t generation = OVSession::sharedInstance()->accountGeneration();
    OVBaseApiClient::post(
        kPostApiUrl(), body(version, method, params), ModelClass(),
        [cls, dealResponseCode, ofSession, sentSid, generation, success = std::move(success),
         failure = std::move(failureOfReply)](const Ref<HTTPRequestOperation>& op, const Ref<NSObject>& reply) {
            if (ofSession && !OVSession::sharedInstance()->isCurrentAccount(generation)) {
                if (failure) failure(op, NSError::make(kPostApiDomain, 0, kPostApiNotLoginText));
                return;
            }
            auto raw = std::dynamic_pointer_cast<ValueObject>(reply);
            if (!raw) {
                if (success) success(op, reply);
                return;
            }
            if (hasNonNumericCode(raw->value)) {
                if (failure) failure(op, nonNumericCodeError(raw->value));
                return;
            }
            Ref<NSError> mappingError;
            Ref<NSObject> mapped = OVRestResponseSerializer::mapParsedValue(raw->value, cls, &mappingError);
            if (!mapped) {
                if (failure) failure(op, mappingError);
                return;
            }
            if (dealResponseCode) {
                if (auto code = integerCode(raw->value)) processResponseCode(*code, sentSid);
            }
            if (success) success(op, mapped);
        },
        std::move(failure));
}

bool OVPostApiEnvelope::isRenewalCode(std::int64_t code) { return code == 10029 || code == 10034 || code == 10093; }

void OVPostApiEnvelope::processResponseCode(std::int64_t code) {
    if (isRenewalCode(code)) OVPostApiData::sharedInstance()->postLogin();
}

void OVPostApiEnvelope::processResponseCode(std::int64_t code, const std::optional<std::string>& sentSid) {
    if (!isRenewalCode(code)) return;
    // A session already replaced was refused rightly: renewing now would
    // retire the live one and fail the requests that carry it.
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    if (sentSid && user && user->sid != *sentSid) return;
    processResponseCode(code);
}

std::optional<std::int64_t> OVPostApiEnvelope::integerCode(const Value& reply) {
    const Value* code = codeMember(reply);
    if (!code) return std::nullopt;
    if (code->is_number_integer()) return integerValue(code);
    if (code->is_string() && isIntegerText(code->get_ref<const std::string&>())) return integerValue(code);
    return std::nullopt;
}

bool OVPostApiEnvelope::hasNonNumericCode(const Value& reply) {
    const Value* code = codeMember(reply);
    if (!code || code->is_number()) return false;
    return !(code->is_string() && isNumberText(code->get_ref<const std::string&>()));
}

Ref<NSError> OVPostApiEnvelope::nonNumericCodeError(const Value& reply) {
    const Value* msg = objectForKey(reply, "msg");
    std::string message = msg && msg->is_string() ? msg->get<std::string>() : std::string();
    if (message.empty()) message = kReplyCodeNotANumberText;
    return NSError::make(kPostApiDomain, kReplyCodeNotANumber, message);
}

std::optional<std::string> OVPostApiEnvelope::serverMessageOf(const Ref<NSError>& error) {
    if (!error || error->domain() != kPostApiDomain || error->code() != kReplyCodeNotANumber) return std::nullopt;
    return error->localizedDescription();
}

std::optional<std::int64_t> OVPostApiEnvelope::replyCode(const Ref<NSObject>& reply, const ModelClass& cls) {
    if (!reply) return std::nullopt;
    if (auto raw = std::dynamic_pointer_cast<ValueObject>(reply)) return integerCode(raw->value);
    if (auto base = std::dynamic_pointer_cast<OVPostBaseModel>(reply)) return base->code;
    // Other reply classes declare "code" themselves: read it through their table.
    if (cls) {
        if (auto dictionary = cls.JSONDictionaryFromModel(*reply)) return integerCode(*dictionary);
    }
    return std::nullopt;
}
