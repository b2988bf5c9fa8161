/*
 * Decodes in one pass: digits gather in a group of four, each full group yields three bytes, and
 * whatever is left in the group is handled after the loop.
 */
#include "Auth/PXBase64Decoder.h"

#include <cstdio>

#include "foundation/Base64.h"

std::optional<Bytes> PXBase64Decoder::decode(std::string_view text, std::size_t count) {
    Bytes out;
    out.reserve(count * 3 / 4 + 1);
    int group[4];
    int pending = 0;
    bool sawPadding = false;
    const std::size_t limit = count < text.size() ? count : text.size();
    for (std::size_t i = 0; i < limit; ++i) {
        const char c = text[i];
        if (c == '=') {
            sawPadding = true;
            break;
        }
        const int value = base64DigitValue(c);
        // The pending group is untouched by a skipped character, so a line break inside four
        // digits does not split them.
        if (value < 0) continue;
        group[pending++] = value;
        if (pending == 4) {
            out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
            out.push_back(static_cast<std::uint8_t>(((group[1] & 0xf) << 4) | (group[2] >> 2)));
            out.push_back(static_cast<std::uint8_t>(((group[2] & 0x3) << 6) | group[3]));
            pending = 0;
        }
    }
    if (sawPadding) {
        if (pending == 1) {
            std::fputs("base64Decode: encoding incomplete: at least 2 bits missing\n", stderr);
            return std::nullopt;
        }
        // Two digits carry one byte and three carry two: "QQ==" has digits 16 and 16, giving (16
        // << 2) | (16 >> 4) = 65, or "A".
        if (pending >= 2) out.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
        if (pending == 3) out.push_back(static_cast<std::uint8_t>(((group[1] & 0xf) << 4) | (group[2] >> 2)));
    }
    return out;
}
