/*
 * Trims raw JSON arrays to a fixed length by dropping elements from the end.
 */
#include "gamedata/OVRecordLimits.h"

namespace record_limits {

Value cappedArray(Value array, std::size_t limit) {
    // Without the size test, begin() + limit would run past the end of a shorter array.
    if (array.is_array() && array.size() > limit) {
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(limit), array.end());
    }
    return array;
}

std::optional<Value> codeListOf(const Value& value) {
    // Null becomes an empty list, so nullopt is left to mean a value of the wrong type.
    if (value.is_null()) return Value::array();
    if (!value.is_array()) return std::nullopt;
    return cappedArray(value, kMaxCodes);
}

}  // namespace record_limits
