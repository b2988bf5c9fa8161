#pragma once
// printf-style formatting that also understands %@ (any text, number, dynamic
// value or object), as the platform's stringWithFormat: does.
//
// Conversions: %@ %d %i %u %x %X %o %f %F %g %G %e %E %s %c %p and %%, with
// length modifiers (h hh l ll q z t j, ignored: every argument knows its own
// type), flags (- + space 0 #), width and precision (also '*'), and positional
// arguments (%1$@, %2$d). Missing arguments format as empty text; an argument
// of another type converts sensibly (%d of a text parses it, %@ of a number
// prints it, %s of a number prints it). Never throws on a bad format: the
// unknown directive is copied as it is.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/NSObject.h"
#include "core/ValueFwd.h"

// One argument of a format call. It refers to the caller's text, value or
// object without copying: use it only inside the call expression.
class FormatArg {
public:
    enum class Kind { Null, Int, UInt, Double, Bool, Text, Value, Object };

    template <class T>
        requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool>)
    FormatArg(T v) : kind_(Kind::Int), int_(v) {}
    template <class T>
        requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
    FormatArg(T v) : kind_(Kind::UInt), uint_(v) {}
    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(bool v) : kind_(Kind::Bool), int_(v ? 1 : 0) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(float v) : kind_(Kind::Double), double_(v) {}
    // A null pointer prints as "(null)".
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null), text_(v ? v : "") {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(std::nullptr_t) : kind_(Kind::Null) {}
    // Texts print bare, numbers as numbers, null as "<null>", arrays and
    // dictionaries as compact JSON.
    FormatArg(const Value& v) : kind_(Kind::Value), value_(&v) {}
    // An object prints as "<ClassName>" (a boxed ValueObject prints its value);
    // nil prints as "(null)".
    template <class T>
        requires std::is_base_of_v<NSObject, T>
    FormatArg(const Ref<T>& v)
        : kind_(v ? Kind::Object : Kind::Null), object_(static_cast<const NSObject*>(v.get())) {}

    Kind kind() const { return kind_; }
    // The argument as %@ shows it.
    std::string description() const;
    // The argument read as a number (texts parse like str::integerValue /
    // str::doubleValue; other kinds give 0).
    std::int64_t asInteger() const;
    std::uint64_t asUnsigned() const;
    double asDouble() const;

private:
    Kind kind_;
    union {
        std::int64_t int_ = 0;
        std::uint64_t uint_;
        double double_;
    };
    std::string_view text_;
    const Value* value_ = nullptr;
    const NSObject* object_ = nullptr;
};

std::string stringWithFormat(std::string_view fmt, std::initializer_list<FormatArg> args);

template <class... A>
std::string format(std::string_view fmt, const A&... a) {
    return stringWithFormat(fmt, {FormatArg(a)...});
}
