/*
 * Pins down the numbers that text measuring and layout give for fixed character widths. The tables
 * run plain and attributed strings through the size functions, while other tests look at single
 * lines: their ranges, positions, visible pieces and ellipsis. Line widths stay exact, but
 * reported sizes are rounded up to whole points, so 15.6 becomes 16. Most cases use a 10 pt font,
 * which keeps the sums easy to redo by hand from the widths listed below.
 */
#include <gtest/gtest.h>

#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"

// At 10 pt: 'a'..'z' 5.2 (f r t 3.8, i j l 2.8, m w 7.8), 'A'..'Z' 6.5
// (I 2.8, M W 8.5), digits 5.5, space 2.8, CJK 10, emoji 12, other 6,
// ellipsis 8.4; line height 12 (ascent 10, descent 2).

namespace {
Ref<UIFont> f10() { return UIFont::systemFontOfSize(10); }
}  // namespace

TEST(TextMetricsTest, PlainTextTable) {
    using M = NSLineBreakMode;
    // A width of 0 means unbounded and a line count of 0 means no limit. The expected width is
    // that of the widest line rounded up: "Hello" is 22.5 and "world" 24.8, so the wrapped pair
    // gives 25, and two lines of 12 give 24.
    struct Case {
        const char* text;
        CGFloat width;
        int lines;
        M mode;
        CGSize expected;
    };
    // To redo a row, add characters until the next one would pass the width. In "abcdefghij" at
    // 20, "abc" is 15.6 and a "d" would make 20.8, so the line ends there; "defg" is 19.4 because
    // "f" is narrow, and that rounds up to 20. Truncated rows have to fit the ellipsis too: "bbb…"
    // is 15.6 + 8.4 = 24, within 25.
    const std::vector<Case> cases = {
        {"", 0, 0, M::ByWordWrapping, {0, 0}},
        {"abc", 0, 0, M::ByWordWrapping, {16, 12}},                // 15.6
        {"Hello world", 0, 0, M::ByWordWrapping, {51, 12}},        // 50.1
        {"Hello world", 30, 0, M::ByWordWrapping, {25, 24}},       // "Hello " | "world"
        {"Hello world", 30, 1, M::ByWordWrapping, {23, 12}},       // first line only
        {"Hello world", 30, 1, M::ByTruncatingTail, {26, 12}},     // "Hell…" 17.3 + 8.4
        {"Hello world", 30, 1, M::ByTruncatingHead, {26, 12}},     // "…orld" 8.4 + 17
        {"abcdefgh", 30, 1, M::ByTruncatingMiddle, {30, 12}},      // "ab…gh" 20.8 + 8.4
        {"Hello world", 30, 1, M::ByClipping, {30, 12}},           // cut at the width
        {"abcd efgh", 30, 0, M::ByWordWrapping, {21, 24}},         // "abcd " | "efgh"
        {"abcd efgh", 30, 0, M::ByCharWrapping, {29, 24}},         // "abcd e" | "fgh"
        {"abcdefghij", 20, 0, M::ByWordWrapping, {20, 36}},        // long word: "abc" | "defg" | "hij"
        {"aaa bbb ccc", 25, 2, M::ByTruncatingTail, {24, 24}},     // "aaa" | "bbb…"
        {"aaa bbb ccc", 25, 0, M::ByTruncatingTail, {16, 36}},     // no limit: nothing cut
        {"你好世界", 25, 0, M::ByWordWrapping, {20, 24}},          // CJK breaks anywhere
        {"ab你好", 25, 0, M::ByWordWrapping, {21, 24}},            // "ab你" | "好"
        {"你好，世界", 25, 0, M::ByWordWrapping, {20, 36}},        // "，" never starts a line: "你" | "好，" | "世界"
        {"123", 0, 0, M::ByWordWrapping, {17, 12}},                // 16.5
        {"a\nb", 0, 0, M::ByWordWrapping, {6, 24}},
        {"a\n", 0, 0, M::ByWordWrapping, {6, 12}},                 // a final line break adds no line
        {"a\n\nb", 0, 0, M::ByWordWrapping, {6, 36}},
        {"a\nb\nc", 0, 2, M::ByTruncatingTail, {14, 24}},          // "a" | "b…" (hidden line after)
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0, 0, M::ByWordWrapping, {24, 12}},  // two emoji
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 0, 0, M::ByWordWrapping,
         {12, 12}},                                                 // ZWJ family: one glyph
        {"\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3", 0, 0, M::ByWordWrapping, {12, 12}},  // flag pair
        {"\xE2\x9D\xA4\xEF\xB8\x8F", 0, 0, M::ByWordWrapping, {12, 12}},          // heart + VS16: emoji
        {"\xE2\x9D\xA4", 0, 0, M::ByWordWrapping, {6, 12}},                       // bare heart: text
        {"e\xCC\x81", 0, 0, M::ByWordWrapping, {6, 12}},           // e + combining acute = one 'e'
        {"\xC3\xA9", 0, 0, M::ByWordWrapping, {6, 12}},            // é: other (0.6 em)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextMetrics::sizeOfText(c.text, f10(), c.width, c.lines, c.mode), c.expected)
            << "\"" << c.text << "\" width " << c.width << " lines " << c.lines;
    }
}

TEST(TextMetricsTest, FontSizeBoldAndLineHeight) {
    // These heights fit 1.2 times the font size rounded to the nearest point: 20.4 gives 20, 16.8
    // gives 17 and 14.4 gives 14. Widths differ in that they round up.
    EXPECT_EQ(TextMetrics::lineHeight(17), 20);
    EXPECT_EQ(TextMetrics::lineHeight(14), 17);
    EXPECT_EQ(TextMetrics::lineHeight(12), 14);
    EXPECT_EQ(UIFont::systemFontOfSize(17)->lineHeight(), 20);
    // Bold text is 5 percent wider: 15.6 × 1.05 = 16.38, which rounds up to 17.
    EXPECT_EQ(TextMetrics::sizeOfText("abc", UIFont::boldSystemFontOfSize(10)), (CGSize{17, 12}));  // 16.38
    // The weight is taken from the font name: Semibold measures like bold, while Medium on the
    // next line keeps the regular width.
    EXPECT_EQ(TextMetrics::sizeOfText("abc", UIFont::fontWithName("PingFangSC-Semibold", 10)), (CGSize{17, 12}));
    EXPECT_EQ(TextMetrics::sizeOfText("abc", UIFont::fontWithName("PingFangSC-Medium", 10)), (CGSize{16, 12}));
    EXPECT_EQ(TextMetrics::sizeOfText("abc", UIFont::systemFontOfSize(20)), (CGSize{32, 24}));  // 31.2
}

TEST(TextMetricsTest, LinesCarryUtf16RangesAndTruncation) {
    auto lines = TextMetrics::lines(NSAttributedString("Hello world", {.font = f10()}), 30, 0,
                                    NSLineBreakMode::ByWordWrapping);
    ASSERT_EQ(lines.size(), 2u);
    // The range includes the space at the break, so the two ranges cover all 11 units with no
    // hole, although the width leaves that space out.
    EXPECT_EQ(lines[0].range, NSMakeRange(0, 6));
    EXPECT_EQ(lines[1].range, NSMakeRange(6, 5));
    EXPECT_NEAR(lines[0].width, 22.5, 1e-9);  // the trailing space does not count
    EXPECT_EQ(lines[1].y, 12);
    EXPECT_EQ(lines[0].baseline, 10);
    EXPECT_FALSE(lines[0].truncated());

    // "😀 ab 😀 cd": emoji are two UTF-16 units each.
    auto emoji = TextMetrics::lines(NSAttributedString("\xF0\x9F\x98\x80 ab \xF0\x9F\x98\x80 cd", {.font = f10()}),
                                    30, 0, NSLineBreakMode::ByWordWrapping);
    ASSERT_EQ(emoji.size(), 2u);
    EXPECT_EQ(emoji[0].range, NSMakeRange(0, 6));  // "😀 ab " = 12 + 2.8 + 10.4
    // After "😀 ab " the next emoji would bring the line to 28 + 12 = 40, over the limit of 30. It
    // therefore opens the second line at unit 6: two for the first emoji, two spaces and two
    // letters.
    EXPECT_EQ(emoji[1].range, NSMakeRange(6, 5));

    auto tail = TextMetrics::layout(NSAttributedString("Hello world", {.font = f10()}), 30, 1,
                                    NSLineBreakMode::ByTruncatingTail);
    ASSERT_EQ(tail.lines.size(), 1u);
    EXPECT_TRUE(tail.truncated);
    // A truncated line owns all the text it stands for, hidden part included; the visible list
    // says which units are really drawn.
    EXPECT_EQ(tail.lines[0].range, NSMakeRange(0, 11));
    EXPECT_EQ(tail.lines[0].visible, (std::vector<NSRange>{NSMakeRange(0, 4)}));
    // An index into the visible pieces: the ellipsis is placed before piece 1. With one piece that
    // is the end of the line; in the middle case below, which has two pieces, it falls between
    // them.
    EXPECT_EQ(tail.lines[0].ellipsisBefore, 1);

    auto middle = TextMetrics::layout(NSAttributedString("abcdefgh", {.font = f10()}), 30, 1,
                                      NSLineBreakMode::ByTruncatingMiddle);
    EXPECT_EQ(middle.lines[0].visible, (std::vector<NSRange>{NSMakeRange(0, 2), NSMakeRange(6, 2)}));
    EXPECT_EQ(middle.lines[0].ellipsisBefore, 1);
}

TEST(TextMetricsTest, AlignmentPlacesLinesInTheWidth) {
    auto center = TextMetrics::layout("abc", f10(), 100, 0, NSLineBreakMode::ByWordWrapping, NSTextAlignment::Center);
    // The offset comes from the exact width 15.6, giving 42.2 here and 84.4 for right alignment,
    // not from the rounded 16.
    EXPECT_NEAR(center.lines[0].x, (100 - 15.6) / 2, 1e-9);
    auto right = TextMetrics::layout("abc", f10(), 100, 0, NSLineBreakMode::ByWordWrapping, NSTextAlignment::Right);
    EXPECT_NEAR(right.lines[0].x, 100 - 15.6, 1e-9);
    EXPECT_EQ(right.size, (CGSize{16, 12}));  // the size is the text's, not the box's
}

TEST(TextMetricsTest, AttributedTable) {
    auto spaced = New<NSMutableParagraphStyle>();
    spaced->setLineSpacing(4);
    auto paragraphs = New<NSMutableParagraphStyle>();
    paragraphs->setParagraphSpacing(6);
    auto indented = New<NSMutableParagraphStyle>();
    indented->setFirstLineHeadIndent(10);
    auto attachment = New<NSTextAttachment>();
    attachment->setBounds({0, 0, 20, 20});
    // A negative y puts the lower edge below the baseline: of the 20 points, 4 hang below and 16
    // stand above.
    auto lowered = New<NSTextAttachment>();
    lowered->setBounds({0, -4, 20, 20});

    // Sets the attachment between two 10 pt letters, so the line has text ascent and descent to
    // combine with it. The width is 5.2 + 20 + 5.2 = 30.4, reported as 31.
    auto withAttachment = [](const Ref<NSTextAttachment>& a) {
        auto s = NSMutableAttributedString::withString("a", {.font = f10()});
        s->appendAttributedString(*NSAttributedString::attributedStringWithAttachment(a));
        s->append("b", {.font = f10()});
        return s;
    };
    // Runs of different sizes share a baseline, and the larger one sets the line height: 24, with
    // a width of 5.2 + 10.4 = 15.6.
    auto mixedSizes = NSMutableAttributedString::withString("a", {.font = f10()});
    mixedSizes->append("b", {.font = UIFont::systemFontOfSize(20)});

    struct Case {
        const char* name;
        Ref<NSAttributedString> text;
        CGFloat width;
        CGSize expected;
    };
    // Line spacing counts between lines only: 12 + 4 + 12 = 28. Kern is added after the last
    // character as well: 15.6 + 3 = 18.6, reported as 19. Shifted text makes the line grow without
    // giving up its normal extent: raised by 3 it needs 13 above and still 2 below, lowered by 3
    // it needs 10 above and 5 below, so both rows give 15.
    const std::vector<Case> cases = {
        {"line spacing between lines", NSAttributedString::withString("Hello world", {.font = f10(), .paragraphStyle = spaced}),
         30, {25, 28}},
        {"paragraph spacing", NSAttributedString::withString("a\nb", {.font = f10(), .paragraphStyle = paragraphs}), 0,
         {6, 30}},
        {"first line indent", NSAttributedString::withString("abc", {.font = f10(), .paragraphStyle = indented}), 0,
         {26, 12}},
        {"kern after each character", NSAttributedString::withString("abc", {.font = f10(), .kern = 1.0}), 0, {19, 12}},
        {"attachment on the baseline", withAttachment(attachment), 0, {31, 22}},  // ascent 20 + descent 2
        {"lowered attachment", withAttachment(lowered), 0, {31, 20}},             // ascent 16 → 10.. 16 + 4
        {"mixed font sizes", mixedSizes, 0, {16, 24}},
        {"raised text", NSAttributedString::withString("a", {.font = f10(), .baselineOffset = 3.0}), 0, {6, 15}},
        {"lowered text", NSAttributedString::withString("a", {.font = f10(), .baselineOffset = -3.0}), 0, {6, 15}},
        {"default font is 12 pt", NSAttributedString::withString("abc"), 0, {19, 14}},  // 18.72
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextMetrics::sizeOfText(*c.text, c.width), c.expected) << c.name;
    }
    // An attachment is one U+FFFC character.
    EXPECT_EQ(withAttachment(attachment)->length(), 3u);
}

TEST(TextMetricsTest, BoundingRectWithSize) {
    auto text = NSAttributedString::withString("Hello world", {.font = f10()});
    EXPECT_EQ(TextMetrics::boundingRectWithSize(*text, {30, 1000}, NSStringDrawingUsesLineFragmentOrigin),
              (CGRect{0, 0, 25, 24}));
    // Without the line fragment option the text is measured as one line and the width of 30
    // doesn't wrap it: 50.1, reported as 51.
    EXPECT_EQ(TextMetrics::boundingRectWithSize(*text, {30, 1000}, 0), (CGRect{0, 0, 51, 12}));
    EXPECT_EQ(TextMetrics::boundingRectWithSize("Hello world", f10(), {30, 1000}, NSStringDrawingUsesLineFragmentOrigin),
              (CGRect{0, 0, 25, 24}));
}

// Line widths leave trailing spaces out, but a run width has to keep them, or text placed after
// the run would start too early. The plain word is 10.4 wide and one space adds 2.8.
TEST(TextMetricsTest, RunWidthKeepsTheTrailingSpacesThatFollowingTextStartsAfter) {
    const CGFloat space = TextMetrics::advanceOf(U' ', 10, false);
    const CGFloat word = TextMetrics::runWidth(*NSAttributedString::withString("ab", {.font = f10()}));
    EXPECT_GT(word, 0);
    struct Case {
        const char* name;
        Ref<NSAttributedString> piece;
        CGFloat expected;
    };
    // Only the two spaces carry kern, so each adds 2.8 + 1 and the run comes to 10.4 + 7.6 = 18;
    // the letters stay as they were.
    auto kerned = NSMutableAttributedString::withString("ab", {.font = f10()});
    kerned->appendAttributedString(*NSAttributedString::withString("  ", {.font = f10(), .kern = 1.0}));
    const Case cases[] = {
        {"no trailing space", NSAttributedString::withString("ab", {.font = f10()}), word},
        {"one trailing space", NSAttributedString::withString("ab ", {.font = f10()}), word + space},
        {"a line break is not a space", NSAttributedString::withString("ab \n", {.font = f10()}), word + space},
        {"spaces of a kerned run", kerned, word + 2 * (space + 1)},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextMetrics::runWidth(*c.piece), c.expected) << c.name;
}

TEST(TextMetricsTest, LongParagraphsKeepTheirStylesOnEveryLine) {
    // Runs without break points, many lines each: every line takes the indents and
    // spacings of its own paragraph.
    auto first = New<NSMutableParagraphStyle>();
    first->setLineSpacing(4);
    first->setHeadIndent(5);
    auto second = New<NSMutableParagraphStyle>();
    second->setFirstLineHeadIndent(10);
    second->setParagraphSpacingBefore(6);
    const std::size_t runLength = 3000;
    // The line break takes unit 3000, so the second paragraph starts at 3001 and ends at 6001. The
    // conditions in the loop rest on these positions.
    auto text = NSMutableAttributedString::withString(std::string(runLength, 'a') + "\n",
                                                      {.font = f10(), .paragraphStyle = first});
    text->append(std::string(runLength, 'b'), {.font = f10(), .paragraphStyle = second});

    const TextLayout layout = TextMetrics::layout(*text, 100, 0, NSLineBreakMode::ByWordWrapping);
    // Indents decide how many letters fit: 19 on the first line and 18 on later ones in the first
    // paragraph, then 17 and 19 in the second. That comes to about 325 lines.
    ASSERT_GT(layout.lines.size(), 300u);
    std::size_t shown[2] = {0, 0};
    for (std::size_t n = 0; n < layout.lines.size(); ++n) {
        const TextLine& line = layout.lines[n];
        const bool inSecond = line.range.location > runLength;
        const bool opensParagraph = line.range.location == 0 || line.range.location == runLength + 1;
        // The first paragraph indents every line but its first by 5; the second indents only its
        // first, by 10.
        const CGFloat indent = inSecond ? (opensParagraph ? 10 : 0) : (opensParagraph ? 0 : 5);
        SCOPED_TRACE("line " + std::to_string(n));
        EXPECT_EQ(line.x, indent);
        EXPECT_LE(line.width, 100 - indent + 1e-9);
        const std::size_t end = line.range.location + line.range.length;
        // The last line of each paragraph holds whatever is left over and may be short. On any
        // other line a gap of 5.2 or more would mean that another letter had fitted.
        if (end != runLength && end != 2 * runLength + 1) {
            EXPECT_GT(line.width, 100 - indent - 5.2 - 1e-9) << "a run without break points fills its lines";
        }
        shown[inSecond ? 1 : 0] += line.range.length;
        // The first line has no line above to measure from; its length is already counted, so
        // skipping here doesn't upset the totals.
        if (n == 0) continue;
        const CGFloat gap = line.y - layout.lines[n - 1].y;
        // The opening line of the second paragraph lies 22 below the one before: 12 for the line
        // height, 4 for the first paragraph's line spacing, which still applies after its last
        // line, and 6 for the second's spacing before.
        EXPECT_DOUBLE_EQ(gap, inSecond ? (opensParagraph ? 12 + 4 + 6 : 12) : 12 + 4);
    }
    // The totals match the letters alone, so no letter is lost or laid out twice and the line
    // break belongs to no line's range.
    EXPECT_EQ(shown[0], runLength);
    EXPECT_EQ(shown[1], runLength);
}
