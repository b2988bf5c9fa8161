/*
 * Checks how a child's frame follows its superview's size under the autoresizing masks. The tests
 * give a parent and child known frames, set the mask, add the child, resize the parent through
 * setFrame or setBounds, and compare the child's new frame. The mask has to be in place before the
 * resize, since the adjustment happens during that call. The two axes are worked out
 * independently, and a resized child passes the change on to its own subviews.
 */
#include <gtest/gtest.h>

#include "uikit/UIView.h"

namespace {
// One-letter names keep the mask table below readable; an unnamed part of an axis is rigid.
constexpr UIViewAutoresizing L = UIViewAutoresizingFlexibleLeftMargin;
constexpr UIViewAutoresizing W = UIViewAutoresizingFlexibleWidth;
constexpr UIViewAutoresizing R = UIViewAutoresizingFlexibleRightMargin;
constexpr UIViewAutoresizing T = UIViewAutoresizingFlexibleTopMargin;
constexpr UIViewAutoresizing H = UIViewAutoresizingFlexibleHeight;
constexpr UIViewAutoresizing B = UIViewAutoresizingFlexibleBottomMargin;
}  // namespace

// Superview 100 × 100 → 200 × 300 (and back); child at {10, 20, 30, 40}:
// x margins 10 | 30 | 60, y margins 20 | 40 | 40. The change is shared by
// the flexible parts in proportion to their sizes.
TEST(ViewAutoresizingTest, EachMaskWhenTheSuperviewGrows) {
    struct Case {
        UIViewAutoresizing mask;
        CGRect expected;
    };
    // The parent gains 100 across and 200 down. For L | R the flexible parts are 10 and 60, so the
    // left margin gets 100 * 10 / 70 and the width stays 30. For L | W | R the whole 10 + 30 + 60
    // is flexible and everything doubles. An axis with no flexible part leaves the child where it
    // is, the same result as a flexible right or bottom margin.
    const std::vector<Case> cases = {
        {UIViewAutoresizingNone, {10, 20, 30, 40}},
        {L, {110, 20, 30, 40}},
        {W, {10, 20, 130, 40}},
        {R, {10, 20, 30, 40}},
        {L | R, {10 + 100 * 10.0 / 70, 20, 30, 40}},
        {L | W, {10 + 100 * 10.0 / 40, 20, 30 + 100 * 30.0 / 40, 40}},
        {W | R, {10, 20, 30 + 100 * 30.0 / 90, 40}},
        {L | W | R, {20, 20, 60, 40}},
        {T, {10, 220, 30, 40}},
        {H, {10, 20, 30, 240}},
        {B, {10, 20, 30, 40}},
        {T | B, {10, 20 + 200 * 20.0 / 60, 30, 40}},
        {H | B, {10, 20, 30, 40 + 200 * 40.0 / 80}},
        {T | H | B, {10, 20 + 200 * 20.0 / 100, 30, 40 + 200 * 40.0 / 100}},
        {W | H, {10, 20, 130, 240}},
        {L | T, {110, 220, 30, 40}},
    };
    for (const auto& c : cases) {
        auto parent = New<UIView>(CGRect{0, 0, 100, 100});
        auto child = New<UIView>(CGRect{10, 20, 30, 40});
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame({0, 0, 200, 300});
        CGRect f = child->frame();
        // Compared with a tolerance because shares such as 10 / 70 have no exact double value.
        EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-9) << "mask " << c.mask;
        EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-9) << "mask " << c.mask;
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-9) << "mask " << c.mask;
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-9) << "mask " << c.mask;
        // Shrinking back restores the frame (the shares are proportional).
        parent->setBounds({0, 0, 100, 100});
        // For L | W the grown axis is 35 | 105 | 60. Taking 100 away from the flexible 140 gives
        // 35 - 25 = 10 and 105 - 75 = 30, the starting values.
        f = child->frame();
        EXPECT_NEAR(f.origin.x, 10, 1e-9) << "mask " << c.mask;
        EXPECT_NEAR(f.size.width, 30, 1e-9) << "mask " << c.mask;
        EXPECT_NEAR(f.origin.y, 20, 1e-9) << "mask " << c.mask;
        EXPECT_NEAR(f.size.height, 40, 1e-9) << "mask " << c.mask;
    }
}

TEST(ViewAutoresizingTest, ShrinkingBelowZeroClampsTheSize) {
    auto parent = New<UIView>(CGRect{0, 0, 100, 100});
    auto child = New<UIView>(CGRect{0, 0, 100, 100});
    child->setAutoresizingMask(W | H);
    parent->addSubview(child);
    parent->setFrame({0, 0, -50, 10});  // negative sizes are taken as their magnitude
    // The width loses 50 and the height loses 90, leaving 50 by 10.
    EXPECT_EQ(child->frame().size, (CGSize{50, 10}));
    parent->setBounds({0, 0, 0, 0});
    EXPECT_EQ(child->frame().size, (CGSize{0, 0}));
}

TEST(ViewAutoresizingTest, FlexibleMarginsWithZeroSizesShareEqually) {
    auto parent = New<UIView>(CGRect{0, 0, 100, 100});
    auto child = New<UIView>(CGRect{0, 0, 100, 100});  // no margins
    child->setAutoresizingMask(L | R | T | B);
    parent->addSubview(child);
    parent->setFrame({0, 0, 140, 160});
    // The flexible margins are both 0, so a proportional split would divide by zero. The extra 40
    // and 60 are halved instead, giving 20 and 30.
    EXPECT_EQ(child->frame(), (CGRect{20, 30, 100, 100}));
}

TEST(ViewAutoresizingTest, DisabledOrOnlyOriginChangeDoesNothing) {
    auto parent = New<UIView>(CGRect{0, 0, 100, 100});
    auto child = New<UIView>(CGRect{10, 10, 10, 10});
    child->setAutoresizingMask(W | H);
    parent->addSubview(child);
    parent->setFrame({50, 50, 100, 100});  // moved, same size
    EXPECT_EQ(child->frame(), (CGRect{10, 10, 10, 10}));
    // The switch sits on the parent and overrides the child's mask, so even tripling the parent's
    // size changes nothing.
    parent->setAutoresizesSubviews(false);
    parent->setFrame({0, 0, 300, 300});
    EXPECT_EQ(child->frame(), (CGRect{10, 10, 10, 10}));
}

TEST(ViewAutoresizingTest, NestedViewsResizeDownTheTree) {
    auto root = New<UIView>(CGRect{0, 0, 100, 100});
    auto mid = New<UIView>(CGRect{0, 0, 100, 100});
    auto leaf = New<UIView>(CGRect{0, 0, 50, 100});
    mid->setAutoresizingMask(W | H);
    leaf->setAutoresizingMask(W);
    root->addSubview(mid);
    mid->addSubview(leaf);
    // The width flows down two levels: root grows by 100, mid grows with it to 200, and that
    // resize in turn adjusts leaf.
    root->setBounds({0, 0, 200, 100});
    EXPECT_EQ(mid->frame().size.width, 200);
    // leaf: margins 0 | 50 | 50 with only the width flexible → all 100 to the width.
    EXPECT_EQ(leaf->frame().size.width, 150);
}
