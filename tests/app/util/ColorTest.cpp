// Colours from hex texts, hex texts of colours, the fixed colours and the
// gradient pattern colour.
#include <gtest/gtest.h>

#include <cmath>

#include "6_util/UIColor+Gradient.h"
#include "6_util/UIColor+HexString.h"
#include "UtilTestSupport.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

namespace {

using namespace UIColor_HexString;

// One row of the parse table. Rows that do not parse leave out r, g and b; aggregate
// initialisation makes them 0, and the test returns before it compares them.
struct HexCase {
    const char* text;
    bool parses;
    int r, g, b;
};

class HexColorTest : public ::testing::TestWithParam<HexCase> {};

// A failed parse must still hand back a colour, so the pointer is asserted first, for both kinds
// of row.
TEST_P(HexColorTest, ParsesSixDigitsOrAnswersGrey) {
    const HexCase& c = GetParam();
    auto color = colorWithHexString(c.text);
    ASSERT_TRUE(color);
    if (!c.parses) {
        EXPECT_EQ(color, UIColor::grayColor()) << c.text;
        return;
    }
    // The table holds channels from 0 to 255 and the colour holds 0 to 1, so 0x33 = 51 is expected
    // as 51 / 255 = 0.2.
    EXPECT_NEAR(color->red(), c.r / 255.0, 1e-9) << c.text;
    EXPECT_NEAR(color->green(), c.g / 255.0, 1e-9) << c.text;
    EXPECT_NEAR(color->blue(), c.b / 255.0, 1e-9) << c.text;
    EXPECT_EQ(color->alpha(), 1.0);
}

// The accepted rows cover both letter cases, blanks around the text and a 0x or 0X prefix. The
// refused ones have no six digits left once the prefix is gone: "0x12345" leaves five and
// "0x1234567" leaves seven. "#" is not taken as a prefix, so "#FF0000" counts as seven characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexColorTest,
    ::testing::Values(HexCase{"FF0000", true, 255, 0, 0}, HexCase{"ff0000", true, 255, 0, 0},
                      HexCase{"333333", true, 0x33, 0x33, 0x33}, HexCase{"  0x333333\n", true, 0x33, 0x33, 0x33},
                      HexCase{"0X12AB34", true, 0x12, 0xAB, 0x34}, HexCase{"\t55a8f3 ", true, 0x55, 0xA8, 0xF3},
                      // A pair reads the hex digits it starts with.
                      HexCase{"1G2233", true, 1, 0x22, 0x33}, HexCase{"G12233", true, 0, 0x22, 0x33},
                      HexCase{"#FF0000", false}, HexCase{"333", false}, HexCase{"1234567", false},
                      HexCase{"", false}, HexCase{"0x12345", false}, HexCase{"0x1234567", false}));

// Alpha beyond either end is pulled to the nearest limit, 1.5 to 1 and -1 to 0, and does not make
// the call fail.
TEST(HexColorAlphaTest, AlphaIsClampedIntoZeroToOne) {
    EXPECT_EQ(colorWithHexString("FF0000", 1.5f)->alpha(), 1.0);
    EXPECT_EQ(colorWithHexString("FF0000", -1.0f)->alpha(), 0.0);
    EXPECT_NEAR(colorWithHexString("FF0000", 0.25f)->alpha(), 0.25, 1e-6);
    // Text that does not parse is grey whatever the alpha.
    EXPECT_EQ(colorWithHexString("xyz", 0.5f), UIColor::grayColor());
}

TEST(HexValuesTest, SixLowerCaseDigitsTruncatedPerChannel) {
    // 0.5 * 255 = 127.5 is cut to 127, which is 7f; rounding would give 80.
    EXPECT_EQ(hexValuesFromUIColor(UIColor::colorWithRed(0.5, 1.0, 0.0, 1)), "7fff00");
    // A round trip must not lose a step: each digit pair is divided by 255 on the way in and cut
    // to a whole number on the way out, so a product just under 0x12 would come back as 11.
    EXPECT_EQ(hexValuesFromUIColor(colorWithHexString("12ab34")), "12ab34");
    EXPECT_EQ(hexValuesFromUIColor(UIColor::whiteColor()), "ffffff");
    EXPECT_EQ(hexValuesFromUIColor(UIColor::blackColor()), "000000");
    // No colour gives an empty optional, which differs from the text "000000" for black.
    EXPECT_EQ(hexValuesFromUIColor(nullptr), std::nullopt);
}

TEST(CustomColorsTest, FixedColoursAndChannelConstructor) {
    struct Named {
        Ref<UIColor> color;
        const char* hex;
    };
    // The hex text leaves out alpha, so opacity needs its own check in the loop.
    for (const auto& [color, hex] : {Named{customGrayColor(), "545454"}, Named{customRedColor(), "e74c3c"},
                                     Named{customYellowColor(), "f1c40f"}, Named{customGreenColor(), "2ecc71"},
                                     Named{customBlueColor(), "3498db"}}) {
        EXPECT_EQ(hexValuesFromUIColor(color), hex);
        EXPECT_EQ(color->alpha(), 1.0);
    }
    // This constructor takes channels from 0 to 255, while the one on UIColor takes 0 to 1, so 255
    // here has to equal 1 there.
    EXPECT_TRUE(colorsEqual(colorWithRed(255, 0, 0), UIColor::colorWithRed(1, 0, 0, 1)));
}

TEST(GradientColorTest, PatternOfOnePointColumnFromTopToBottomColour) {
    // The scale must be set before the gradient is made, because the pattern is drawn at screen
    // scale: 1 × 50 points become 2 × 100 pixels. That makes (1, 99) the last pixel.
    UIScreen::mainScreen()->setScale(2);
    auto color = UIColor_Gradient::gradientFromColor(colorWithHexString("FF0000"), colorWithHexString("0000FF"), 50);
    ASSERT_TRUE(color);
    auto image = color->patternImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 1);
    EXPECT_EQ(image->size().height, 50);
    EXPECT_EQ(image->scale(), 2);
    // A pixel is packed with red in the highest byte, then green, blue and alpha. Shifting by 24
    // gives red, shifting by 8 and masking gives blue, and the bare mask gives alpha.
    const std::uint32_t top = image->pixelAt(0, 0), bottom = image->pixelAt(1, 99), middle = image->pixelAt(0, 50);
    EXPECT_GT(top >> 24, 0xF0u);           // nearly pure red at the top
    EXPECT_LT((top >> 8) & 0xFF, 0x10u);
    EXPECT_GT((bottom >> 8) & 0xFF, 0xF0u);  // nearly pure blue at the bottom
    EXPECT_LT(bottom >> 24, 0x10u);
    // Row 50 of 100 lies just past the middle, so red and blue are both near half of 255; the
    // margin of 8 leaves room for how the gradient is sampled.
    EXPECT_NEAR(static_cast<int>(middle >> 24), 127, 8);
    EXPECT_NEAR(static_cast<int>((middle >> 8) & 0xFF), 127, 8);
    EXPECT_EQ(middle & 0xFF, 0xFFu);
}

TEST(GradientColorTest, MissingColourOrEmptyHeightGivesNoColour) {
    EXPECT_FALSE(UIColor_Gradient::gradientFromColor(nullptr, UIColor::redColor(), 10));
    EXPECT_FALSE(UIColor_Gradient::gradientFromColor(UIColor::redColor(), UIColor::blueColor(), 0));
}

}  // namespace
