/*
 * Looks up values in dynamic dictionaries and converts them to numbers, texts and bools. The
 * readers by key pass the result of objectForKey to the matching conversion, with a null pointer
 * standing for an absent value. The conversion then chooses by the type stored and leaves the
 * reading of texts to the str functions. Nothing is kept between calls.
 */
#include "foundation/ValueAccess.h"

#include <cmath>
#include <limits>

#include "foundation/StringUtil.h"

namespace {

// Converts towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN and values out of range are handled
// first, because casting them is undefined.
std::int64_t saturate(double d) {
    if (std::isnan(d)) return 0;
    // 2^63 is the first double past the int64 range.
    if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    // -2^63 is itself a valid int64 value and exact as a double, so it passes on to the cast.
    if (d < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

}  // namespace

const Value* objectForKey(const Value& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    const auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) return nullptr;
    // Points into dict without copying: the result is usable while dict lives and that entry is
    // not changed or removed.
    return &*it;
}

// An empty path is split into one empty step, so it looks up the key "" and does not return root.
// A key that itself contains a dot cannot be reached.
const Value* objectAtKeyPath(const Value& root, std::string_view dottedPath) {
    const Value* current = &root;
    for (const auto& step : str::components(dottedPath, ".")) {
        current = objectForKey(*current, step);
        if (!current) return nullptr;
    }
    return current;
}

// The fallback stands for absent or unconvertible types, not for texts that fail to parse: "abc"
// gives 0 even with a fallback of 5.
std::int64_t integerValue(const Value* v, std::int64_t fallback) {
    if (!v) return fallback;
    switch (v->type()) {
        case Value::value_t::number_integer: return v->get<std::int64_t>();
        case Value::value_t::number_unsigned: {
            const auto u = v->get<std::uint64_t>();
            // Unsigned values above the int64 maximum are capped; a plain cast would turn them
            // negative.
            return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(u);
        }
        case Value::value_t::number_float: return saturate(v->get<double>());
        case Value::value_t::boolean: return v->get<bool>() ? 1 : 0;
        case Value::value_t::string: return str::integerValue(v->get_ref<const std::string&>());
        default: return fallback;
    }
}

double doubleValue(const Value* v, double fallback) {
    if (!v) return fallback;
    switch (v->type()) {
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        // Integers beyond 2^53 may be rounded, as a double cannot hold them all.
        case Value::value_t::number_float: return v->get<double>();
        case Value::value_t::boolean: return v->get<bool>() ? 1 : 0;
        case Value::value_t::string: return str::doubleValue(v->get_ref<const std::string&>());
        default: return fallback;
    }
}

std::string stringValue(const Value* v, std::string fallback) {
    if (!v) return fallback;
    switch (v->type()) {
        case Value::value_t::string: return v->get<std::string>();
        case Value::value_t::number_integer: return str::numberString(v->get<std::int64_t>());
        // Printed directly as unsigned, so values above the int64 maximum keep all their digits.
        case Value::value_t::number_unsigned: return std::to_string(v->get<std::uint64_t>());
        case Value::value_t::number_float: return str::numberString(v->get<double>());
        // Bools become digits, not "true" or "false", and boolValue reads them back correctly.
        case Value::value_t::boolean: return v->get<bool>() ? "1" : "0";
        default: return fallback;
    }
}

bool boolValue(const Value* v, bool fallback) {
    if (!v) return fallback;
    switch (v->type()) {
        case Value::value_t::boolean: return v->get<bool>();
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
        // Any non-zero number is true, so the number 0.5 is true, whereas the text "0.5" goes
        // through str::boolValue and is false.
        case Value::value_t::number_float: return v->get<double>() != 0;
        case Value::value_t::string: return str::boolValue(v->get_ref<const std::string&>());
        default: return fallback;
    }
}

// The fallback covers a missing key and a null here through the null pointer, and an array or
// dictionary under the key through the conversion's default case.
std::int64_t integerForKey(const Value& dict, std::string_view key, std::int64_t fallback) {
    return integerValue(objectForKey(dict, key), fallback);
}

double doubleForKey(const Value& dict, std::string_view key, double fallback) {
    return doubleValue(objectForKey(dict, key), fallback);
}

std::string stringForKey(const Value& dict, std::string_view key, std::string fallback) {
    return stringValue(objectForKey(dict, key), std::move(fallback));
}

bool boolForKey(const Value& dict, std::string_view key, bool fallback) {
    return boolValue(objectForKey(dict, key), fallback);
}
