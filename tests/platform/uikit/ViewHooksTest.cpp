// What a view tells the controller whose root view it is, and observers of
// its hidden flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/UIView.h"
#include "uikit/UIViewControllerHooks.h"

namespace {

// Has to be a responder as well as a hooks implementer, because the view takes its controller as a
// responder and finds the hooks on it.
class HookRecorder : public UIResponder, public UIViewControllerHooks {
public:
    std::vector<std::string> events;
    void rootViewWillLayoutSubviews() override { events.push_back("willLayout"); }
    void rootViewDidLayoutSubviews() override { events.push_back("didLayout"); }
    // Records just whether there is a new window, which is enough to tell entering from leaving.
    void rootViewWillMoveToWindow(UIView* newWindow) override {
        events.push_back(newWindow ? "willMoveToWindow" : "willMoveToNoWindow");
    }
    void rootViewDidMoveToWindow() override { events.push_back("didMoveToWindow"); }
};

class RecordingView : public UIView {
public:
    // The view borrows the list and does not own it. Sharing the owner's list puts hook calls and
    // layout calls into one sequence, and the list must outlive the view.
    explicit RecordingView(std::vector<std::string>* events) : events_(events) {}
    void layoutSubviews() override { events_->push_back("layoutSubviews"); }

private:
    std::vector<std::string>* events_;
};

class ViewHooksWindow : public UIView {
public:
    using UIView::UIView;
    // Answering true makes the view count as a window, so views placed beneath it are told that
    // they entered one.
    bool isWindow() const override { return true; }
};

class CountingHideView : public UIView {
public:
    // Counts entries into the override, which then forwards to UIView so that the flag really
    // changes.
    int overrides = 0;
    void setHidden(bool hidden) override {
        ++overrides;
        UIView::setHidden(hidden);
    }
};

TEST(ViewHooksTest, LayoutPassIsWrappedInWillAndDidLayout) {
    auto owner = New<HookRecorder>();
    auto view = New<RecordingView>(&owner->events);
    view->setViewDelegateController(owner);
    // A new view starts out marked for layout, so the first pass runs without setNeedsLayout.
    view->layoutIfNeeded();
    EXPECT_EQ(owner->events, (std::vector<std::string>{"willLayout", "layoutSubviews", "didLayout"}));
    owner->events.clear();
    view->layoutIfNeeded();  // nothing marked: no calls
    EXPECT_TRUE(owner->events.empty());
}

TEST(ViewHooksTest, MovesIntoAndOutOfAWindowAreReported) {
    auto owner = New<HookRecorder>();
    auto view = New<UIView>();
    view->setViewDelegateController(owner);
    auto window = New<ViewHooksWindow>(CGRect{0, 0, 100, 100});
    auto plain = New<UIView>();
    plain->addSubview(view);
    EXPECT_TRUE(owner->events.empty());  // no window involved
    // The view is not moved itself; its parent is. The report has to reach down the subtree that
    // enters the window.
    window->addSubview(plain);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"willMoveToWindow", "didMoveToWindow"}));
    owner->events.clear();
    plain->removeFromSuperview();
    // Leaving sends the same second event as entering, so an owner tells the two apart by the null
    // window in the first.
    EXPECT_EQ(owner->events, (std::vector<std::string>{"willMoveToNoWindow", "didMoveToWindow"}));
}

TEST(ViewHooksTest, ViewsWithoutHooksOwnerAreUnaffected) {
    // A plain responder without the hooks: moving into a window and layout must work without
    // calling anything on it.
    auto owner = New<UIResponder>();
    auto view = New<UIView>();
    view->setViewDelegateController(owner);
    auto window = New<ViewHooksWindow>(CGRect{0, 0, 100, 100});
    window->addSubview(view);
    window->layoutIfNeeded();
    // The owner comes next in the responder chain even though the view has a superview.
    EXPECT_EQ(view->nextResponder(), owner);
}

TEST(ViewHooksTest, HiddenObserversHearChangesOnly) {
    auto view = New<UIView>();
    std::vector<std::string> heard;
    auto first = view->addHiddenObserver([&](bool hidden) { heard.push_back(hidden ? "a:hidden" : "a:shown"); });
    view->addHiddenObserver([&](bool hidden) { heard.push_back(hidden ? "b:hidden" : "b:shown"); });
    // Zero is kept for "nothing registered", which is what adding a null callback returns at the
    // end of this test.
    EXPECT_NE(first, 0u);
    view->setHidden(false);  // unchanged
    view->setHidden(true);
    view->setHidden(true);   // unchanged
    view->removeHiddenObserver(first);
    view->setHidden(false);
    // Of four calls two change the flag. The first observer is gone before the second change, so
    // it hears the hide but not the show.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:hidden", "b:hidden", "b:shown"}));
    EXPECT_EQ(view->addHiddenObserver(nullptr), 0u);
}

TEST(ViewHooksTest, ObserverMayRemoveItselfWhileCalled) {
    auto view = New<UIView>();
    int calls = 0;
    // Declared before the lambda and captured by reference, because the id is not known until
    // addHiddenObserver returns. This relies on the callback not running during registration.
    UIView::HiddenObserverId id = 0;
    id = view->addHiddenObserver([&](bool) {
        ++calls;
        view->removeHiddenObserver(id);
    });
    // The callback removes its own entry while the observers are being notified, so the
    // notification must cope with a list that shrinks under it. The next change proves the entry
    // is gone.
    view->setHidden(true);
    view->setHidden(false);
    EXPECT_EQ(calls, 1);
}

TEST(ViewHooksTest, SetHiddenDispatchesToSubclasses) {
    auto view = New<CountingHideView>();
    // Calling through a base reference shows that setHidden is virtual; without that the count
    // would stay at 0.
    UIView& asView = *view;
    asView.setHidden(true);
    EXPECT_EQ(view->overrides, 1);
    EXPECT_TRUE(view->isHidden());
}

}  // namespace
