#include "crypto/XyBase64.h"

#include <utf8cpp/utf8.h>

namespace {
constexpr char kXyBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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
    width -= width % 4;
    std::string out;
    std::uint64_t lineLength = 0;
    std::size_t full = data.size() / 3 * 3;
    for (std::size_t i = 0; i < full; i += 3) {
        std::uint32_t group = (std::uint32_t(data[i]) << 16) | (std::uint32_t(data[i + 1]) << 8) | data[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kXyBase64Alphabet[(group >> shift) & 63]);
        lineLength += 4;
        if (width > 0 && lineLength == width) {
            out += "\r\n";
            lineLength = 0;
        }
    }
    std::size_t rest = data.size() - full;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t(data[full]) << 16;
        if (rest == 2) group |= std::uint32_t(data[full + 1]) << 8;
        out.push_back(kXyBase64Alphabet[(group >> 18) & 63]);
        out.push_back(kXyBase64Alphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? kXyBase64Alphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> XyBase64::base64EncodedStringWithWrapWidth(std::string_view text, std::uint64_t width) {
    return base64EncodedDataWithWrapWidth(toBytes(text), width);
}
