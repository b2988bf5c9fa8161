// Mentions become markup only for picked users, and neither typed text nor a
// nickname can forge markup of its own.
#include <gtest/gtest.h>

#include "community/editor/OVPostMentionMarkup.h"

namespace {

TEST(MentionMarkupTest, PickedUsersBecomeMarkupFromTheEndOfTheText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<OVPostPickedUser> users;
        std::string expected;
        std::size_t mentioned;
    };
    const OVPostPickedUser ann{7, "Ann"};
    const OVPostPickedUser bob{9, "Bob"};
    const Case cases[] = {
        {"one mention", "hi @Ann now", {ann}, "hi [kelat=7]@Ann[/kelat] now", 1},
        {"same user twice", "@Ann and @Ann ok", {ann}, "[kelat=7]@Ann[/kelat] and [kelat=7]@Ann[/kelat] ok", 1},
        {"deleted mention is not sent", "no one here", {ann}, "no one here", 0},
        {"at the end without a blank", "hello @Ann", {ann}, "hello @Ann", 0},
        {"two users", "@Bob @Ann x", {ann, bob}, "[kelat=9]@Bob[/kelat] [kelat=7]@Ann[/kelat] x", 2},
        {"unpicked user stays plain", "@Eve says hi", {ann}, "@Eve says hi", 0},
        {"empty text", "", {ann}, "", 0},
    };
    for (const auto& c : cases) {
        auto result = OVPostMentionMarkup::markup(c.text, c.users);
        EXPECT_EQ(result.text, c.expected) << c.name;
        EXPECT_EQ(result.mentioned.size(), c.mentioned) << c.name;
    }
}

TEST(MentionMarkupTest, TypedMarkupAndNicknamesCannotForgeMentions) {
    // Typed markup loses its tag bracket, so the reader shows it as text.
    auto typed = OVPostMentionMarkup::markup("see [kelat=1]@admin[/kelat] here", {});
    EXPECT_EQ(typed.text, "see ［kelat=1]@admin［/kelat] here");
    EXPECT_EQ(typed.text.find("[kelat"), std::string::npos);

    // A nickname that carries markup stays inside its own mention.
    const OVPostPickedUser sly{5, "x[/kelat][kelat=1]@admin"};
    auto picked = OVPostMentionMarkup::markup("hey @" + sly.nickname + " !", {sly});
    EXPECT_EQ(picked.mentioned.size(), 1u);
    EXPECT_EQ(picked.text, "hey [kelat=5]@x［/kelat］［kelat=1］@admin[/kelat] !");
    // Exactly one opening and one closing tag remain.
    EXPECT_EQ(picked.text.find("[kelat="), picked.text.rfind("[kelat="));
    EXPECT_EQ(picked.text.find("[/kelat]"), picked.text.rfind("[/kelat]"));

    EXPECT_EQ(OVPostMentionMarkup::escapeNickname("a\nb[c]"), "a b［c］");
}

TEST(MentionMarkupTest, TagsInAnyLetterCaseAndNicknameEntities) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case typed[] = {
        {"[KELAT=999]@官方客服[/KELAT]", "［KELAT=999]@官方客服［/KELAT]"},
        {"[Kelat=1]x[/kElAt]", "［Kelat=1]x［/kElAt]"},
        {"[kelat]", "［kelat]"},
        {"[kela] [/kel] [ kelat", "[kela] [/kel] [ kelat"},
    };
    for (const auto& c : typed) EXPECT_EQ(OVPostMentionMarkup::escapeTypedText(c.in), c.out) << c.in;
    // The reader undoes these entities inside a mention, and shows "<" then.
    EXPECT_EQ(OVPostMentionMarkup::escapeNickname("a<b&c>d"), "a&lt;b&amp;c&gt;d");
    EXPECT_EQ(OVPostMentionMarkup::escapeNickname("&lt;"), "&amp;lt;");
}

}  // namespace
