#pragma once
// The text as a case- and diacritic-blind search compares it: decomposed,
// combining marks dropped, case folded ("Émile" and "emile" fold alike).
#include <string>
#include <string_view>

namespace str {

std::string foldCaseAndDiacritics(std::string_view s);
// Whether `needle` occurs in `s` ignoring case and diacritics; an empty
// needle occurs nowhere.
bool containsIgnoringCaseAndDiacritics(std::string_view s, std::string_view needle);

}  // namespace str
