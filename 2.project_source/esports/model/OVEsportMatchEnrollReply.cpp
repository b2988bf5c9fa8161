#include "esports/model/OVEsportMatchEnrollReply.h"

#include <algorithm>
#include <cmath>

#include "core/Value.h"
#include "foundation/ValueAccess.h"

namespace {

// A whole number, or a text of decimal digits (with a minus sign): anything else
// read as a number would turn into the 0 of an enrolment.
bool enrollStatusIsNumeric(const Value& status) {
    if (status.is_number_float()) {
        const double value = status.get<double>();
        return std::isfinite(value) && std::trunc(value) == value;
    }
    if (status.is_number()) return true;
    if (!status.is_string()) return false;
    const auto& text = status.get_ref<const std::string&>();
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

OVEsportMatchEnrollReply OVEsportMatchEnrollReply::failed() { return {false, 0, kEnrollFailedText}; }

OVEsportMatchEnrollReply OVEsportMatchEnrollReply::decode(const Value& reply) {
    const Value* result = objectAtKeyPath(reply, "data.signUpUnprofessionalGame");
    if (!result || !result->is_object()) return failed();
    const Value* status = objectForKey(*result, "status");
    // No status is no answer: never read it as the 0 of an enrolment.
    if (!status || !enrollStatusIsNumeric(*status)) return failed();
    const std::int64_t code = integerValue(status);
    if (code == 0) return {true, 0, ""};
    const Value* msg = objectForKey(*result, "msg");
    const bool hasText = msg && msg->is_string() && !msg->get_ref<const std::string&>().empty();
    return {false, code, hasText ? msg->get<std::string>() : std::string(kEnrollFailedText)};
}
