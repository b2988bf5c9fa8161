#pragma once
// The length rules of the team texts: lengths in UTF-16 units, cuts that
// keep whole characters, and waiting while the pinyin keyboard still
// composes.
#include <cstddef>
#include <optional>
#include <string>

#include "foundation/NSRange.h"

class OVCorpsTextLimit {
public:
    static constexpr std::size_t kNameLimit = 15;
    static constexpr std::size_t kTextLimit = 70;
    static constexpr const char* kTextLimitMessage = "最多只能输入70个字哦~~";

    // True while the simplified-Chinese keyboard composes (a marked range).
    static bool isComposing(const std::optional<NSRange>& marked);
    // The text cut to `limit` units of whole characters, or none when it fits.
    static std::optional<std::string> cut(const std::string& text, std::size_t limit);
};
