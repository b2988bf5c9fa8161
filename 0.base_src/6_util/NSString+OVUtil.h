#pragma once
// Text helpers of the category OVUtil: trimming and empty tests, the input
// validators, character-set scanning, hexadecimal text and text measuring.
// Indices and lengths count UTF-16 units, as the platform's texts do.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIFont;

namespace NSString_OVUtil {

// --- Trimming and empty tests ------------------------------------------------
// White space and line breaks removed from both ends (both forms give a copy).
std::string trimWhitespace(std::string_view text);
std::string trim(std::string_view text);
// True when nothing but white space and line breaks.
bool isEmpty(std::string_view text);
// The class forms: true for no text or the empty text (spaces count).
bool isEmptyText(const std::optional<std::string>& text);
bool isNull(const std::optional<std::string>& text);

// True when the text holds U+FFFC (an attachment of the chat input).
bool hasListenChar(std::string_view text);
// True when the case-insensitive pattern is found anywhere; false for a
// pattern that does not compile.
bool match(std::string_view text, std::string_view pattern);
bool matchAnyOf(std::string_view text, const std::vector<std::string>& candidates);
// Without its enclosing pair of double or single quotes, if it has one.
std::string unwrap(std::string_view text);
std::string repeat(std::string_view text, std::size_t count);

// The part from `index` up to the first character of `charset` (UTF-8
// characters) at or after it, or up to the end; none for an empty text or an
// index past the end. `endOffset` receives the index just past the found
// character, or the text's length.
std::optional<std::string> substringFromIndex(std::string_view text, std::size_t index, std::string_view charset,
                                              std::size_t* endOffset = nullptr);
// How many characters from `index` on belong to `charset` without a break.
std::size_t countFromIndex(std::string_view text, std::size_t index, std::string_view charset);

// --- Measuring ----------------------------------------------------------------
// Bounding size for a width (height 999999) or a height (width 999999); a
// null font is the system font of size 10.
CGSize sizeWithFontByWidth(std::string_view text, const Ref<UIFont>& font, CGFloat width);
CGSize sizeWithFontByHeight(std::string_view text, const Ref<UIFont>& font, CGFloat height);
// Chat bubble text: zero for an empty text; else the width at least 10 and at
// most half the screen, plus 5; the height at least 18, plus 3.
CGSize getSizeWithFont(std::string_view text, const Ref<UIFont>& font, CGSize constrainedToSize);

// --- Hexadecimal text -----------------------------------------------------------
std::string hexStringFromString(std::string_view text);
// Pairs of hex digits read up to a "00" pair or the end (a lone last digit is
// ignored); none when the bytes are not UTF-8 or a pair is not hexadecimal.
std::optional<std::string> stringFromHexString(std::string_view hex);

// --- Validators (the whole text must match) --------------------------------------
bool isUserName(std::string_view text);         // 3-20 ASCII letters or digits
bool isChineseUserName(std::string_view text);  // 3-20 of those or U+4E00..U+9FA5
bool isPassword(std::string_view text);         // 6-20 ASCII letters or digits
bool isEmail(std::string_view text);
bool isUrl(std::string_view text);
bool isNormalUrl(std::string_view text);
bool isNormal(std::string_view text);           // none of % & ' , ; = ! ~ ? $
bool isZKText(std::string_view text);           // IM account number: 5-11 digits, no leading 0
bool isNewPhoneNumber(std::string_view text);   // 11 digits starting 13, 14, 15, 17 or 18
bool isTelephone(std::string_view text);
bool isNumText(std::string_view text);          // one or more decimal digits
// Four dot-separated parts of 1-3 decimal digits, each 0..255.
bool isIPAddress(std::string_view text);
// The 18-character resident ID number with its check character.
bool judgeIdentityStringValid(std::string_view text);

}  // namespace NSString_OVUtil
