// Text-style fonts and chained label set-up.
#include <gtest/gtest.h>

#include "6_util/OVFontUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

// The size asked for is used as it stands for each style, and the headline is the only bold one of
// the six.
TEST(FontUtilTest, TextStylesAtTheGivenSize) {
    struct Case {
        Ref<UIFont> font;
        bool bold;
    };
    for (const auto& [font, bold] :
         {Case{OVFontUtil::headLineFontOfSize(17), true}, Case{OVFontUtil::bodyFontOfSize(17), false},
          Case{OVFontUtil::subheadlineFontOfSize(17), false}, Case{OVFontUtil::footnoteFontOfSize(17), false},
          Case{OVFontUtil::caption1FontOfSize(17), false}, Case{OVFontUtil::caption2FontOfSize(17), false}}) {
        ASSERT_TRUE(font);
        EXPECT_EQ(font->pointSize(), 17);
        EXPECT_TRUE(font->isSystemFont());
        EXPECT_EQ(font->isBold(), bold);
    }
    // A style name that is not known still gives a font of the size asked for, so callers get no
    // null here.
    EXPECT_EQ(OVFontUtil::fontWithDescriptor("unknown style", 9)->pointSize(), 9);
}

TEST(ChainSettersTest, ChainedCallsAllTakeEffect) {
    auto label = New<UILabel>();
    using namespace UILabel_ChainSetters;
    // Each setter returns the label it was given, so the calls nest and run from the inside out:
    // font size, title colour, alignment, line count, background. The line count arrives as a
    // fraction and is cut, 2.9 to 2.
    auto result =
        backColor(numberLines(textAlign(titleColor(fontSize(label, 15), "ff0000"), NSTextAlignment::Center), 2.9),
                  "0x0000ff");
    EXPECT_EQ(result, label);
    EXPECT_EQ(label->font()->pointSize(), 15);
    EXPECT_TRUE(colorsEqual(label->textColor(), UIColor::colorWithRed(1, 0, 0, 1)));
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::Center);
    EXPECT_EQ(label->numberOfLines(), 2);
    EXPECT_TRUE(colorsEqual(label->backgroundColor(), UIColor::colorWithRed(0, 0, 1, 1)));
    // Text that does not parse replaces the red set above with grey; the old colour is not kept.
    titleColor(label, "bad");
    EXPECT_EQ(label->textColor(), UIColor::grayColor());
    // A null label passes through as null, so a chain that starts from nothing ends in nothing.
    EXPECT_FALSE(fontSize(nullptr, 12));
}

}  // namespace
