#pragma once
// Typed, forgiving reads from dictionaries that come from JSON (category
// VDExtension). A value is missing when the key is empty, the receiver is not
// a dictionary or has no value for the key, or the value is null; missing
// values and values of a type that does not convert give the default.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ValueFwd.h"

namespace NSDictionary_VDExtension {

// The value when it is a dictionary / an array.
Value dictionaryValueForKey(const Value& dict, std::string_view key, const Value& defaultValue);
Value arrayValueForKey(const Value& dict, std::string_view key, const Value& defaultValue);

// Operations of stringValueForKey.
inline constexpr int kStringTrimmed = 0;         // trimmed (also every other value)
inline constexpr int kStringTrimmedDecoded = 1;  // trimmed, then "\u" escapes decoded
inline constexpr int kStringUnchanged = 2;       // as stored

// A text by the operation (a text whose escapes do not decode gives ""); a
// number gives its description ("42", "1.5"; a boolean "1"/"0") whatever the
// operation.
std::string stringValueForKey(const Value& dict, std::string_view key, const std::string& defaultValue,
                              int operation);
// Numbers and texts convert with the platform's rules (a text reads its
// leading number: "12ab" is 12).
std::int32_t intValueForKey(const Value& dict, std::string_view key, std::int32_t defaultValue);
std::uint64_t longLongValueForKey(const Value& dict, std::string_view key, std::uint64_t defaultValue);
double doubleValueForKey(const Value& dict, std::string_view key, double defaultValue);
// The value read at single precision, widened.
double floatValueForKey(const Value& dict, std::string_view key, double defaultValue);
// Booleans, numbers (non-zero) and texts ("YES", "true", "1") convert;
// dictionaries and arrays, which have no truth value, give the default.
bool boolValueForKey(const Value& dict, std::string_view key, bool defaultValue);

}  // namespace NSDictionary_VDExtension
