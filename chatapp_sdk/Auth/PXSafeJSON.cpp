/*
 * Looks a key up in a JSON dictionary and hands back the value only in the asked type, without
 * reporting why a read failed. The getters share pxSafeFind, directly or, for floats, through the
 * double getter. Array and dictionary reads return pointers into the caller's dictionary, so they
 * last only as long as it stays alive and unchanged.
 */
#include "Auth/PXSafeJSON.h"

#include "core/Value.h"
#include "foundation/IntegerPart.h"
#include "foundation/WholeNumber.h"

namespace {

// Checking for an object first lets a getter take any JSON value: a null or an array simply reads
// as a missing key.
const Value* pxSafeFind(const Value& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    const auto it = dict.find(std::string(key));
    return it == dict.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> PXSafeJSON::pxApi_stringForKey(const Value& dict, std::string_view key) {
    const Value* value = pxSafeFind(dict, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

const Value* PXSafeJSON::pxApi_arrayForKey(const Value& dict, std::string_view key) {
    const Value* value = pxSafeFind(dict, key);
    return value && value->is_array() ? value : nullptr;
}

const Value* PXSafeJSON::pxApi_dictionaryForKey(const Value& dict, std::string_view key) {
    const Value* value = pxSafeFind(dict, key);
    return value && value->is_object() ? value : nullptr;
}

double PXSafeJSON::pxApi_doubleForKey(const Value& dict, std::string_view key) {
    const Value* value = pxSafeFind(dict, key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    // A refused text becomes 0, so callers cannot tell it from a missing key or a real zero.
    if (value->is_string()) return str::wholeNumber<double>(value->get<std::string>()).value_or(0);
    return 0;
}

long long PXSafeJSON::pxApi_integerForKey(const Value& dict, std::string_view key) {
    const Value* value = pxSafeFind(dict, key);
    if (!value) return 0;
    // Integers are read directly, since a detour through double would lose digits above 2^53.
    if (value->is_number_integer()) return value->get<long long>();
    if (value->is_number()) {
        // Whole numbers only, as for texts: 405.5 is no state, 1e300 no length.
        return num::wholeNumberOf<long long>(value->get<double>()).value_or(0);
    }
    if (value->is_string()) return str::wholeNumber<long long>(value->get<std::string>()).value_or(0);
    return 0;
}

float PXSafeJSON::pxApi_floatForKey(const Value& dict, std::string_view key) {
    return static_cast<float>(pxApi_doubleForKey(dict, key));
}
