#include "foundation/StringFormat.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/ValueObject.h"
#include "foundation/StringUtil.h"
#include "foundation/ValueAccess.h"

namespace {

// Widths and precisions above this are programming errors; clamp them so a
// bad format cannot ask for gigabytes.
constexpr int kMaxWidth = 4096;

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    bool longModifier = false;  // l, ll, q, j, z, t: the value is 64-bit wide
    char conversion = 0;
};

bool hasFlag(const Spec& spec, char flag) { return spec.flags.find(flag) != std::string::npos; }

// Pads a text to the width in UTF-16 units, as the platform pads %@.
std::string pad(std::string text, const Spec& spec) {
    if (spec.precision >= 0) text = str::utf16Substring(text, 0, static_cast<std::size_t>(spec.precision));
    const auto length = str::utf16Length(text);
    if (spec.width > 0 && length < static_cast<std::size_t>(spec.width)) {
        const std::string fill(static_cast<std::size_t>(spec.width) - length, ' ');
        text = hasFlag(spec, '-') ? text + fill : fill + text;
    }
    return text;
}

// Runs snprintf with a directive rebuilt from the parsed parts and a value of
// exactly the type that the rebuilt directive names.
template <class T>
std::string printfOne(const Spec& spec, const char* lengthModifier, char conversion, T value) {
    std::string directive = "%" + spec.flags;
    if (spec.width >= 0) directive += std::to_string(spec.width);
    if (spec.precision >= 0) directive += "." + std::to_string(spec.precision);
    directive += lengthModifier;
    directive += conversion;
    char small[128];
    const int n = std::snprintf(small, sizeof small, directive.c_str(), value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

std::string codePointText(std::int64_t code) {
    if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return str::utf16ToUtf8(code > 0xFFFF ? std::u16string{static_cast<char16_t>(0xD7C0 + (code >> 10)),
                                                          static_cast<char16_t>(0xDC00 | (code & 0x3FF))}
                                          : std::u16string(1, static_cast<char16_t>(code)));
}

std::string convert(const Spec& spec, const FormatArg& arg) {
    switch (spec.conversion) {
        case 'd':
        case 'i': return printfOne(spec, "ll", 'd', static_cast<long long>(arg.asInteger()));
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            std::uint64_t value = arg.asUnsigned();
            // A negative int shown without a long modifier is 32-bit wide, as printf shows it.
            if (!spec.longModifier && arg.kind() == FormatArg::Kind::Int && arg.asInteger() < 0 &&
                arg.asInteger() >= std::numeric_limits<std::int32_t>::min())
                value &= 0xFFFFFFFFull;
            return printfOne(spec, "ll", spec.conversion, static_cast<unsigned long long>(value));
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A': return printfOne(spec, "", spec.conversion, arg.asDouble());
        case 'c':
        case 'C': {
            if (arg.kind() == FormatArg::Kind::Text) return pad(str::utf16Substring(arg.description(), 0, 1), spec);
            return pad(codePointText(arg.asInteger()), spec);
        }
        case 'p': {
            Spec hex = spec;
            hex.flags += '#';
            return printfOne(hex, "ll", 'x', static_cast<unsigned long long>(arg.asUnsigned()));
        }
        default: return pad(arg.description(), spec);  // '@', 's', 'S'
    }
}

bool isConversion(char c) { return std::string_view("@diuxXofFeEgGaAcCsSp").find(c) != std::string_view::npos; }

// Reads a decimal number at `i`, clamped to kMaxWidth; -1 when there is none.
int readNumber(std::string_view fmt, std::size_t& i) {
    if (i >= fmt.size() || fmt[i] < '0' || fmt[i] > '9') return -1;
    int n = 0;
    for (; i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9'; ++i) n = std::min(kMaxWidth, n * 10 + (fmt[i] - '0'));
    return n;
}

}  // namespace

std::string FormatArg::description() const {
    switch (kind_) {
        case Kind::Null: return "(null)";
        case Kind::Int: return std::to_string(int_);
        case Kind::UInt: return std::to_string(uint_);
        case Kind::Double: return str::numberString(double_);
        case Kind::Bool: return int_ ? "1" : "0";
        case Kind::Text: return std::string(text_);
        case Kind::Value:
            if (value_->is_null()) return "<null>";
            // Invalid UTF-8 in a text inside shows as U+FFFD instead of failing.
            if (value_->is_array() || value_->is_object()) {
                return value_->dump(-1, ' ', false, Value::error_handler_t::replace);
            }
            return stringValue(value_);
        case Kind::Object:
            if (const auto* boxed = dynamic_cast<const ValueObject*>(object_)) {
                return FormatArg(boxed->value).description();
            }
            return "<" + object_->className() + ">";
    }
    return {};
}

std::int64_t FormatArg::asInteger() const {
    switch (kind_) {
        case Kind::Int:
        case Kind::Bool: return int_;
        case Kind::UInt: return static_cast<std::int64_t>(uint_);
        case Kind::Double: {
            const Value number = double_;  // the same clamping as the typed getters
            return integerValue(&number);
        }
        case Kind::Text: return str::integerValue(text_);
        case Kind::Value: return integerValue(value_);
        case Kind::Object:
            if (const auto* boxed = dynamic_cast<const ValueObject*>(object_)) return integerValue(&boxed->value);
            return 0;
        case Kind::Null: return 0;
    }
    return 0;
}

std::uint64_t FormatArg::asUnsigned() const {
    if (kind_ == Kind::UInt) return uint_;
    if (kind_ == Kind::Object && !dynamic_cast<const ValueObject*>(object_)) {
        return reinterpret_cast<std::uintptr_t>(object_);
    }
    return static_cast<std::uint64_t>(asInteger());
}

double FormatArg::asDouble() const {
    switch (kind_) {
        case Kind::Int:
        case Kind::Bool: return static_cast<double>(int_);
        case Kind::UInt: return static_cast<double>(uint_);
        case Kind::Double: return double_;
        case Kind::Text: return str::doubleValue(text_);
        case Kind::Value: return doubleValue(value_);
        case Kind::Object:
            if (const auto* boxed = dynamic_cast<const ValueObject*>(object_)) return doubleValue(&boxed->value);
            return 0;
        case Kind::Null: return 0;
    }
    return 0;
}

std::string stringWithFormat(std::string_view fmt, std::initializer_list<FormatArg> args) {
    const std::vector<const FormatArg*> list = [&] {
        std::vector<const FormatArg*> v;
        for (const auto& a : args) v.push_back(&a);
        return v;
    }();
    std::size_t nextArg = 0;
    auto argAt = [&](std::size_t index) -> const FormatArg* { return index < list.size() ? list[index] : nullptr; };

    std::string out;
    out.reserve(fmt.size() + 16 * list.size());
    for (std::size_t i = 0; i < fmt.size();) {
        const std::size_t percent = fmt.find('%', i);
        if (percent == std::string_view::npos) {
            out += fmt.substr(i);
            break;
        }
        out += fmt.substr(i, percent - i);
        std::size_t p = percent + 1;
        if (p < fmt.size() && fmt[p] == '%') {
            out += '%';
            i = p + 1;
            continue;
        }

        Spec spec;
        std::optional<std::size_t> position;
        {
            std::size_t q = p;
            const int n = readNumber(fmt, q);
            if (n > 0 && q < fmt.size() && fmt[q] == '$') {
                position = static_cast<std::size_t>(n - 1);
                p = q + 1;
            }
        }
        while (p < fmt.size() && std::string_view("-+ 0#'").find(fmt[p]) != std::string_view::npos) {
            if (fmt[p] != '\'' && !hasFlag(spec, fmt[p])) spec.flags += fmt[p];
            ++p;
        }
        if (p < fmt.size() && fmt[p] == '*') {
            const FormatArg* w = argAt(nextArg++);
            const auto width = w ? w->asInteger() : 0;
            if (width < 0) spec.flags += '-';
            spec.width = static_cast<int>(std::min<std::int64_t>(kMaxWidth, width < 0 ? -width : width));
            ++p;
        } else {
            spec.width = readNumber(fmt, p);
        }
        if (p < fmt.size() && fmt[p] == '.') {
            ++p;
            if (p < fmt.size() && fmt[p] == '*') {
                const FormatArg* w = argAt(nextArg++);
                const auto precision = w ? w->asInteger() : -1;
                spec.precision = precision < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(kMaxWidth, precision));
                ++p;
            } else {
                spec.precision = std::max(0, readNumber(fmt, p));
            }
        }
        while (p < fmt.size() && std::string_view("hlqLjzt").find(fmt[p]) != std::string_view::npos) {
            if (fmt[p] != 'h' && fmt[p] != 'L') spec.longModifier = true;
            ++p;
        }
        if (p >= fmt.size() || !isConversion(fmt[p])) {
            // Not a directive we know: keep it as written.
            const std::size_t end = std::min(p + 1, fmt.size());
            out += fmt.substr(percent, end - percent);
            i = end;
            continue;
        }
        spec.conversion = fmt[p];
        i = p + 1;

        const FormatArg* arg = argAt(position ? *position : nextArg++);
        if (arg) out += convert(spec, *arg);
    }
    return out;
}
