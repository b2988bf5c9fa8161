/*
 * Checks which views a layout pass visits, in what order, and what marks a view for layout. Views
 * under test append their name to a shared log from layoutSubviews, so comparing the log shows
 * both visits and order. A pass is started by layoutIfNeeded, or by the run loop for views inside
 * a window. Tests clear the log after the first pass, because new views start out marked.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "uikit/UIView.h"

namespace {

class LoggingView : public UIView {
public:
    // The log is borrowed and shared by the views of a test, so it must outlive them.
    LoggingView(std::string name, std::vector<std::string>* log, CGRect frame = {})
        : UIView(frame), name_(std::move(name)), log_(log) {}
    void layoutSubviews() override {
        // Logged before the hook runs, so the log keeps the visiting order even when the hook
        // changes the tree.
        log_->push_back(name_);
        if (onLayout) onLayout();
    }
    std::function<void()> onLayout;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class ViewLayoutWindow : public UIView {
public:
    using UIView::UIView;
    // Answering true lets the views below be laid out by the run loop without an explicit call.
    bool isWindow() const override { return true; }
};

class FixedSizeView : public UIView {
public:
    CGSize sizeThatFits(CGSize) const override { return {42, 17}; }
    // The width is fixed while the height reports that there is no natural value.
    CGSize intrinsicContentSize() const override { return {42, UIViewNoIntrinsicMetric}; }
};


TEST(ViewLayoutTest, LayoutRunsTopDownOnlyForMarkedViews) {
    std::vector<std::string> log;
    auto root = New<LoggingView>("root", &log, CGRect{0, 0, 100, 100});
    auto a = New<LoggingView>("a", &log, CGRect{0, 0, 50, 50});
    auto a1 = New<LoggingView>("a1", &log);
    auto b = New<LoggingView>("b", &log);
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    root->layoutIfNeeded();
    // Depth first: the subtree of a is finished before its sibling b is reached.
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "a1", "b"}));
    log.clear();
    root->layoutIfNeeded();
    EXPECT_TRUE(log.empty());  // nothing marked
    // Root and a are not marked, yet the pass still walks through them to reach a1, without
    // calling their own layoutSubviews.
    a1->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST(ViewLayoutTest, APassVisitsTheSubviewsAsTheyWereWhenItReachedThem) {
    // Hooks that change the tree mid-pass: views removed are still laid out in
    // this pass, views added wait for the next, and a removed view stays alive
    // until the pass is done with it.
    std::vector<std::string> log;
    auto root = New<LoggingView>("root", &log, CGRect{0, 0, 100, 100});
    auto a = New<LoggingView>("a", &log);
    auto b = New<LoggingView>("b", &log);
    auto c = New<LoggingView>("c", &log);
    auto d = New<LoggingView>("d", &log);
    auto inner = New<LoggingView>("inner", &log);
    for (const auto& v : {a, b, c}) root->addSubview(v);
    b->addSubview(inner);
    Weak<UIView> watchB = b;
    // Runs while root's pass is at a, after the pass has taken its list a, b, c. The three tree
    // changes go from a, c to d, a, c and finally to a, d, c.
    a->onLayout = [&] {
        b->removeFromSuperview();
        b.reset();  // the pass holds the only reference now
        root->insertSubview(d, 0);
        root->exchangeSubviewAtIndex(0, 1);
    };
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "b", "inner", "c"}));
    EXPECT_TRUE(watchB.expired());
    // The hook uses b, which is now empty, so it must not run in a later pass.
    a->onLayout = nullptr;
    EXPECT_EQ(root->subviews(), (std::vector<Ref<UIView>>{a, d, c}));
    log.clear();
    root->layoutIfNeeded();
    // The tree changes marked root again and d has not been laid out yet; a and c are still up to
    // date and are skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"root", "d"}));
}

// A root with one child, both laid out once, and the log cleared.
struct Pair {
    // Declared first because the views take its address; members are destroyed in reverse order,
    // so it also outlives them.
    std::vector<std::string> log;
    Ref<LoggingView> root = New<LoggingView>("root", &log, CGRect{0, 0, 100, 100});
    Ref<LoggingView> child = New<LoggingView>("child", &log, CGRect{0, 0, 10, 10});
    Pair() {
        root->addSubview(child);
        root->layoutIfNeeded();
        log.clear();
    }
};

TEST(ViewLayoutTest, SizeChangesMarkForLayoutButMovesDoNot) {
    Pair p;
    auto &log = p.log;
    auto &root = p.root;
    auto &child = p.child;
    // Moves the centre from (5, 5) to (50, 50) with the size unchanged.
    child->setCenter({50, 50});
    root->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    child->setFrame({0, 0, 20, 10});
    root->layoutIfNeeded();
    // Just the child is laid out: its new width marks the child itself and not its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
}

TEST(ViewLayoutTest, ParentLayoutThatResizesAChildLaysOutTheChildInTheSamePass) {
    Pair p;
    auto &log = p.log;
    auto &root = p.root;
    auto &child = p.child;
    // Resizing the child here marks it during the pass, before the pass goes down to it, so one
    // call settles both levels.
    root->onLayout = [&] { child->setFrame({0, 0, root->bounds().size.width, 10}); };
    root->setBounds({0, 0, 200, 100});
    root->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"root", "child"}));
    EXPECT_EQ(child->frame().size.width, 200);
}

TEST(ViewLayoutTest, ViewsInAWindowAreLaidOutOnTheNextRunLoopTurn) {
    std::vector<std::string> log;
    auto window = New<ViewLayoutWindow>(CGRect{0, 0, 320, 480});
    auto view = New<LoggingView>("view", &log, CGRect{0, 0, 10, 10});
    window->addSubview(view);
    // Nobody calls layoutIfNeeded here; adding the view to a window is enough to queue a pass for
    // the next turn.
    RunLoop::main().runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"view"}));
    log.clear();
    view->setNeedsLayout();
    view->setNeedsLayout();  // coalesced
    EXPECT_TRUE(log.empty());
    RunLoop::main().runDue();
    EXPECT_EQ(log, (std::vector<std::string>{"view"}));
    // Outside a window nothing is queued.
    auto loose = New<LoggingView>("loose", &log);
    loose->setNeedsLayout();
    RunLoop::main().runDue();
    // The one entry is still "view" from before, so loose was not laid out.
    EXPECT_EQ(log.size(), 1u);
}

TEST(ViewLayoutTest, SizeToFitAndIntrinsicSize) {
    auto v = New<FixedSizeView>();
    v->setFrame({5, 6, 1, 1});
    // Takes the size from sizeThatFits and keeps the origin at (5, 6).
    v->sizeToFit();
    EXPECT_EQ(v->frame(), (CGRect{5, 6, 42, 17}));
    auto plain = New<UIView>(CGRect{0, 0, 30, 40});
    // The default ignores the proposed size and returns the current one.
    EXPECT_EQ(plain->sizeThatFits({1, 1}), (CGSize{30, 40}));
    EXPECT_EQ(plain->intrinsicContentSize(), (CGSize{UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric}));
    auto parent = New<UIView>();
    parent->addSubview(v);
    // Clears the parent's first mark, so the check at the end can succeed only through the
    // invalidation.
    parent->layoutIfNeeded();
    v->invalidateIntrinsicContentSize();
    EXPECT_TRUE(v->intrinsicContentSizeInvalidated());
    // Invalidating the child marks its superview, since that is the view that places it.
    EXPECT_TRUE(parent->needsLayout());
}

}  // namespace
