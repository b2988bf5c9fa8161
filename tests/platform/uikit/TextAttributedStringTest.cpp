/*
 * Checks attributed strings through edits: the tests build a mutable string, change its text or
 * attributes, and compare the text and runs that result. A helper flattens a string into pieces
 * such as "world:red", so one comparison covers both where a run begins and which colour it
 * carries. Positions and lengths are in UTF-16 units. Statements within a test build on the string
 * left by the earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

namespace {
// The runs as "text:attribute-mark" pieces, marking the foreground colour.
std::vector<std::string> runs(const NSAttributedString& s) {
    std::vector<std::string> out;
    s.enumerateAttribute(NSAttributedStringKey::ForegroundColor, {0, s.length()},
                         [&](const NSTextAttributes& a, NSRange r, bool&) {
                             // Colours are compared by value, so a red built separately from
                             // redColor() is still marked "red", while blue falls through to
                             // "other".
                             std::string mark = !a.foregroundColor                          ? "-"
                                                : colorsEqual(a.foregroundColor, UIColor::redColor()) ? "red"
                                                                                                    : "other";
                             out.push_back(s.attributedSubstringFromRange(r)->string() + ":" + mark);
                         });
    return out;
}
}  // namespace

TEST(TextAttributedStringTest, LengthsAndRangesCountUtf16) {
    auto s = NSMutableAttributedString::withString("a\xF0\x9F\x98\x80你");  // a 😀 你
    EXPECT_EQ(s->length(), 4u);
    // Unit 0 is "a", units 1 and 2 are the emoji's surrogate pair and unit 3 is the CJK character,
    // so this range colours exactly the emoji.
    s->addAttributes({.foregroundColor = UIColor::redColor()}, {1, 2});
    EXPECT_EQ(runs(*s), (std::vector<std::string>{"a:-", "\xF0\x9F\x98\x80:red", "你:-"}));
    auto attachment = NSAttributedString::attributedStringWithAttachment(New<NSTextAttachment>());
    EXPECT_EQ(attachment->length(), 1u);
    EXPECT_EQ(attachment->string(), "\xEF\xBF\xBC");
}

TEST(TextAttributedStringTest, EditingKeepsRunsInPlace) {
    auto s = NSMutableAttributedString::withString("hello world");
    s->addAttributes({.foregroundColor = UIColor::redColor()}, {6, 5});
    // Five units become two, so the red run has to shift from {6, 5} to {3, 5} for "world" to stay
    // red.
    s->replaceCharactersInRange({0, 5}, "HI");  // takes the replaced text's attributes
    EXPECT_EQ(s->string(), "HI world");
    EXPECT_EQ(runs(*s), (std::vector<std::string>{"HI :-", "world:red"}));
    s->replaceCharactersInRange({8, 0}, "!");  // appended plain text continues the last run
    EXPECT_EQ(runs(*s), (std::vector<std::string>{"HI :-", "world!:red"}));
    s->insertAttributedString(NSAttributedString("[", {.foregroundColor = UIColor::blueColor()}), 0);
    EXPECT_EQ(runs(*s), (std::vector<std::string>{"[:other", "HI :-", "world!:red"}));
    // Takes out "[HI ", which is the whole of the first two runs, and leaves just the red one.
    s->deleteCharactersInRange({0, 4});
    EXPECT_EQ(s->string(), "world!");
    s->removeAttribute(NSAttributedStringKey::ForegroundColor, {0, 2});
    EXPECT_EQ(runs(*s), (std::vector<std::string>{"wo:-", "rld!:red"}));
    s->setAttributes({}, {0, 100});  // clamped to the text
    EXPECT_EQ(runs(*s), (std::vector<std::string>{"world!:-"}));
    s->replaceCharactersInRange({50, 10}, "?");  // past the end: appends
    EXPECT_EQ(s->string(), "world!?");
}

TEST(TextAttributedStringTest, AttributesMergeAndCompare) {
    auto style = New<NSMutableParagraphStyle>();
    style->setLineSpacing(3);
    auto s = NSMutableAttributedString::withString("abcdef", {.font = UIFont::systemFontOfSize(12)});
    s->addAttributes({.paragraphStyle = style, .link = std::string("https://example.org")}, {2, 2});
    NSRange effective;
    // Index 3 lies inside the run that starts at 2; the effective range reports that whole run,
    // not the part from the index on.
    auto a = s->attributesAtIndex(3, &effective);
    EXPECT_EQ(effective, NSMakeRange(2, 2));
    EXPECT_EQ(a.font->pointSize(), 12);  // kept
    EXPECT_EQ(a.paragraphStyle->lineSpacing(), 3);
    EXPECT_EQ(*a.link, "https://example.org");
    s->addAttribute(NSAttributedStringKey::Kern, {.kern = 2.0}, {0, 6});
    EXPECT_EQ(*s->attributesAtIndex(0).kern, 2.0);
    EXPECT_FALSE(s->attributesAtIndex(0).link);

    auto copy = NSMutableAttributedString::copyOf(*s);
    EXPECT_TRUE(copy->isEqualToAttributedString(*s));
    // Changing one character of the copy must leave the source as it was; with shared storage the
    // two would still compare equal.
    copy->addAttributes({.underlineStyle = NSUnderlineStyleSingle}, {5, 1});
    EXPECT_FALSE(copy->isEqualToAttributedString(*s));

    // Equal values in separate objects compare equal (runs coalesce).
    auto t = NSMutableAttributedString::withString("ab", {.foregroundColor = UIColor::colorWithRed(1, 0, 0, 1)});
    t->addAttributes({.foregroundColor = UIColor::redColor()}, {1, 1});
    EXPECT_EQ(runs(*t), (std::vector<std::string>{"ab:red"}));

    int seen = 0;
    // The link and paragraph style sit on "cd" alone, so there are three runs to visit here; a
    // count of 1 shows that setting stop ends the walk.
    s->enumerateAttributes({0, 6}, [&](const NSTextAttributes&, NSRange, bool& stop) {
        ++seen;
        stop = true;
    });
    EXPECT_EQ(seen, 1);
}
