/*
 * Converts between bytes and Base64 text, leniently when decoding and with optional line breaks
 * when encoding. Decoding gathers alphabet characters into 24-bit groups, and the text variant
 * adds a UTF-8 check; the encoders all end in one function that wraps the finished text.
 */
#include "crypto/XyBase64.h"

#include <utf8cpp/utf8.h>

#include "foundation/Base64.h"

namespace {

int xyBase64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<Bytes> XyBase64::dataWithBase64EncodedString(std::string_view text) {
    Bytes out;
    std::uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        // A byte above 0x7f rejects the whole text, while an ASCII character outside the alphabet
        // is merely skipped. As '=' is skipped too, it does not end a group.
        if (static_cast<unsigned char>(c) > 0x7f) return std::nullopt;
        int value = xyBase64Value(c);
        if (value < 0) continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits, of which 8 are data; three hold 18, of which 16 are data.
    // "TWE=" leaves 79236, giving 77 and 97, or "Ma". A single leftover character is dropped.
    if (count == 2) out.push_back(static_cast<std::uint8_t>(group >> 4));
    if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> XyBase64::stringWithBase64EncodedString(std::string_view text) {
    auto data = dataWithBase64EncodedString(text);
    if (!data || !utf8::is_valid(data->begin(), data->end())) return std::nullopt;
    return toString(*data);
}

std::optional<std::string> XyBase64::base64EncodedDataWithWrapWidth(const Bytes& data, std::uint64_t width) {
    if (data.empty()) return std::nullopt;
    const std::string plain =
        base64Encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    width -= width % 4;
    // Widths below 4 arrive here as 0, which must not reach the modulo in the loop.
    if (width == 0) return plain;
    // Line breaks follow full groups only: the last, padded group never ends a line.
    const std::size_t fullGroupChars = data.size() / 3 * 4;
    std::string out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        out.push_back(plain[i]);
        // With 7 bytes and width 4, breaks follow characters 4 and 8 but not the padded group
        // ending at 12. With 6 bytes and width 8, the text ends in a break.
        if (i + 1 <= fullGroupChars && (i + 1) % width == 0) out += "\r\n";
    }
    return out;
}

std::optional<std::string> XyBase64::base64EncodedStringWithWrapWidth(std::string_view text, std::uint64_t width) {
    return base64EncodedDataWithWrapWidth(toBytes(text), width);
}
