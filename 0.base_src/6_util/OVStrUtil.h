#pragma once
// Stateless text helpers shared by the whole app: digests, percent and HTML
// entity decoding, attributed texts from parallel lists, the emoji and input
// tests of user-typed names, and the short-prefix comparison of the pickers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"

class NSAttributedString;
class UIColor;
class UIFont;

class OVStrUtil {
public:
    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string md5Str(std::string_view text);
    // Every %XX escape decoded as UTF-8 ("+" stays "+"); none when an escape is
    // malformed or the result is not valid UTF-8.
    static std::optional<std::string> URLDecodedString(std::string_view text);
    // Decodes the eight entities &nbsp; &gt; &lt; &amp; &quot; &mdash; &ldquo;
    // &rdquo; in one pass, so each is decoded exactly once ("&amp;lt;" gives
    // "&lt;"). Numeric references and other entities stay as they are.
    static std::string editHtmlEscChar(std::string_view text);

    // The i-th text with the i-th font and colour, for each text in order. A
    // text without a matching font or colour keeps the text model's default
    // for it rather than being dropped.
    static Ref<NSAttributedString> genAttributeStringWithStrs(const std::vector<std::string>& texts,
                                                              const std::vector<Ref<UIFont>>& fonts,
                                                              const std::vector<Ref<UIColor>>& colors);
    // The same with system fonts of the given sizes (numeric texts, "13" or
    // "13.5") and hexadecimal colour texts ("333333").
    static Ref<NSAttributedString> genAttributeStringWithStrs(const std::vector<std::string>& texts,
                                                              const std::vector<std::string>& sizeFonts,
                                                              const std::vector<std::string>& colorsStr);

    // True when any composed character of the text is an emoji: a code point
    // in U+1D000..U+1F77F, a keycap sequence, or one of the symbol ranges.
    static bool stringContainsEmoji(std::string_view text);
    // The longest prefix made of whole user-perceived characters whose
    // length (UTF-16 units) is at most `maxLength`.
    static std::string prefixOfWholeCharacters(std::string_view text, std::size_t maxLength);
    // True when the text holds only ASCII letters, decimal digits and the CJK
    // ideographs U+4E00..U+9FA5 (the empty text too).
    static bool isInputRuleNotBlank(std::string_view text);
    // Compares the first two characters of `text` with the whole of `endString`,
    // ignoring case, in Chinese collation order: -1, 0 or 1. None when `text`
    // holds fewer than two characters.
    static std::optional<int> compareIntString(std::string_view text, std::string_view endString);
};
