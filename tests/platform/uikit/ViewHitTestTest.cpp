/*
 * Checks which view a point given in the root's coordinates lands on. hitTest asks a view whether
 * the point is inside it, then tries its subviews from the last to the first, and falls back to
 * the view itself. A view that is hidden, nearly transparent, closed to interaction or missed by
 * the point takes its whole subtree out of the search.
 */
#include <gtest/gtest.h>

#include "uikit/UIView.h"

namespace {

// A view that answers points up to 20 points outside its bounds.
class GenerousView : public UIView {
public:
    using UIView::UIView;
    // A negative inset widens the bounds by 20 on each side.
    bool pointInside(CGPoint p, UIEvent*) const override { return bounds().inset(-20, -20).contains(p); }
};

// Built anew for each table row, because the setup steps change the views. In root coordinates
// aChild covers {20, 20, 20, 20}.
struct HitTestTree {
    Ref<UIView> root = New<UIView>(CGRect{0, 0, 320, 480});
    Ref<UIView> a = New<UIView>(CGRect{10, 10, 100, 100});
    Ref<UIView> b = New<UIView>(CGRect{60, 60, 100, 100});  // overlaps a, on top
    Ref<UIView> aChild = New<UIView>(CGRect{10, 10, 20, 20});
    HitTestTree() {
        root->addSubview(a);
        root->addSubview(b);
        a->addSubview(aChild);
    }
};

}  // namespace

TEST(ViewHitTestTest, Table) {
    struct Case {
        const char* name;
        std::function<void(HitTestTree&)> setup;
        CGPoint point;
        // A function and not a pointer, since the expected view does not exist until the row's
        // tree is built.
        std::function<UIView*(HitTestTree&)> expected;
    };
    // a at {100, 100, 100, 100} scaled 2x about its centre covers {50, 50, 200, 200}.
    auto scaleA = [](HitTestTree& t) {
        // b covers {60, 60, 100, 100} and lies on top, so it would take the points (60, 60) and
        // (75, 75) meant for a and its child.
        t.b->removeFromSuperview();
        // Set while a still has no transform, so the rectangle fixes its size and centre directly.
        t.a->setFrame({100, 100, 100, 100});
        t.a->setTransform(CGAffineTransform::makeScale(2, 2));
    };
    // In the scrolled row (25, 15) is (15, 5) from a's corner, and the bounds origin makes it (15,
    // 15), inside aChild. In the scaled rows (75, 75) is 75 before the centre at 150; halved and
    // taken from a's own centre at 50 this gives 12.5, inside aChild's 10 to 30, while (45, 45)
    // gives -2.5 and misses a.
    const std::vector<Case> cases = {
        {"deepest view", [](HitTestTree&) {}, {25, 25}, [](HitTestTree& t) { return t.aChild.get(); }},
        {"parent outside child", [](HitTestTree&) {}, {50, 15}, [](HitTestTree& t) { return t.a.get(); }},
        {"overlap: last subview wins", [](HitTestTree&) {}, {80, 80}, [](HitTestTree& t) { return t.b.get(); }},
        {"empty area: root", [](HitTestTree&) {}, {300, 400}, [](HitTestTree& t) { return t.root.get(); }},
        {"outside root", [](HitTestTree&) {}, {400, 10}, [](HitTestTree&) { return (UIView*)nullptr; }},
        {"hidden top view", [](HitTestTree& t) { t.b->setHidden(true); }, {80, 80}, [](HitTestTree& t) { return t.a.get(); }},
        {"alpha below 0.01", [](HitTestTree& t) { t.b->setAlpha(0.009); }, {80, 80}, [](HitTestTree& t) { return t.a.get(); }},
        {"alpha 0.01 still hit", [](HitTestTree& t) { t.b->setAlpha(0.01); }, {80, 80}, [](HitTestTree& t) { return t.b.get(); }},
        {"interaction off", [](HitTestTree& t) { t.b->setUserInteractionEnabled(false); }, {80, 80},
         [](HitTestTree& t) { return t.a.get(); }},
        {"interaction off hides subtree", [](HitTestTree& t) { t.a->setUserInteractionEnabled(false); }, {25, 25},
         [](HitTestTree& t) { return t.root.get(); }},
        {"child outside parent bounds is not hit",
         [](HitTestTree& t) { t.aChild->setFrame({150, 150, 20, 20}); }, {165, 165},
         [](HitTestTree& t) { return t.root.get(); }},
        {"scrolled parent (bounds origin)", [](HitTestTree& t) { t.a->setBounds({0, 10, 100, 100}); }, {25, 15},
         [](HitTestTree& t) { return t.aChild.get(); }},
        {"scaled view is hit in its transformed frame", scaleA, {60, 60}, [](HitTestTree& t) { return t.a.get(); }},
        {"scaled child grows with the parent", scaleA, {75, 75}, [](HitTestTree& t) { return t.aChild.get(); }},
        {"outside the scaled frame", scaleA, {45, 45}, [](HitTestTree& t) { return t.root.get(); }},
    };
    for (const auto& c : cases) {
        HitTestTree t;
        c.setup(t);
        EXPECT_EQ(t.root->hitTest(c.point, nullptr).get(), c.expected(t)) << c.name;
    }
}

TEST(ViewHitTestTest, PointInsideOverrideExtendsTheArea) {
    auto root = New<UIView>(CGRect{0, 0, 200, 200});
    auto button = New<GenerousView>(CGRect{50, 50, 20, 20});
    root->addSubview(button);
    // The button answers from 30 to 90 on both axes, so 45 hits it although its frame starts at
    // 50, while 20 falls through to root.
    EXPECT_EQ(root->hitTest({45, 45}, nullptr), button);
    EXPECT_EQ(root->hitTest({20, 20}, nullptr), root);
}
