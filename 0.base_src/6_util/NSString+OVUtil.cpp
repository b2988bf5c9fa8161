/*
 * Holds free functions on UTF-8 texts for scanning, measuring, hex conversion and validation. The
 * scanners convert to UTF-16 first, because their indices count UTF-16 units. The validators
 * mostly pass one pattern to ovUtilMatchesWhole; the IP address and identity number add arithmetic
 * that a pattern cannot express. Nothing is kept between calls.
 */
#include "6_util/NSString+OVUtil.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/Base64.h"
#include "foundation/NSRegularExpression.h"
#include "foundation/StringUtil.h"
#include "foundation/WholeNumber.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIScreen.h"

namespace {

// The whole text must match even where a pattern lacks anchors. A pattern that does not compile
// counts as no match.
bool ovUtilMatchesWhole(std::string_view text, std::string_view pattern) {
    const auto expression = NSRegularExpression::regularExpressionWithPattern(pattern);
    return expression && expression->matchesWhole(text);
}

bool ovUtilIsInCharset(char16_t unit, const std::u16string& charset) {
    return charset.find(unit) != std::u16string::npos;
}

Ref<UIFont> ovUtilFontOrDefault(const Ref<UIFont>& font) { return font ? font : UIFont::systemFontOfSize(10); }

}  // namespace

namespace NSString_OVUtil {

std::string trimWhitespace(std::string_view text) { return str::trim(text); }
std::string trim(std::string_view text) { return str::trim(text); }
bool isEmpty(std::string_view text) { return str::trim(text).empty(); }
bool isEmptyText(const std::optional<std::string>& text) { return !text || text->empty(); }
bool isNull(const std::optional<std::string>& text) { return isEmptyText(text); }

bool hasListenChar(std::string_view text) { return str::contains(text, "\uFFFC"); }

bool match(std::string_view text, std::string_view pattern) {
    const auto expression =
        NSRegularExpression::regularExpressionWithPattern(pattern, NSRegularExpression::CaseInsensitive);
    return expression && expression->firstMatch(text).has_value();
}

bool matchAnyOf(std::string_view text, const std::vector<std::string>& candidates) {
    // Lowered once here, while each candidate is lowered as it is compared. An empty list gives
    // false.
    const std::string lowered = str::lowercase(text);
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const std::string& c) { return str::lowercase(c) == lowered; });
}

std::string unwrap(std::string_view text) {
    // A lone quote is both first and last character; without this test it would pass as a pair and
    // the length below would wrap around.
    if (text.size() < 2) return std::string(text);
    const bool doubleQuoted = text.front() == '"' && text.back() == '"';
    const bool singleQuoted = text.front() == '\'' && text.back() == '\'';
    if (doubleQuoted || singleQuoted) {
        // One layer is removed, and both ends must be the same kind of quote. A text of just two
        // quotes becomes empty.
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

std::string repeat(std::string_view text, std::size_t count) {
    std::string out;
    out.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

// Made for walking through a text by passing endOffset back as the next index. With "ab,cd" and
// ",", index 0 gives "ab" and offset 3, index 3 gives "cd" and offset 5, and index 5 gives none,
// which ends the walk. endOffset is left untouched when the result is none.
std::optional<std::string> substringFromIndex(std::string_view text, std::size_t index, std::string_view charset,
                                              std::size_t* endOffset) {
    const std::u16string units = str::utf8ToUtf16(text);
    if (units.empty() || index >= units.size()) return std::nullopt;
    const std::u16string set = str::utf8ToUtf16(charset);
    std::size_t end = index;
    while (end < units.size() && !ovUtilIsInCharset(units[end], set)) ++end;
    // A separator at the very end gives the same offset as no separator at all, the text's length.
    if (endOffset) *endOffset = end < units.size() ? end + 1 : units.size();
    return str::utf16ToUtf8(std::u16string_view(units).substr(index, end - index));
}

// Complements substringFromIndex by measuring a run of separators: ",,a" with "," gives 2 from
// index 0 and 0 from index 2.
std::size_t countFromIndex(std::string_view text, std::size_t index, std::string_view charset) {
    const std::u16string units = str::utf8ToUtf16(text);
    if (units.empty() || index >= units.size()) return 0;
    const std::u16string set = str::utf8ToUtf16(charset);
    std::size_t count = 0;
    while (index + count < units.size() && ovUtilIsInCharset(units[index + count], set)) ++count;
    return count;
}

CGSize sizeWithFontByWidth(std::string_view text, const Ref<UIFont>& font, CGFloat width) {
    // The large height leaves the text free to wrap to as many lines as the width demands.
    return TextMetrics::boundingRectWithSize(text, ovUtilFontOrDefault(font), CGSize{width, 999999},
                                             NSStringDrawingUsesLineFragmentOrigin)
        .size;
}

CGSize sizeWithFontByHeight(std::string_view text, const Ref<UIFont>& font, CGFloat height) {
    return TextMetrics::boundingRectWithSize(text, ovUtilFontOrDefault(font), CGSize{999999, height},
                                             NSStringDrawingUsesLineFragmentOrigin)
        .size;
}

CGSize getSizeWithFont(std::string_view text, const Ref<UIFont>& font, CGSize constrainedToSize) {
    if (text.empty()) return CGSize{0, 0};
    auto style = New<NSMutableParagraphStyle>();
    // Line spacing and wrapping are part of the measurement, so a label showing this text needs
    // the same style for the size to fit.
    style->setLineSpacing(3);
    style->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    NSTextAttributes attributes;
    attributes.font = ovUtilFontOrDefault(font);
    attributes.paragraphStyle = style;
    const CGSize measured =
        TextMetrics::boundingRectWithSize(NSAttributedString(text, attributes), constrainedToSize,
                                          NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading)
            .size;
    const CGFloat halfScreen = UIScreen::mainScreen()->bounds().size.width / 2;
    // The order matters: round up, apply the minimum, apply the maximum, then add the margin. On a
    // screen 320 wide, a measured 3.2 becomes 10 and then 15, and a measured 200.4 is cut to 160
    // and ends as 165.
    const CGFloat width = std::min<CGFloat>(std::max<CGFloat>(std::ceil(measured.width), 10), halfScreen) + 5;
    // There is no upper limit here; a single short line ends as 21.
    const CGFloat height = std::max<CGFloat>(std::ceil(measured.height), 18) + 3;
    return CGSize{width, height};
}

std::string hexStringFromString(std::string_view text) { return hexEncode(text); }

std::optional<std::string> stringFromHexString(std::string_view hex) {
    std::string bytes;
    // The bound i + 1 also keeps an empty text out of the loop.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const auto pair = hexDecode(hex.substr(i, 2));
        if (!pair) return std::nullopt;
        // Digits after the "00" pair are not looked at, so "4100ZZ" gives "A".
        if ((*pair)[0] == 0) break;
        bytes += static_cast<char>((*pair)[0]);
    }
    // Checked once all bytes are collected, because one character may span several pairs: "E4BDA0"
    // is three bytes but a single character.
    if (!str::isValidUtf8(bytes)) return std::nullopt;
    return bytes;
}

bool isUserName(std::string_view text) { return ovUtilMatchesWhole(text, "(^[A-Za-z0-9]{3,20}$)"); }
bool isChineseUserName(std::string_view text) {
    return ovUtilMatchesWhole(text, "(^[A-Za-z0-9\\x{4E00}-\\x{9FA5}]{3,20}$)");
}
bool isPassword(std::string_view text) { return ovUtilMatchesWhole(text, "(^[A-Za-z0-9]{6,20}$)"); }
// Top-level domains today run past four letters ("museum", "technology").
bool isEmail(std::string_view text) {
    return ovUtilMatchesWhole(text, "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,63}");
}
bool isUrl(std::string_view text) {
    return ovUtilMatchesWhole(text, "http(s)?:\\/\\/([\\w-]+\\.)+[\\w-]+(\\/[\\w- .\\/?%&=]*)?");
}
bool isNormalUrl(std::string_view text) {
    return ovUtilMatchesWhole(text, "(\\w+://)?[\\w\\-/\\.]+\\.[a-z A-Z]{2,3}(:[\\d+])?([\\w\\-/]+)?");
}
bool isNormal(std::string_view text) { return ovUtilMatchesWhole(text, "([^%&',;=!~?$]+)"); }
bool isZKText(std::string_view text) { return ovUtilMatchesWhole(text, "^[1-9]\\d{4,10}$"); }
bool isNewPhoneNumber(std::string_view text) { return ovUtilMatchesWhole(text, "^1[34578]\\d{9}"); }

// One matching pattern is enough. The second takes landline numbers with their area code, the
// others 11-digit mobile numbers. Numbers starting with 17 pass isNewPhoneNumber but none of these
// patterns.
bool isTelephone(std::string_view text) {
    static constexpr std::array<const char*, 5> kTelephonePatterns{
        "^1(3[0-9]|5[0-35-9]|8[025-9])\\d{8}$",
        "^0(10|2[0-5789]|\\d{3})\\d{7,8}$",
        "^1((33|53|8[09])[0-9]|349)\\d{7}$",
        "^1(3[0-2]|5[256]|8[56])\\d{8}$",
        "^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\\d)\\d{7}$",
    };
    return std::any_of(kTelephonePatterns.begin(), kTelephonePatterns.end(),
                       [&](const char* pattern) { return ovUtilMatchesWhole(text, pattern); });
}

bool isNumText(std::string_view text) { return ovUtilMatchesWhole(text, "[0-9]+"); }

bool isIPAddress(std::string_view text) {
    const auto parts = str::components(text, ".");
    if (parts.size() != 4) return false;
    return std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
        // The eight-bit type sets the limit of 255; the length test turns away padded parts such
        // as "0001".
        return part.size() <= 3 && str::wholeNumber<std::uint8_t>(part).has_value();
    });
}

bool judgeIdentityStringValid(std::string_view text) {
    // The pattern below also describes a 15-digit form, which this length test rules out.
    if (text.size() != 18) return false;
    if (!ovUtilMatchesWhole(text,
                            "^(^[1-9]\\d{7}((0\\d)|(1[0-2]))(([012]\\d)|3[0-1])\\d{3}$)|(^[1-9]\\d{5}[1-9]\\d{3}"
                            "((0\\d)|(1[0-2]))(([012]\\d)|3[0-1])((\\d{4})|\\d{3}[Xx])$)$")) {
        return false;
    }
    static constexpr std::array<int, 17> kIdWeights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    // The pattern has already ensured that the first 17 characters are digits, so each difference
    // lies in 0..9.
    for (std::size_t i = 0; i < kIdWeights.size(); ++i) sum += (text[i] - '0') * kIdWeights[i];
    static constexpr std::string_view kIdCheckCharacters = "10X98765432";
    // The remainder is 0..10 and picks one of the 11 characters: a sum of 167 leaves 2, which
    // selects 'X'.
    const char check = kIdCheckCharacters[static_cast<std::size_t>(sum % 11)];
    // The pattern accepts either case of the letter, while the table holds just the capital.
    const char last = text[17] == 'x' ? 'X' : text[17];
    return last == check;
}

}  // namespace NSString_OVUtil
