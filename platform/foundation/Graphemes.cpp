/*
 * Splits text into grapheme clusters with ICU and builds length-limited prefixes out of them. Both
 * functions convert UTF-8 to UTF-16 first, because breaks and lengths are counted in those units.
 * prefixOfWholeCharacters() takes its pieces from composedCharacters() and adds them until the
 * next one would not fit.
 */
#include "foundation/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace str {

std::vector<std::string> composedCharacters(std::string_view s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        // Without break rules every code point stands alone.
        for (int32_t at = 0; at < text.length();) {
            // Steps over a surrogate pair as one, so no piece holds half of it.
            const int32_t next = text.moveIndex32(at, 1);
            std::string piece;
            text.tempSubString(at, next - at).toUTF8String(piece);
            out.push_back(std::move(piece));
            at = next;
        }
        return out;
    }
    breaks->setText(text);
    int32_t start = breaks->first();
    // Each boundary ends one piece and starts the next, so the pieces leave no gaps.
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        std::string piece;
        text.tempSubString(start, end - start).toUTF8String(piece);
        out.push_back(std::move(piece));
    }
    return out;
}

std::string prefixOfWholeCharacters(std::string_view s, std::size_t maxUnits) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    if (static_cast<std::size_t>(text.length()) <= maxUnits) return std::string(s);
    std::string out;
    std::size_t units = 0;
    for (const auto& character : composedCharacters(s)) {
        const auto length = static_cast<std::size_t>(
            icu::UnicodeString::fromUTF8(icu::StringPiece(character.data(), static_cast<int32_t>(character.size())))
                .length());
        // Stops at the first character that does not fit, even if a later one would: with a limit
        // of 4, one letter before a 4-unit emoji keeps only the letter.
        if (units + length > maxUnits) break;
        units += length;
        out += character;
    }
    return out;
}

}  // namespace str
