/*
 * Turns hexadecimal texts into colours and colours back into texts. A text is trimmed,
 * upper-cased, freed of an optional 0X and cut into three digit pairs, each divided by 255; a
 * wrong length ends in the platform's grey. The fixed colours take the shorter way through the
 * three-channel colorWithRed.
 */
#include "6_util/UIColor+HexString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "uikit/UIColor.h"

namespace UIColor_HexString {
namespace {

// Knows upper-case letters only, so the text has to be upper-cased before it gets here; -1 marks a
// character that is no digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of the hex digits a pair starts with ("1G" reads as 1, "G1" as 0).
unsigned pairValue(std::string_view pair) {
    unsigned value = 0;
    for (char c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0) break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The cast matters: std::isspace is undefined for a negative char, which a non-ASCII byte can be.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

Ref<UIColor> colorWithHexString(std::string_view text) { return colorWithHexString(text, 1.0f); }

Ref<UIColor> colorWithHexString(std::string_view text, float alpha) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    if (upper.size() < 6) return UIColor::grayColor();
    // A view into `upper`, which must therefore outlive it.
    std::string_view digits(upper);
    if (digits.substr(0, 2) == "0X") digits.remove_prefix(2);
    // Checked again after the prefix is gone: "0x1234" has six characters, yet only four digits
    // remain.
    if (digits.size() != 6) return UIColor::grayColor();
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // "FF8000" gives 255/255 = 1 red, 128/255 = about 0.502 green and 0 blue.
    return UIColor::colorWithRed(pairValue(digits.substr(0, 2)) / 255.0, pairValue(digits.substr(2, 2)) / 255.0,
                                 pairValue(digits.substr(4, 2)) / 255.0, a);
}

Ref<UIColor> colorWithRed(unsigned red, unsigned green, unsigned blue) {
    return UIColor::colorWithRed(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

std::optional<std::string> hexValuesFromUIColor(const Ref<UIColor>& color) {
    if (!color) return std::nullopt;
    if (color == UIColor::whiteColor()) return std::string("ffffff");
    char buffer[16];
    // The casts cut the fraction: 0.5 * 255 = 127.5 becomes 127, written "7f".
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", static_cast<unsigned>(color->red() * 255),
                  static_cast<unsigned>(color->green() * 255), static_cast<unsigned>(color->blue() * 255));
    return std::string(buffer);
}

Ref<UIColor> customGrayColor() { return colorWithRed(0x54, 0x54, 0x54); }
Ref<UIColor> customRedColor() { return colorWithRed(0xe7, 0x4c, 0x3c); }
Ref<UIColor> customYellowColor() { return colorWithRed(0xf1, 0xc4, 0x0f); }
Ref<UIColor> customGreenColor() { return colorWithRed(0x2e, 0xcc, 0x71); }
Ref<UIColor> customBlueColor() { return colorWithRed(0x34, 0x98, 0xdb); }

}  // namespace UIColor_HexString
