/*
 * Turns a received configuration object into a record and writes back its version alone. Decoding
 * checks everything before it touches a field, so a refused input leaves the record as it was. The
 * type isn't part of the input; the caller sets it afterwards.
 */
#include "analytics/PXOQSADataConfig.h"

#include <limits>

#include "analytics/PXOQSAHelper.h"
#include "analytics/PXOQSALog.h"
#include "core/Value.h"

bool PXOQSADataConfig::decode(const Value& dictionary) {
    if (!dictionary.is_object()) return false;
    const auto c = dictionary.find("c"), v = dictionary.find("v"), m = dictionary.find("m");
    if (c == dictionary.end() || v == dictionary.end() || m == dictionary.end()) return false;
    if (!c->is_object()) {
        PXOQSALog::debug(std::string("Not NSDictionary for decoded config content:") + c->type_name());
        return false;
    }
    if (!v->is_number_integer() || !m->is_string()) return false;
    // JSON keeps signed and unsigned integers apart, so each is tested in its own kind: unsigned
    // 4294967296 is refused, and so is -1.
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()
                                : v->get<std::int64_t>() < 0)
        return false;
    const std::string text = PXOQSAHelper::getInstance().getJson(*c);
    if (text.empty()) return false;
    md5 = m->get<std::string>();
    content = text;
    version = static_cast<std::uint32_t>(v->get<std::uint64_t>());
    return true;
}

void PXOQSADataConfig::encodeWithNoContent(Value& dictionary) const { dictionary["v"] = version; }
