/*
 * Pins down how a text label measures its content and fits it into a given space. The expected
 * sizes depend on the font's exact character widths; fractional widths are rounded up to whole
 * points, so 50.1 becomes 51. Measuring without a width limit comes first, then wrapping, mixed
 * fonts, truncation and shrinking the font. Each test builds its own labels, so none depends on
 * another having run.
 */
#include <gtest/gtest.h>

#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

TEST(LabelTest, Defaults) {
    auto label = New<UILabel>();
    EXPECT_EQ(label->font()->pointSize(), 17);
    EXPECT_TRUE(colorsEqual(label->textColor(), UIColor::blackColor()));
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->lineBreakMode(), NSLineBreakMode::ByTruncatingTail);
    EXPECT_FALSE(label->isUserInteractionEnabled());
    // Without text there is no attributed string at all, and the natural size is zero in both
    // directions, not one empty line high.
    EXPECT_EQ(label->attributedText(), nullptr);
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{0, 0}));
    label->setText("Hello");
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{39, 20}));  // 2.25 em × 17 = 38.25
}

TEST(LabelTest, IntrinsicAndFittingSizes) {
    struct Case {
        const char* name;
        int lines;
        CGFloat preferred;
        CGFloat boundsWidth;
        CGSize intrinsic;
    };
    // A single line ignores both widths. With wrapping allowed, a preferred width above 0 is used,
    // else the bounds width, and with both at 0 the text is not wrapped. At 30 points "Hello" and
    // "world" take a line each, and the wider one gives 25 by 2 × 12 = 24.
    const std::vector<Case> cases = {
        {"single line ignores widths", 1, 30, 30, {51, 12}},
        {"multi-line wraps at the preferred width", 0, 30, 0, {25, 24}},
        {"multi-line wraps at the bounds width", 0, 0, 30, {25, 24}},
        {"multi-line without a width stays on one line", 0, 0, 0, {51, 12}},
        {"line limit", 2, 20, 0, {18, 24}},  // "Hell" | "o…" (the word breaks by character)
    };
    for (const auto& c : cases) {
        // The height of 50 should have no influence: the expected heights come from the lines
        // alone.
        auto label = New<UILabel>(CGRect{0, 0, c.boundsWidth, 50});
        label->setFont(UIFont::systemFontOfSize(10));
        label->setText("Hello world");
        label->setNumberOfLines(c.lines);
        label->setPreferredMaxLayoutWidth(c.preferred);
        EXPECT_EQ(label->intrinsicContentSize(), c.intrinsic) << c.name;
    }
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText("Hello world");
    label->setNumberOfLines(0);
    EXPECT_EQ(label->sizeThatFits({30, 1000}), (CGSize{25, 24}));
    // A width of 0 means no limit here, just as for the natural size.
    EXPECT_EQ(label->sizeThatFits({0, 0}), (CGSize{51, 12}));
    // The label's own width is still 0, so it is fitted as one unwrapped line.
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (CGSize{51, 12}));
}

TEST(LabelTest, AttributedTextTakesTheLabelFontWhereUnset) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(10));
    auto text = NSMutableAttributedString::withString("ab");
    // This run alone carries a font; "ab" has none and is measured with the label's.
    text->append("cd", {.font = UIFont::systemFontOfSize(20)});
    label->setAttributedText(text);
    EXPECT_EQ(label->text(), "abcd");
    // "ab" at 10 pt (10.4) + "cd" at 20 pt (20.8); the 20 pt line height.
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{32, 24}));
    // Plain text replaces the styled string as a whole, so the 20-point run no longer counts. The
    // attributed form stays readable and reports the label's font.
    label->setText("ab");
    EXPECT_EQ(label->attributedText()->string(), "ab");
    EXPECT_EQ(label->attributedText()->attributesAtIndex(0).font->pointSize(), 10);
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{11, 12}));
}

TEST(LabelTest, TextLayoutTruncatesInTheBounds) {
    auto label = New<UILabel>(CGRect{0, 0, 30, 12});
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText("Hello world");
    auto layout = label->textLayout();
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.lines[0].truncated());
    // The text rect is centred vertically.
    label->setFrame({0, 0, 30, 40});
    EXPECT_EQ(label->textRectForBounds(label->bounds(), 1), (CGRect{0, 14, 26, 12}));
}

TEST(LabelTest, AdjustsFontSizeDownToTheMinimumScale) {
    auto label = New<UILabel>(CGRect{0, 0, 30, 20});
    label->setFont(UIFont::systemFontOfSize(10));
    label->setText("Hello world");  // 50.1 wide
    EXPECT_EQ(label->effectiveFont()->pointSize(), 10);
    label->setAdjustsFontSizeToFitWidth(true);
    EXPECT_EQ(label->effectiveFont()->pointSize(), 5.5);  // 10 × 30 / 50.1, down to a half point
    // The smallest size allowed is now 10 × 0.8 = 8, which wins over the 5.5 that would fit.
    label->setMinimumScaleFactor(0.8);
    EXPECT_EQ(label->effectiveFont()->pointSize(), 8);
    // The size is worked out afresh from the label's own font, so shorter text gets the full 10
    // points back.
    label->setText("Hi");
    EXPECT_EQ(label->effectiveFont()->pointSize(), 10);  // fits
}
