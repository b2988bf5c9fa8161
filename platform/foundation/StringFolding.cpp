#include "foundation/StringFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "foundation/IcuBridge.h"

namespace str {

std::string foldCaseAndDiacritics(std::string_view s) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString text = icubridge::toIcu(s);
    if (U_SUCCESS(status) && nfd) text = nfd->normalize(text, status);
    if (U_FAILURE(status)) text = icubridge::toIcu(s);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
        i += U16_LENGTH(c);
    }
    kept.foldCase();
    return icubridge::fromIcu(kept);
}

bool containsIgnoringCaseAndDiacritics(std::string_view s, std::string_view needle) {
    if (needle.empty()) return false;
    return foldCaseAndDiacritics(s).find(foldCaseAndDiacritics(needle)) != std::string::npos;
}

}  // namespace str
