#pragma once
// Numbers read from outside text (replies, stored files, settings, query
// parameters, request bodies, command lines): the whole text is the number,
// or there is none. Decimal digits, with a '-' in front for signed and
// floating types only; no '+', no white space, nothing after the digits, no
// value outside the type or [min, max]. So "3abc" is refused rather than
// read as 3, and "-1" rather than wrapped into a huge unsigned value.
// (str::integerValue in StringUtil.h keeps the platform's lenient reading,
// for texts that must read as the platform reads them.)
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace str {

template <class T>
std::optional<T> wholeNumber(std::string_view text, T min = std::numeric_limits<T>::lowest(),
                             T max = std::numeric_limits<T>::max()) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes "inf" and "nan" too: they are no amount.
        if (!std::isfinite(value)) return std::nullopt;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

// The same for hexadecimal digits (either case), without a sign or "0x".
template <class T>
std::optional<T> wholeHexNumber(std::string_view text) {
    static_assert(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace str
