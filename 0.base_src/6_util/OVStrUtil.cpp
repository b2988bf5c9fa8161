/*
 * Works on UTF-8 text and keeps no state between calls. Digests, percent decoding and prefix
 * cutting go straight to shared helpers, while HTML entities are decoded here byte by byte. The
 * emoji, input and comparison tests hand ICU its own UTF-16 strings. The attributed text builder
 * that takes strings parses its sizes and colours, then calls the one that takes objects.
 */
#include "6_util/OVStrUtil.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <utility>

#include "foundation/Graphemes.h"
#include "6_util/UIColor+HexString.h"
#include "foundation/Crypto.h"
#include "foundation/StringUtil.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIFont.h"

namespace {

struct OVStrUtilEntity {
    std::string_view entity;
    std::string_view replacement;
};

// Each entity starts with "&", which the decoder uses to decide when to search here. None is a
// prefix of another, so the order does not affect the result.
constexpr std::array<OVStrUtilEntity, 8> kOVStrUtilEntities{{
    {"&nbsp;", " "},
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&amp;", "&"},
    {"&quot;", "\""},
    {"&mdash;", "-"},
    {"&ldquo;", "\u201C"},
    {"&rdquo;", "\u201D"},
}};

// Ill-formed bytes become U+FFFD rather than an error, so the input test below refuses such text.
icu::UnicodeString ovStrUtilToIcu(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

bool ovStrUtilIsEmojiSingleUnit(char16_t h) {
    // The first range is broad: besides pictures such as U+2600 it takes in signs and arrows such
    // as U+2122 and U+2192.
    if ((h >= 0x2100 && h <= 0x27FF) || (h >= 0x2B05 && h <= 0x2B07) || (h >= 0x2934 && h <= 0x2935) ||
        (h >= 0x3297 && h <= 0x3299)) {
        return true;
    }
    switch (h) {
        case 0xA9: case 0xAE: case 0x303D: case 0x3030: case 0x2B55: case 0x2B1C: case 0x2B1B: case 0x2B50:
            return true;
        default:
            return false;
    }
}

// Judges one composed character, the half-open range from start to end, by its first one or two
// UTF-16 units; later units are not examined.
bool ovStrUtilIsEmojiSequence(const icu::UnicodeString& text, int32_t start, int32_t end) {
    const int32_t length = end - start;
    if (length <= 0) return false;
    const char16_t h = text.charAt(start);
    if (h >= 0xD800 && h <= 0xDBFF) {
        if (length < 2) return false;
        const char16_t l = text.charAt(start + 1);
        if (l < 0xDC00 || l > 0xDFFF) return false;
        // Joins the surrogate pair into a code point: D83D DE00 gives 0x10000 + 0x3D * 0x400 +
        // 0x200 = 0x1F600, which is inside the range.
        const char32_t cp = 0x10000 + (static_cast<char32_t>(h) - 0xD800) * 0x400 + (static_cast<char32_t>(l) - 0xDC00);
        return cp >= 0x1D000 && cp <= 0x1F77F;
    }
    // A longer cluster that does not start with a high surrogate counts only if its second unit is
    // the enclosing keycap, as in "1" followed by U+20E3.
    if (length >= 2) return text.charAt(start + 1) == 0x20E3;
    return ovStrUtilIsEmojiSingleUnit(h);
}

}  // namespace

std::string OVStrUtil::md5Str(std::string_view text) { return Crypto::md5Hex(text); }

std::optional<std::string> OVStrUtil::URLDecodedString(std::string_view text) { return str::percentDecode(text); }

std::string OVStrUtil::editHtmlEscChar(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            bool decoded = false;
            for (const auto& e : kOVStrUtilEntities) {
                // Near the end of the text substr returns fewer bytes, so a cut-off entity such as
                // "&amp" does not match and is copied as it stands.
                if (text.substr(i, e.entity.size()) == e.entity) {
                    out += e.replacement;
                    i += e.entity.size();
                    decoded = true;
                    break;
                }
            }
            if (decoded) continue;
        }
        // Copying single bytes keeps multi-byte characters whole, because the byte of "&" does not
        // occur inside a UTF-8 sequence.
        out += text[i++];
    }
    return out;
}

Ref<NSAttributedString> OVStrUtil::genAttributeStringWithStrs(const std::vector<std::string>& texts,
                                                             const std::vector<Ref<UIFont>>& fonts,
                                                             const std::vector<Ref<UIColor>>& colors) {
    auto result = NSMutableAttributedString::withString("");
    // The texts set the count: fonts and colours beyond the last text are ignored.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        NSTextAttributes attributes;
        if (i < fonts.size()) attributes.font = fonts[i];
        if (i < colors.size()) attributes.foregroundColor = colors[i];
        result->append(texts[i], attributes);
    }
    return result;
}

Ref<NSAttributedString> OVStrUtil::genAttributeStringWithStrs(const std::vector<std::string>& texts,
                                                             const std::vector<std::string>& sizeFonts,
                                                             const std::vector<std::string>& colorsStr) {
    std::vector<Ref<UIFont>> fonts;
    // One entry is added for each input, whatever it parses to, so index i still belongs to text
    // i.
    for (const auto& size : sizeFonts) fonts.push_back(UIFont::systemFontOfSize(str::doubleValue(size)));
    std::vector<Ref<UIColor>> colors;
    for (const auto& hex : colorsStr) colors.push_back(UIColor_HexString::colorWithHexString(hex));
    return genAttributeStringWithStrs(texts, fonts, colors);
}

bool OVStrUtil::stringContainsEmoji(std::string_view text) {
    if (text.empty()) return false;
    const icu::UnicodeString u = ovStrUtilToIcu(text);
    UErrorCode status = U_ZERO_ERROR;
    // Iterates over user-perceived characters; the root locale keeps the result independent of the
    // device language.
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) return false;
    // The iterator works on this string, so the string must stay unchanged and outlive it.
    it->setText(u);
    int32_t start = it->first();
    // Neighbouring boundaries enclose one character: "a" followed by U+1F600 has boundaries 0, 1
    // and 3, so the ranges 0 to 1 and 1 to 3 are tested.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        if (ovStrUtilIsEmojiSequence(u, start, end)) return true;
    }
    return false;
}

bool OVStrUtil::isInputRuleNotBlank(std::string_view text) {
    const icu::UnicodeString u = ovStrUtilToIcu(text);
    for (int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        // Advances by two units for a code point outside the BMP, so surrogate halves are not
        // judged separately.
        i += U16_LENGTH(c);
        const bool asciiLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Goes by Unicode category, so full-width digits pass too, while circled numbers do not.
        const bool digit = u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
        const bool ideograph = c >= 0x4E00 && c <= 0x9FA5;
        if (!asciiLetter && !digit && !ideograph) return false;
    }
    return true;
}

std::optional<int> OVStrUtil::compareIntString(std::string_view text, std::string_view endString) {
    if (str::utf16Length(text) < 2) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("zh", "CH"), status));
    if (U_FAILURE(status) || !collator) return std::nullopt;
    collator->setStrength(icu::Collator::SECONDARY);  // case does not count
    const icu::UnicodeString head = ovStrUtilToIcu(str::utf16Substring(text, 0, 2));
    // Only `text` is cut: "Abc" against "ab" gives 0, but against "abc" it gives -1, because "Ab"
    // is shorter.
    const UCollationResult r = collator->compare(head, ovStrUtilToIcu(endString), status);
    if (U_FAILURE(status)) return std::nullopt;
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string OVStrUtil::prefixOfWholeCharacters(std::string_view text, std::size_t maxLength) {
    return str::prefixOfWholeCharacters(text, maxLength);
}
