/*
 * Checks the plain value types for rectangles, insets and affine transforms, with no views
 * involved. Rectangles are half-open, and the order in which transforms are combined matters.
 */
#include <gtest/gtest.h>

#include "uikit/Geometry.h"

TEST(ViewGeometryTest, RectEdgesAndHelpers) {
    CGRect r{10, 20, 30, 40};
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.maxX(), 40);
    EXPECT_EQ(r.midX(), 25);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.maxY(), 60);
    EXPECT_EQ(r.midY(), 40);
    EXPECT_TRUE(r.contains(CGPoint{10, 20}));
    EXPECT_FALSE(r.contains(CGPoint{40, 20}));  // right edge is outside
    // r ends at (40, 60), so this one overlaps it by a single point, while the next merely touches
    // the right edge.
    EXPECT_TRUE(r.intersects(CGRect{39, 59, 5, 5}));
    EXPECT_FALSE(r.intersects(CGRect{40, 20, 5, 5}));
    EXPECT_EQ(r.offset(1, 2), (CGRect{11, 22, 30, 40}));
    // The inset is taken from both sides: 30 - 2 * 5 and 40 - 2 * 10 leave 20 by 20.
    EXPECT_EQ(r.inset(5, 10), (CGRect{15, 30, 20, 20}));
    EXPECT_TRUE((CGRect{0, 0, 0, 5}).isEmpty());
    EXPECT_EQ((CGRect{10, 10, -5, -5}).standardized(), (CGRect{5, 5, 5, 5}));
    EXPECT_EQ(r.intersection(CGRect{30, 50, 100, 100}), (CGRect{30, 50, 10, 10}));
    // The insets are top, left, bottom, right: x is 10 + 2, y is 20 + 1, width 30 - 2 - 4, height
    // 40 - 1 - 3.
    EXPECT_EQ(UIEdgeInsetsInsetRect(r, UIEdgeInsetsMake(1, 2, 3, 4)), (CGRect{12, 21, 24, 36}));
}

TEST(ViewGeometryTest, AffineTransforms) {
    auto t = CGAffineTransform::makeTranslation(10, 5);
    EXPECT_EQ(t.apply(CGPoint{1, 1}), (CGPoint{11, 6}));
    auto s = CGAffineTransform::makeScale(2, 3);
    // translate().scale(): the scale applies first, then the translation.
    auto ts = t.scale(2, 3);
    EXPECT_EQ(ts.apply(CGPoint{1, 1}), (CGPoint{12, 8}));
    // concat applies the receiver first: (1, 1) scales to (2, 3), then moves to (12, 8).
    EXPECT_EQ(s.concat(t).apply(CGPoint{1, 1}), (CGPoint{12, 8}));
    auto r = CGAffineTransform::makeRotation(M_PI / 2);
    CGPoint p = r.apply(CGPoint{1, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    auto back = ts.invert().apply(ts.apply(CGPoint{7, -3}));
    EXPECT_NEAR(back.x, 7, 1e-12);
    EXPECT_NEAR(back.y, -3, 1e-12);
    // A singular transform inverts to itself.
    auto singular = CGAffineTransform::makeScale(0, 1);
    EXPECT_EQ(singular.invert(), singular);
    // Gives the upright box around the turned rectangle, so a quarter turn swaps 10 by 20 into 20
    // by 10.
    CGRect box = r.apply(CGRect{0, 0, 10, 20});
    EXPECT_NEAR(box.size.width, 20, 1e-9);
    EXPECT_NEAR(box.size.height, 10, 1e-9);
}
