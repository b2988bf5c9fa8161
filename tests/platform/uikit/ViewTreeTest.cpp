/*
 * Checks how UIView keeps its tree: the order of subviews, moves between parents, the hooks fired
 * along the way, tag lookup, inherited tint, the responder chain and the geometry shared with the
 * layer. HookView writes the hooks it gets into a log owned by the test, and ViewTreeWindow plays
 * the window, so that attaching a branch below it sends the window hooks as well. The hook test
 * compares exact sequences and clears the log between steps, as each expected list covers one tree
 * operation.
 */
#include <gtest/gtest.h>

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace {

// Records the hooks it receives, in order, into a shared log.
class HookView : public UIView {
public:
    // The log is borrowed. Several views share one vector, so their entries interleave in true
    // call order, and the vector must outlive the hook calls.
    HookView(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void willMoveToSuperview(UIView* s) override { log_->push_back(name_ + ".willMoveToSuperview:" + (s ? "view" : "null")); }
    void didMoveToSuperview() override { log_->push_back(name_ + ".didMoveToSuperview"); }
    void willMoveToWindow(UIView* w) override { log_->push_back(name_ + ".willMoveToWindow:" + (w ? "window" : "null")); }
    void didMoveToWindow() override { log_->push_back(name_ + ".didMoveToWindow"); }
    void didAddSubview(UIView*) override { log_->push_back(name_ + ".didAddSubview"); }
    void willRemoveSubview(UIView*) override { log_->push_back(name_ + ".willRemoveSubview"); }
    void tintColorDidChange() override { log_->push_back(name_ + ".tintColorDidChange"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Answering true to isWindow is enough for the views below to report this view from window() and
// to get the window hooks.
class ViewTreeWindow : public UIView {
public:
    using UIView::UIView;
    bool isWindow() const override { return true; }
};

// Drops the owning references so that a subview list can be compared with a braced list of
// pointers. The pointers are good only while something else holds the views.
std::vector<UIView*> raw(const std::vector<Ref<UIView>>& views) {
    std::vector<UIView*> out;
    for (auto& v : views) out.push_back(v.get());
    return out;
}

}  // namespace

TEST(ViewTreeTest, SubviewOrderingOperations) {
    auto parent = New<UIView>();
    auto a = New<UIView>(), b = New<UIView>(), c = New<UIView>(), d = New<UIView>();
    parent->addSubview(a);
    parent->addSubview(b);
    // Index 0 is the start of the list, so a and b each shift up by one.
    parent->insertSubview(c, 0);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{c.get(), a.get(), b.get()}));
    parent->insertSubviewAbove(d, c);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{c.get(), d.get(), a.get(), b.get()}));
    // b gives up its old slot at index 3 and takes the one before c, so the list stays at four
    // entries with no duplicate.
    parent->insertSubviewBelow(b, c);  // moving an existing subview
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{b.get(), c.get(), d.get(), a.get()}));
    // The end of the list is the front and its start the back: b goes last, a goes first, and c
    // and d keep their order between them.
    parent->bringSubviewToFront(b);
    parent->sendSubviewToBack(a);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{a.get(), c.get(), d.get(), b.get()}));
    parent->exchangeSubviewAtIndex(0, 3);
    EXPECT_EQ(raw(parent->subviews()), (std::vector<UIView*>{b.get(), c.get(), d.get(), a.get()}));
    parent->exchangeSubviewAtIndex(0, 9);  // out of range: nothing
    // The layers follow the subviews' order.
    std::vector<CALayer*> layers;
    for (auto& l : parent->layer()->sublayers()) layers.push_back(l.get());
    EXPECT_EQ(layers, (std::vector<CALayer*>{b->layer().get(), c->layer().get(), d->layer().get(), a->layer().get()}));
    c->removeFromSuperview();
    EXPECT_EQ(parent->subviews().size(), 3u);
    EXPECT_EQ(c->superview(), nullptr);
    // The layer has to leave together with its view, or it would stay under the parent's layer.
    EXPECT_EQ(parent->layer()->sublayers().size(), 3u);
}

TEST(ViewTreeTest, AddingMovesBetweenParentsAndRefusesCycles) {
    auto p1 = New<UIView>(), p2 = New<UIView>(), child = New<UIView>();
    p1->addSubview(child);
    // No removal from p1 is needed: adding to a second parent takes the child out of the first, so
    // a view has one superview at a time.
    p2->addSubview(child);
    EXPECT_TRUE(p1->subviews().empty());
    EXPECT_EQ(child->superview(), p2);
    child->addSubview(p2);  // p2 is child's ancestor: ignored
    EXPECT_TRUE(child->subviews().empty());
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    // The refused calls leave the earlier link as it was: child sits under p2, not the other way
    // round.
    EXPECT_TRUE(child->isDescendantOfView(p2.get()));
    EXPECT_FALSE(p2->isDescendantOfView(child.get()));
}

TEST(ViewTreeTest, SuperviewIsWeak) {
    auto child = New<UIView>();
    {
        // This scope holds the strong reference to the parent, so the parent dies at the closing
        // brace while child lives on and its link upward turns null.
        auto parent = New<UIView>();
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
}

TEST(ViewTreeTest, MoveHooksRunInPlatformOrder) {
    std::vector<std::string> log;
    auto window = New<ViewTreeWindow>();
    auto parent = New<HookView>("parent", &log);
    auto child = New<HookView>("child", &log);
    // No window is above the parent yet, so only the superview hooks run. The tint hook comes
    // last, as the child may now inherit another colour.
    parent->addSubview(child);
    EXPECT_EQ(log, (std::vector<std::string>{"child.willMoveToSuperview:view", "child.didMoveToSuperview",
                                             "parent.didAddSubview", "child.tintColorDidChange"}));
    log.clear();
    // A whole branch is attached: both will hooks for the window run before either did hook,
    // parent before child, and the parent's didMoveToSuperview waits until the window hooks are
    // done. The child gets no superview hooks, as its own superview is unchanged.
    window->addSubview(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willMoveToSuperview:view", "parent.willMoveToWindow:window",
                                             "child.willMoveToWindow:window", "parent.didMoveToWindow",
                                             "child.didMoveToWindow", "parent.didMoveToSuperview",
                                             "parent.tintColorDidChange", "child.tintColorDidChange"}));
    EXPECT_EQ(child->window(), window);
    log.clear();
    // The old parent hears of it first. Then the window pair runs nested inside the superview
    // pair, as on attaching, with null for both new values.
    child->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willRemoveSubview", "child.willMoveToSuperview:null",
                                             "child.willMoveToWindow:null", "child.didMoveToWindow",
                                             "child.didMoveToSuperview", "child.tintColorDidChange"}));
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(parent->window(), window);
}

TEST(ViewTreeTest, ViewWithTagSearchesDepthFirstIncludingSelf) {
    auto root = New<UIView>();
    auto a = New<UIView>(), a1 = New<UIView>(), b = New<UIView>();
    root->setTag(1);
    a->setTag(2);
    a1->setTag(7);
    // a1 and b share tag 7, so the view returned reveals the search order.
    b->setTag(7);
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(7), a1);  // depth first: a's subtree before b
    EXPECT_EQ(b->viewWithTag(7), b);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(ViewTreeTest, TintColorIsInheritedUntilSet) {
    auto root = New<UIView>(), child = New<UIView>();
    root->addSubview(child);
    EXPECT_TRUE(colorsEqual(child->tintColor(), UIColor::systemBlueColor()));
    root->setTintColor(UIColor::redColor());
    EXPECT_TRUE(colorsEqual(child->tintColor(), UIColor::redColor()));
    child->setTintColor(UIColor::greenColor());
    root->setTintColor(UIColor::blueColor());
    EXPECT_TRUE(colorsEqual(child->tintColor(), UIColor::greenColor()));
    // Null clears the child's own colour, so the lookup goes up again and finds the blue set on
    // the root in the meantime.
    child->setTintColor(nullptr);
    EXPECT_TRUE(colorsEqual(child->tintColor(), UIColor::blueColor()));
}

TEST(ViewTreeTest, NextResponderIsControllerThenSuperview) {
    auto root = New<UIView>(), child = New<UIView>();
    root->addSubview(child);
    EXPECT_EQ(child->nextResponder(), root);
    auto controller = New<UIResponder>();
    root->setViewDelegateController(controller);
    EXPECT_EQ(root->nextResponder(), controller);
    // Drops the test's strong reference. The view holds none, so the controller dies and the root,
    // which has no superview, is left with no next responder.
    controller.reset();
    EXPECT_EQ(root->nextResponder(), nullptr);  // weak
}

TEST(ViewTreeTest, PropertiesLiveInTheLayer) {
    auto v = New<UIView>(CGRect{10, 20, 100, 50});
    EXPECT_EQ(v->layer()->frame(), (CGRect{10, 20, 100, 50}));
    // The centre is the origin plus half the size: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(v->center(), (CGPoint{60, 45}));
    v->setAlpha(0.3);
    EXPECT_EQ(v->alpha(), 0.3);
    EXPECT_EQ(v->layer()->opacity(), 0.3);
    v->setAlpha(3);
    EXPECT_EQ(v->alpha(), 1);
    v->setClipsToBounds(true);
    EXPECT_TRUE(v->layer()->masksToBounds());
    v->setBackgroundColor(UIColor::redColor());
    EXPECT_TRUE(colorsEqual(v->layer()->backgroundColor(), UIColor::redColor()));
    // Written to the layer and read through the view, so a view that kept a frame of its own would
    // fail here.
    v->layer()->setFrame({0, 0, 30, 30});
    EXPECT_EQ(v->frame(), (CGRect{0, 0, 30, 30}));
}

TEST(ViewTreeTest, FrameWithTransformIsTheBoundingBox) {
    auto v = New<UIView>(CGRect{0, 0, 100, 50});
    // The view scales about its centre (50, 25): the box grows to 200 by 100, so its origin is 50
    // - 100 = -50 and 25 - 50 = -25.
    v->setTransform(CGAffineTransform::makeScale(2, 2));
    EXPECT_EQ(v->frame(), (CGRect{-50, -25, 200, 100}));
    EXPECT_EQ(v->bounds().size, (CGSize{100, 50}));
    // A quarter turn about the same centre swaps the sides to 50 by 100, so the origin is 50 - 25
    // = 25 and 25 - 50 = -25. The checks need a tolerance because the cosine of M_PI / 2 is not
    // exactly zero in floating point.
    v->setTransform(CGAffineTransform::makeRotation(M_PI / 2));
    CGRect f = v->frame();
    EXPECT_NEAR(f.origin.x, 25, 1e-9);
    EXPECT_NEAR(f.origin.y, -25, 1e-9);
    EXPECT_NEAR(f.size.width, 50, 1e-9);
    EXPECT_NEAR(f.size.height, 100, 1e-9);
    // Setting the frame under a transform moves the view and keeps its bounds.
    v->setFrame({100, 100, 10, 10});
    // The requested 10 by 10 is dropped; only the origin of the box is taken over.
    EXPECT_EQ(v->bounds().size, (CGSize{100, 50}));
    EXPECT_NEAR(v->frame().origin.x, 100, 1e-9);
    EXPECT_NEAR(v->frame().origin.y, 100, 1e-9);
}
