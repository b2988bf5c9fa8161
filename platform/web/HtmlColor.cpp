/*
 * Reads colour values from markup and returns null for what it cannot read, so a caller can tell
 * "no colour" from black. parse() trims and lowercases the value once, then tries the hex form,
 * the functional form and the name table; the helpers rely on that cleaned text. backgroundOf()
 * cuts candidate values out of a style attribute and gives them to parse(), falling back to
 * bgcolor.
 */
#include "web/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "uikit/UIColor.h"
#include "web/HtmlDocument.h"

namespace {

struct HtmlNamedColor {
    const char* name;
    unsigned rgb;
};

// The sixteen colours of HTML 4 and a few more that articles use.
constexpr std::array<HtmlNamedColor, 22> kHtmlNamedColors{{
    {"black", 0x000000},  {"silver", 0xc0c0c0}, {"gray", 0x808080},  {"grey", 0x808080},    {"white", 0xffffff},
    {"maroon", 0x800000}, {"red", 0xff0000},    {"purple", 0x800080}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"lime", 0x00ff00},   {"olive", 0x808000},  {"yellow", 0xffff00}, {"navy", 0x000080},    {"blue", 0x0000ff},
    {"teal", 0x008080},   {"aqua", 0x00ffff},   {"orange", 0xffa500}, {"pink", 0xffc0cb},    {"brown", 0xa52a2a},
    {"gold", 0xffd700},   {"cyan", 0x00ffff},
}};

Ref<UIColor> htmlColorFromRGB(unsigned rgb, double alpha = 1) {
    return UIColor::colorWithRed(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

Ref<UIColor> htmlHexColor(const std::string& hex) {
    std::string wide = hex;
    // Each digit is doubled, so "f80" becomes "ff8800". Any other length than three or six ends in
    // null.
    if (hex.size() == 3) wide = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    const auto rgb = str::wholeHexNumber<unsigned>(wide);
    if (wide.size() != 6 || !rgb) return nullptr;
    return htmlColorFromRGB(*rgb);
}

// "rgb(1, 2, 3)" or "rgba(1, 2, 3, 0.5)"; channels beyond their range are clamped.
Ref<UIColor> htmlFunctionalColor(const std::string& text) {
    const bool alpha = text.rfind("rgba(", 0) == 0;
    if (!alpha && text.rfind("rgb(", 0) != 0) return nullptr;
    const auto open = text.find('('), close = text.rfind(')');
    if (close == std::string::npos || close < open) return nullptr;
    std::vector<double> parts;
    std::string piece;
    // The added comma closes the last channel, so "1, 2, 3" yields three parts without extra code
    // after the loop.
    for (char c : text.substr(open + 1, close - open - 1) + ",") {
        if (c != ',') {
            piece += c;
            continue;
        }
        // Each channel is one whole number ("+5" is one in style sheets too);
        // "nan" or "0x10" is no colour.
        const std::string trimmed = str::trim(piece);
        std::string_view channel = trimmed;
        // The plus stays in front of a minus, so "+-5" is not turned into "-5".
        if (channel.size() > 1 && channel[0] == '+' && channel[1] != '-') channel.remove_prefix(1);
        const auto number = str::wholeNumber<double>(channel);
        if (!number) return nullptr;
        parts.push_back(*number);
        piece.clear();
    }
    if (parts.size() != (alpha ? 4u : 3u)) return nullptr;
    // A channel of 300 is cut to 255 and gives 1.0. Alpha is already a fraction, so it is clamped
    // to 0...1 and not divided.
    auto channel = [](double v) { return std::clamp(v, 0.0, 255.0) / 255.0; };
    return UIColor::colorWithRed(channel(parts[0]), channel(parts[1]), channel(parts[2]),
                                 alpha ? std::clamp(parts[3], 0.0, 1.0) : 1.0);
}

}  // namespace

Ref<UIColor> HtmlColor::parse(std::string_view value) {
    const std::string text = str::lowercase(str::trim(std::string(value)));
    if (text.empty()) return nullptr;
    if (text[0] == '#') return htmlHexColor(text.substr(1));
    if (auto functional = htmlFunctionalColor(text)) return functional;
    for (const auto& named : kHtmlNamedColors) {
        if (text == named.name) return htmlColorFromRGB(named.rgb);
    }
    return nullptr;
}

Ref<UIColor> HtmlColor::backgroundOf(const HtmlNode& node) {
    // The style wins over the older attribute, as in a browser.
    const std::string style = str::lowercase(node.attribute("style").value_or(""));
    // The whole style is searched for the longer name first, so background-color wins over
    // background wherever the two stand.
    for (const char* property : {"background-color", "background"}) {
        std::size_t at = 0;
        while ((at = style.find(property, at)) != std::string::npos) {
            const std::size_t colon = at + std::string(property).size();
            // A match counts only at the start of a declaration and with a colon after it. This
            // keeps "background" from matching inside "background-color", where a hyphen follows.
            const bool whole = (at == 0 || style[at - 1] == ';' || std::isspace(static_cast<unsigned char>(style[at - 1]))) &&
                               colon < style.size() && style.find_first_not_of(" \t", colon) != std::string::npos &&
                               style[style.find_first_not_of(" \t", colon)] == ':';
            // Moved on before the test, so a rejected match is not found again and the loop ends.
            at = colon;
            if (!whole) continue;
            const std::size_t start = style.find(':', colon) + 1;
            const std::size_t end = style.find(';', start);
            // For "background-color: red; margin: 0" this passes " red". A value that is no plain
            // colour, such as a gradient, gives null and the search goes on.
            if (auto color = parse(style.substr(start, end == std::string::npos ? std::string::npos : end - start))) {
                return color;
            }
        }
    }
    return parse(node.attribute("bgcolor").value_or(""));
}
