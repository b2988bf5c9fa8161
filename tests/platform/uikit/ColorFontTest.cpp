/*
 * Checks colours and fonts as plain values: components are clamped and compared, and names, sizes
 * and weights are read back. Colours can be equal in value yet be different objects, and the tests
 * keep these two ideas apart. Pattern colours stand aside, as they hold an image and no
 * components.
 */
#include <gtest/gtest.h>

#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

TEST(ColorFontTest, ColorsClampCompareAndConvert) {
    auto c = UIColor::colorWithRed(1.5, -0.2, 0.5, 0.25);
    CGFloat r, g, b, a;
    ASSERT_TRUE(c->getRed(&r, &g, &b, &a));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0.5);
    EXPECT_EQ(a, 0.25);
    // Equality covers alpha too: the same alpha compares equal, while alpha 1 does not.
    EXPECT_TRUE(c->colorWithAlphaComponent(0.25)->isEqual(*c));
    EXPECT_FALSE(c->colorWithAlphaComponent(1)->isEqual(*c));
    EXPECT_TRUE(UIColor::colorWithWhite(0.5, 1)->isEqual(*UIColor::grayColor()));
    EXPECT_TRUE(colorsEqual(nullptr, nullptr));
    EXPECT_FALSE(colorsEqual(UIColor::clearColor(), nullptr));
    // Named colours are shared objects.
    EXPECT_EQ(UIColor::whiteColor(), UIColor::whiteColor());
    EXPECT_NE(UIColor::whiteColor(), UIColor::colorWithWhite(1, 1));
    CGFloat w;
    ASSERT_TRUE(UIColor::lightGrayColor()->getWhite(&w, &a));
    EXPECT_NEAR(w, 2.0 / 3.0, 1e-9);
}

TEST(ColorFontTest, PatternColoursKeepTheImage) {
    auto image = UIImage::imageWithPixels(1, 1, {1, 2, 3, 4});
    auto pattern = UIColor::colorWithPatternImage(image);
    EXPECT_EQ(pattern->patternImage(), image);
    CGFloat r = 9;
    // A pattern has no red to give, so the call reports false. Null is accepted for outputs the
    // caller does not want.
    EXPECT_FALSE(pattern->getRed(&r, nullptr, nullptr, nullptr));
    EXPECT_FALSE(pattern->isEqual(*UIColor::clearColor()));
}

TEST(ColorFontTest, FontsKeepNamesAndWeights) {
    auto system = UIFont::systemFontOfSize(14);
    EXPECT_TRUE(system->isSystemFont());
    EXPECT_EQ(system->pointSize(), 14);
    EXPECT_FALSE(system->isBold());
    EXPECT_EQ(system->lineHeight(), 17);
    EXPECT_TRUE(UIFont::boldSystemFontOfSize(14)->isBold());
    auto named = UIFont::fontWithName("PingFangSC-Medium", 13);
    EXPECT_EQ(named->fontName(), "PingFangSC-Medium");
    // The family is the part of the name before the hyphen, and the weight comes from the part
    // after it.
    EXPECT_EQ(named->familyName(), "PingFangSC");
    EXPECT_EQ(named->weight(), UIFontWeight::Medium);
    EXPECT_TRUE(UIFont::fontWithName("Helvetica-Bold", 13)->isBold());
    EXPECT_FALSE(UIFont::fontWithName("Helvetica", 13)->isBold());
    // A size of 0 falls back to 12 points.
    EXPECT_EQ(UIFont::fontWithName("Helvetica", 0)->pointSize(), 12);
    EXPECT_EQ(named->fontWithSize(20)->fontName(), "PingFangSC-Medium");
    EXPECT_TRUE(UIFont::systemFontOfSize(10)->isEqual(*UIFont::systemFontOfSize(10)));
}
