/*
 * Checks conversion of points and rectangles between views that share a root, through nested
 * frames, a scrolled bounds origin and transforms. Going up, a point loses the view's bounds
 * origin, is transformed about the centre and gains the view's place in its superview; going down
 * reverses this. A null view stands for the top of the tree.
 */
#include <gtest/gtest.h>

#include "uikit/UIView.h"

namespace {
void expectPoint(CGPoint actual, CGPoint expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// Two branches under one root: window, scroll, cell, icon on one side and other on the other.
struct ConvertTree {
    Ref<UIView> window = New<UIView>(CGRect{0, 0, 320, 480});
    Ref<UIView> scroll = New<UIView>(CGRect{0, 100, 320, 200});
    Ref<UIView> cell = New<UIView>(CGRect{0, 300, 320, 44});
    Ref<UIView> icon = New<UIView>(CGRect{10, 7, 30, 30});
    Ref<UIView> other = New<UIView>(CGRect{200, 0, 100, 100});
    ConvertTree() {
        window->addSubview(scroll);
        scroll->addSubview(cell);
        cell->addSubview(icon);
        window->addSubview(other);
        // The size is unchanged, so this moves the content without resizing any subview.
        scroll->setBounds({0, 250, 320, 200});  // scrolled down by 250
    }
};
}  // namespace

TEST(ViewConvertTest, PointsAcrossTheTreeWithScrollOffset) {
    ConvertTree t;
    // icon (0,0) → cell (10,7) → scroll (10,307) → window (10, 307 - 250 + 100).
    expectPoint(t.icon->convertPoint({0, 0}, nullptr), {10, 157}, "to window");
    expectPoint(t.icon->convertPoint({0, 0}, t.window.get()), {10, 157}, "to root view");
    // (5, 5) is (15, 162) in the window; other starts at (200, 0), which leaves (-185, 162).
    expectPoint(t.icon->convertPoint({5, 5}, t.other.get()), {-185, 162}, "to a sibling branch");
    expectPoint(t.icon->convertPointFromView({-185, 162}, t.other.get()), {5, 5}, "from a sibling branch");
    expectPoint(t.icon->convertPointFromView({15, 162}, nullptr), {5, 5}, "from window");
    expectPoint(t.window->convertPoint({3, 4}, t.window.get()), {3, 4}, "to itself");
}

TEST(ViewConvertTest, TransformsScaleAndRotate) {
    ConvertTree t;
    t.other->setTransform(CGAffineTransform::makeScale(2, 2));  // about its centre (250, 50)
    expectPoint(t.other->convertPoint({50, 50}, nullptr), {250, 50}, "centre stays");
    // The corner lies 50 left of and above the centre; doubled to 100 that gives 250 - 100 and 50
    // - 100.
    expectPoint(t.other->convertPoint({0, 0}, nullptr), {150, -50}, "corner scaled");
    t.other->setTransform(CGAffineTransform::makeRotation(M_PI / 2));
    // Local (100, 50) is 50 right of the centre; rotated a quarter clockwise it is 50 below.
    expectPoint(t.other->convertPoint({100, 50}, nullptr), {250, 100}, "rotated");
    expectPoint(t.other->convertPointFromView({250, 100}, nullptr), {100, 50}, "rotated back");
    // A square turned by a quarter about its centre covers the same area, so the box is still 200
    // to 300 across.
    CGRect r = t.other->convertRect({0, 0, 100, 100}, nullptr);
    EXPECT_NEAR(r.origin.x, 200, 1e-9);
    EXPECT_NEAR(r.origin.y, 0, 1e-9);
    EXPECT_NEAR(r.size.width, 100, 1e-9);
}

TEST(ViewConvertTest, RectsRoundTrip) {
    ConvertTree t;
    // The scale is on the parent, so the icon's 30 points become 15 in the window, and the way
    // back must divide by the same factor.
    t.cell->setTransform(CGAffineTransform::makeScale(0.5, 0.5));
    CGRect inWindow = t.icon->convertRect(t.icon->bounds(), nullptr);
    CGRect back = t.icon->convertRectFromView(inWindow, nullptr);
    EXPECT_NEAR(back.origin.x, 0, 1e-9);
    EXPECT_NEAR(back.size.width, 30, 1e-9);
    EXPECT_NEAR(inWindow.size.width, 15, 1e-9);
}
