/*
 * Reads typed values out of a loosely typed dictionary, giving the caller's default when the key
 * is empty or absent or the value has an unsuitable type. Each getter finds the entry through
 * present() and then applies its own type test and conversion. The numeric getters accept numbers,
 * booleans and texts alike, while the dictionary and array getters convert nothing.
 */
#include "util/NSDictionary+VDExtension.h"

#include <algorithm>
#include <limits>

#include "core/Value.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"
#include "util/NSString+VDExtension.h"

namespace NSDictionary_VDExtension {
namespace {

const Value* present(const Value& dict, std::string_view key) {
    return key.empty() ? nullptr : objectForKey(dict, key);
}

// Also rejects null, which lets the callers dereference or convert the pointer straight after this
// test.
bool isNumberOrText(const Value* v) { return v && (v->is_number() || v->is_boolean() || v->is_string()); }

// The platform's narrowing of a number to 32 bits: texts saturate, numbers
// are truncated and wrap like a C conversion of the 64-bit value.
std::int32_t toInt32(const Value& v) {
    // The text "3000000000" is clamped to 2147483647, while the number 3000000000 wraps to
    // -1294967296 in the cast below.
    if (v.is_string()) {
        const std::int64_t n = str::integerValue(v.get<std::string>());
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    }
    return static_cast<std::int32_t>(integerValue(&v));
}

}  // namespace

Value dictionaryValueForKey(const Value& dict, std::string_view key, const Value& defaultValue) {
    const Value* v = present(dict, key);
    return v && v->is_object() ? *v : defaultValue;
}

Value arrayValueForKey(const Value& dict, std::string_view key, const Value& defaultValue) {
    const Value* v = present(dict, key);
    return v && v->is_array() ? *v : defaultValue;
}

std::string stringValueForKey(const Value& dict, std::string_view key, const std::string& defaultValue,
                              int operation) {
    const Value* v = present(dict, key);
    if (!v) return defaultValue;
    // Numbers and booleans are turned into text here, so the operation affects only values that
    // are already texts.
    if (v->is_number() || v->is_boolean()) return stringValue(v);
    if (!v->is_string()) return defaultValue;
    const std::string& text = v->get_ref<const std::string&>();
    switch (operation) {
        case kStringUnchanged: return text;
        // Text that cannot be decoded gives an empty string, not the caller's default. Trimming
        // comes first, so whitespace produced by decoding stays.
        case kStringTrimmedDecoded: return NSString_VDExtension::decodeUnicode(str::trim(text)).value_or("");
        default: return str::trim(text);
    }
}

std::int32_t intValueForKey(const Value& dict, std::string_view key, std::int32_t defaultValue) {
    const Value* v = present(dict, key);
    return isNumberOrText(v) ? toInt32(*v) : defaultValue;
}

std::uint64_t longLongValueForKey(const Value& dict, std::string_view key, std::uint64_t defaultValue) {
    const Value* v = present(dict, key);
    if (!isNumberOrText(v)) return defaultValue;
    // Read directly because values above the signed 64-bit maximum would not survive integerValue.
    // Negative numbers take the path below and wrap: -1 becomes 18446744073709551615.
    if (v->is_number_unsigned()) return v->get<std::uint64_t>();
    return static_cast<std::uint64_t>(integerValue(v));
}

double doubleValueForKey(const Value& dict, std::string_view key, double defaultValue) {
    const Value* v = present(dict, key);
    return isNumberOrText(v) ? doubleValue(v) : defaultValue;
}

double floatValueForKey(const Value& dict, std::string_view key, double defaultValue) {
    const Value* v = present(dict, key);
    // Rounds to single precision before widening again, so 0.1 comes back as about 0.10000000149.
    return isNumberOrText(v) ? static_cast<double>(static_cast<float>(doubleValue(v))) : defaultValue;
}

bool boolValueForKey(const Value& dict, std::string_view key, bool defaultValue) {
    // No type test here: boolValue receives the pointer, null included, together with the default.
    return boolValue(present(dict, key), defaultValue);
}

}  // namespace NSDictionary_VDExtension
