#pragma once
// A floating-point number without its fraction, as an integer type, or none when
// it does not fit: a cast of a double outside the type (a far time from a
// reply, infinity, NaN) is undefined behaviour, so outside numbers are
// converted here instead.
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace num {

template <class T>
std::optional<T> integerPartOf(double value) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // 2^digits is the first whole number past T's maximum, exact as a double.
    const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double least = std::is_signed_v<T> ? -past : 0.0;
    if (whole < least || whole >= past) return std::nullopt;
    return static_cast<T>(whole);
}

// The number as T only when it is a whole number that T holds: 0.5 or 1e300
// is none.
template <class T>
std::optional<T> wholeNumberOf(double value) {
    const auto whole = integerPartOf<T>(value);
    if (!whole || static_cast<double>(*whole) != value) return std::nullopt;
    return whole;
}

}  // namespace num
