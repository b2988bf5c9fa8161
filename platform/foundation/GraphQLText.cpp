/*
 * Writes strings, numbers and optional arguments as GraphQL source text, and reads a string
 * literal back. str() walks its input one UTF-8 sequence at a time, escaping what a literal cannot
 * hold and replacing malformed bytes. readString() undoes those escapes and refuses what is not
 * one complete literal. The functions keep no state between calls.
 */
#include "foundation/GraphQLText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/StringUtil.h"

namespace graphql {

namespace {

// Length of the well-formed UTF-8 sequence at `i`, 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and leads above 0xF4 only code
    // points past U+10FFFF, so both end in the 0 below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and too large values can have well-formed bytes, so only the
    // decoded number shows them: ED A0 80 decodes to 0xD800 and is refused.
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
        return 0;
    }
    return length;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string str(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            // Only one byte is skipped, so reading resumes at the next possible lead: E4 BD
            // followed by the letter a gives two replacements and then a.
            out += "\\uFFFD";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

std::string str(const std::optional<std::string>& text) { return str(text ? std::string_view(*text) : ""); }

std::string integer(std::int64_t value) { return std::to_string(value); }

std::string fixed6(double value) {
    if (!std::isfinite(value)) value = 0;
    // The largest double has 309 digits before the point; sign, point, six decimals and terminator
    // still fit.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    return buffer;
}

std::string shortestFloat(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars() writes no terminator, so the string ends where the result says.
    return std::string(buffer, result.ptr);
}

std::string optionalArg(std::string_view name, const std::optional<std::string>& literal) {
    if (!literal) return "";
    // The literal goes in unchanged, so it must already be valid GraphQL: name first with literal
    // 20 gives first:20 after a blank.
    return " " + std::string(name) + ":" + *literal;
}

std::optional<std::string> readString(std::string_view literal) {
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '"' || c == '\n' || c == '\r') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash directly before the closing quote has nothing to escape.
        if (i + 2 >= literal.size()) return std::nullopt;
        const char e = literal[++i];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                // Here i stands on the u, and the fourth digit must come before the closing quote.
                if (i + 4 > literal.size() - 2) return std::nullopt;
                std::uint32_t code = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int d = hexDigit(literal[i + k]);
                    if (d < 0) return std::nullopt;
                    code = code * 16 + static_cast<std::uint32_t>(d);
                }
                i += 4;
                // Surrogates are refused even in pairs; str() writes such characters as plain
                // UTF-8, never as escapes.
                if (code >= 0xD800 && code <= 0xDFFF) return std::nullopt;
                out += str::utf16ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
                break;
            }
            default: return std::nullopt;
        }
    }
    // Unescaped bytes were copied unchecked, so the result is validated as a whole.
    if (!str::isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace graphql
