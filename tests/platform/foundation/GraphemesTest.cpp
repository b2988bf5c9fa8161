// Whole user-perceived characters and cuts in UTF-16 units that keep them.
#include <gtest/gtest.h>

#include "foundation/Graphemes.h"
#include "foundation/StringUtil.h"

namespace {

TEST(GraphemesTest, CharactersKeepEmojiFlagsAndMarksWhole) {
    EXPECT_TRUE(str::composedCharacters("").empty());
    EXPECT_EQ(str::composedCharacters("a😀云"), (std::vector<std::string>{"a", "😀", "云"}));
    // Each element here consists of several code points: a thumb with its skin tone, a letter with
    // a combining accent, and a flag made of two regional indicators.
    EXPECT_EQ(str::composedCharacters("👍🏽e\u0301🇨🇳"), (std::vector<std::string>{"👍🏽", "e\u0301", "🇨🇳"}));
}

TEST(GraphemesTest, CutsNeverSplitACharacter) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string cut;
    };
    // The limit counts UTF-16 units. An emoji takes 2, so 14 letters and an emoji make 16, and a
    // limit of 15 drops the whole emoji. A flag takes 4, so a limit of 7 keeps one of two flags
    // and a limit of 3 keeps nothing.
    const std::vector<Case> cases{
        {"abc", 5, "abc"},
        {std::string(14, 'a') + "😀", 15, std::string(14, 'a')},
        {std::string(13, 'a') + "😀b", 15, std::string(13, 'a') + "😀"},
        {"云岚战队", 2, "云岚"},
        {"🇨🇳🇨🇳", 7, "🇨🇳"},
        {"🇨🇳", 3, ""},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str::prefixOfWholeCharacters(c.text, c.limit), c.cut) << c.text;
        EXPECT_LE(str::utf16Length(str::prefixOfWholeCharacters(c.text, c.limit)), c.limit);
    }
}

}  // namespace
