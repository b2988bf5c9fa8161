// Custom presentations: the presentation controller's container and hooks,
// the transitioning delegate's animators deciding when a transition ends,
// frames kept on every container layout, and transitions called off.
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "core/RunLoop.h"
#include "uikit/UIButton.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UITransitionView.h"
#include "uikit/UIViewControllerAnimatedTransitioning.h"
#include "uikit/UIViewControllerContextTransitioning.h"
#include "uikit/UIViewControllerTransitioningDelegate.h"

namespace {

using Events = std::vector<std::string>;

// Runs modal presentations and dismissals with a custom presentation controller and animator, and
// compares the exact order of what happens. One object is both transitioning delegate and
// animator: it hands out the presentation controller, then itself, then animates and reports the
// end through the context. Controllers, hooks and animator write to one shared log, which drain
// reads and empties, so each check covers what happened since the last drain. Time moves when a
// test advances the main run loop, which lets it stop in the middle of a transition.
std::string rectText(const CGRect& r) {
    // The cast drops fractions, so that a frame prints as (0,0,375,667), the form the expected
    // events use.
    auto n = [](CGFloat v) { return std::to_string(static_cast<int>(v)); };
    return "(" + n(r.origin.x) + "," + n(r.origin.y) + "," + n(r.size.width) + "," + n(r.size.height) + ")";
}

// Puts a cover behind the presented view and keeps that view at `frame`.
class DropDownPresentation : public UIPresentationController {
public:
    DropDownPresentation(const Ref<UIViewController>& presented, const Ref<UIViewController>& presenting, CGRect frame,
                         EventLog log)
        : UIPresentationController(presented, presenting), frame_(frame), log_(std::move(log)) {}

    // Null until presentationTransitionWillBegin makes it; tests reach it through the animator's
    // presentation.
    Ref<UIButton> cover;

    CGRect frameOfPresentedViewInContainerView() const override { return frame_; }
    // Runs before the animator adds the presented view, and that order is what puts the cover
    // behind it. The container already has its full frame by now, so its bounds can size the
    // cover.
    void presentationTransitionWillBegin() override {
        cover = New<UIButton>(containerView()->bounds());
        containerView()->addSubview(cover);
        log_->push_back("willBegin container=" + rectText(containerView()->frame()));
    }
    // Gets false when the animator calls the presentation off; the log shows that as didEnd(0).
    void presentationTransitionDidEnd(bool completed) override {
        log_->push_back(std::string("didEnd(") + (completed ? "1" : "0") + ")");
    }
    void dismissalTransitionWillBegin() override { log_->push_back("dismissWillBegin"); }
    void dismissalTransitionDidEnd(bool completed) override {
        log_->push_back(std::string("dismissDidEnd(") + (completed ? "1" : "0") + ")");
    }
    // Sets the frame again on each layout pass of the container, so a resized window or a frame
    // changed from outside does not last beyond the next pass.
    void containerViewWillLayoutSubviews() override {
        if (auto view = presentedView()) view->setFrame(frame_);
        log_->push_back("layout");
    }

private:
    CGRect frame_;
    // Shared with the fixture and the animator, which is what makes the order between their
    // entries comparable.
    EventLog log_;
};

// The transitioning delegate and animator: unfolds the presented view from
// its top edge and folds it up again over `duration` seconds.
class DropDownAnimator : public NSObject,
                         public UIViewControllerTransitioningDelegate,
                         public UIViewControllerAnimatedTransitioning {
public:
    DropDownAnimator(CGRect frame, EventLog log) : frame_(frame), log_(std::move(log)) {}

    // Must be longer than UIViewController::kTransitionDuration: the full-screen test advances by
    // the difference and expects the transition to be still running after the standard time.
    double duration = 0.5;
    bool givePresentationController = true;
    bool callOff = false;  // completes with false
    // Kept after the transition so that tests can question it. The animator therefore owns its
    // context, and a context that went on holding the animator would form a cycle; the last test
    // checks for that.
    Ref<UIViewControllerContextTransitioning> lastContext;
    // The controller handed out last; it stays null if none was asked for, as with the full-screen
    // style.
    Ref<DropDownPresentation> presentation;

    Ref<UIPresentationController> presentationControllerForPresentedViewController(
        const Ref<UIViewController>& presented, const Ref<UIViewController>& presenting,
        const Ref<UIViewController>&) override {
        if (!givePresentationController) return nullptr;
        presentation = New<DropDownPresentation>(presented, presenting, frame_, log_);
        return presentation;
    }
    // Besides returning itself, notes the direction, because the same object animates both ways
    // and animateTransition has no other sign of which one is meant. The request for an animator
    // must therefore come before the animation starts.
    Ref<UIViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        const Ref<UIViewController>&, const Ref<UIViewController>&, const Ref<UIViewController>&) override {
        presenting_ = true;
        return selfRef<DropDownAnimator>();
    }
    Ref<UIViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        const Ref<UIViewController>&) override {
        presenting_ = false;
        return selfRef<DropDownAnimator>();
    }
    double transitionDuration(const Ref<UIViewControllerContextTransitioning>&) override { return duration; }
    // Starts the animation and returns at once. The transition ends when the animation's
    // completion block calls completeTransition, and that block holds the context until then.
    void animateTransition(const Ref<UIViewControllerContextTransitioning>& context) override {
        lastContext = context;
        log_->push_back(presenting_ ? "animate in" : "animate out");
        // Copied at the start, so changing callOff while the animation runs has no effect on this
        // transition.
        bool ok = !callOff;
        if (presenting_) {
            auto view = context->viewForKey(UITransitionContextToViewKey);
            // The final frame comes from the context, so the same code serves both styles:
            // popFrame under the custom presentation, the window's bounds under full screen.
            view->setFrame(context->finalFrameForViewController(
                context->viewControllerForKey(UITransitionContextToViewControllerKey)));
            // The animator has to add the incoming view itself. Added last, it lands above the
            // cover.
            context->containerView()->addSubview(view);
            view->setTransform(CGAffineTransform::makeScale(1, 0));
            // The block ignores the animation's own flag and passes ok, so a called-off transition
            // still runs its full duration before it reports false.
            UIView::animateWithDuration(
                transitionDuration(context), [view] { view->setTransform(CGAffineTransform::identity()); },
                [context, ok](bool) { context->completeTransition(ok); });
        } else {
            // On the way out the leaving view is the "from" view; on the way in it was the "to"
            // view.
            auto view = context->viewForKey(UITransitionContextFromViewKey);
            UIView::animateWithDuration(
                transitionDuration(context), [view] { view->setTransform(CGAffineTransform::makeScale(1, 0.0001)); },
                [context, view, ok](bool) {
                    // Taken out only if the dismissal goes through. After a call-off the
                    // controller is still presented and its view must remain in the container.
                    if (ok) view->removeFromSuperview();
                    context->completeTransition(ok);
                });
        }
    }
    // Comes after the transition's completion block, so the logs show it behind "presented" or
    // "dismissed".
    void animationEnded(bool completed) override {
        log_->push_back(std::string("animationEnded(") + (completed ? "1" : "0") + ")");
    }

private:
    CGRect frame_;
    EventLog log_;
    bool presenting_ = true;
};

// Sets up a root in a window and a popover ready for custom presentation. Members are initialised
// in the order declared, and later ones use earlier ones: both controllers and the animator need
// log, the window needs root, and the animator needs popFrame. Moving them would pass on values
// not yet set.
class PresentationControllerTest : public ::testing::Test {
protected:
    EventLog log = makeLog();
    Ref<RecordingController> root = screen("Root", log);
    Ref<UIWindow> window = showInWindow(root);
    Ref<RecordingController> popover = screen("Pop", log);
    const CGRect popFrame{100, 64, 150, 200};
    Ref<DropDownAnimator> animator = New<DropDownAnimator>(popFrame, log);

    void SetUp() override {
        // Throws away what showing the root logged, so the tests start from an empty log.
        drain(log);
        popover->setModalPresentationStyle(UIModalPresentationStyle::Custom);
        // The popover does not keep its delegate alive; the fixture's reference does. The last
        // test relies on this when it resets animator.
        popover->setTransitioningDelegate(animator);
    }
    void present(bool animated = true) {
        root->presentViewController(popover, animated, [this] { log->push_back("presented"); });
    }
    // Null while the popover has no presentation controller: before presenting, after a dismissal,
    // and in full screen.
    Ref<UIView> container() const {
        return popover->presentationController() ? popover->presentationController()->containerView() : nullptr;
    }
};

TEST_F(PresentationControllerTest, AnimatedCustomPresentationRunsTheHooksInOrder) {
    present();
    // All of this happens inside present(), before any time passes.
    EXPECT_EQ(drain(log), (Events{"Pop viewDidLoad", "Pop willAppear(1)", "willBegin container=(0,0,375,667)",
                                  "animate in", "layout"}))
        << "the presenter stays on screen and hears nothing";
    ASSERT_EQ(popover->presentationController(), animator->presentation);
    EXPECT_EQ(animator->presentation->presentingViewController(), root);
    EXPECT_EQ(animator->presentation->presentedViewController(), popover);
    EXPECT_TRUE(isKindOf<UITransitionView>(container()));
    EXPECT_EQ(window->subviews().back(), container()) << "above everything in the window";
    EXPECT_EQ(container()->subviews(), (std::vector<Ref<UIView>>{animator->presentation->cover, popover->view()}))
        << "the cover lies behind the presented view";
    EXPECT_EQ(popover->view()->frame(), popFrame);
    EXPECT_FALSE(animator->lastContext->viewForKey(UITransitionContextFromViewKey))
        << "the presenter's view takes no part";
    EXPECT_EQ(animator->lastContext->viewControllerForKey(UITransitionContextFromViewControllerKey), root);

    // Stops at 0.49 of 0.5 seconds, where nothing may have ended yet; the 0.01 below completes it.
    RunLoop::main().advance(animator->duration - 0.01);
    EXPECT_TRUE(log->empty()) << "the animator's duration decides, not the standard one";
    EXPECT_TRUE(popover->isBeingPresented());
    RunLoop::main().advance(0.01);
    EXPECT_EQ(drain(log), (Events{"Pop didAppear(1)", "didEnd(1)", "presented", "animationEnded(1)"}));
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->presentedViewController(), popover);
}

TEST_F(PresentationControllerTest, EveryContainerLayoutPutsThePresentedViewBack) {
    present();
    RunLoop::main().advance(1);
    drain(log);
    // Swapping the sides makes the container follow the window, while popFrame stays as it is. The
    // single "layout" entry shows that one pass did both.
    window->setFrame(CGRect{0, 0, 667, 375});  // turned sideways
    window->layoutIfNeeded();
    EXPECT_EQ(container()->frame(), (CGRect{0, 0, 667, 375}));
    EXPECT_EQ(popover->view()->frame(), popFrame);
    EXPECT_EQ(drain(log), (Events{"layout"}));

    popover->view()->setFrame(CGRect{0, 0, 10, 10});
    container()->setNeedsLayout();
    container()->layoutIfNeeded();
    EXPECT_EQ(popover->view()->frame(), popFrame);
}

TEST_F(PresentationControllerTest, TouchesOutsideThePresentedViewReachTheContainersOwnViews) {
    present();
    RunLoop::main().advance(1);
    auto cover = animator->presentation->cover;
    int drags = 0;
    cover->addTarget(Weak<NSObject>(), [&drags](UIControl&, UIEvent*) { ++drags; }, UIControlEventTouchDragInside);
    // The popover covers x 100 to 250 and y 64 to 264, so (20,500) misses it and falls to the
    // cover, while its middle, (175,164), hits the popover's view.
    EXPECT_EQ(window->hitTest({20, 500}, nullptr), cover);
    EXPECT_EQ(window->hitTest({popFrame.midX(), popFrame.midY()}, nullptr), popover->view());
    UITestDriver driver;
    // All three points lie outside popFrame, so the finger stays on the cover for the whole drag.
    ASSERT_TRUE(driver.drag({{20, 500}, {40, 520}, {60, 540}}));
    EXPECT_GT(drags, 0) << "a finger moving on the cover drags inside it";
}

TEST_F(PresentationControllerTest, AnimatedDismissalEndsWhenTheAnimatorCompletes) {
    present();
    RunLoop::main().advance(1);
    // Held here because container() gives null once the dismissal has cleared the presentation
    // controller.
    auto host = container();
    drain(log);
    // The popover dismisses itself here; other tests ask the root, and the hooks run in the same
    // order.
    popover->dismissViewControllerAnimated(true, [this] { log->push_back("dismissed"); });
    EXPECT_EQ(drain(log), (Events{"Pop willDisappear(1)", "dismissWillBegin", "animate out"}));
    EXPECT_EQ(animator->lastContext->viewForKey(UITransitionContextFromViewKey), popover->view());
    EXPECT_EQ(animator->lastContext->containerView(), host);
    RunLoop::main().advance(animator->duration);
    EXPECT_EQ(drain(log), (Events{"Pop didDisappear(1)", "dismissDidEnd(1)", "dismissed", "animationEnded(1)"}));
    EXPECT_FALSE(host->superview()) << "the container leaves the window";
    EXPECT_FALSE(popover->view()->superview());
    EXPECT_FALSE(popover->presentationController());
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(root->isVisible());
}

TEST_F(PresentationControllerTest, UnanimatedPresentationPlacesTheViewWithoutTheAnimator) {
    present(false);
    // Without an animator the hooks still run, and the view is in place before didAppear. No
    // animationEnded is logged, as no animator took part.
    EXPECT_EQ(drain(log), (Events{"Pop viewDidLoad", "Pop willAppear(0)", "willBegin container=(0,0,375,667)",
                                  "layout", "Pop didAppear(0)", "didEnd(1)", "presented"}));
    EXPECT_FALSE(animator->lastContext) << "no animator without animation";
    EXPECT_EQ(popover->view()->superview(), container());
    EXPECT_EQ(popover->view()->frame(), popFrame) << "frameOfPresentedViewInContainerView";
    popover->dismissViewControllerAnimated(false);
    EXPECT_EQ(drain(log), (Events{"Pop willDisappear(0)", "dismissWillBegin", "Pop didDisappear(0)",
                                  "dismissDidEnd(1)"}));
    EXPECT_EQ(window->subviews().size(), 1u) << "only the root's view is left";
}

TEST_F(PresentationControllerTest, CustomStyleWithoutADelegateFillsTheWindowOverThePresenter) {
    auto plain = screen("Plain", log);
    plain->setModalPresentationStyle(UIModalPresentationStyle::Custom);
    // With no transitioning delegate the base presentation controller and the standard duration
    // are used. The root logs nothing, since it is not covered in the sense of leaving the window.
    root->presentViewController(plain, true);
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_EQ(drain(log), (Events{"Plain viewDidLoad", "Plain willAppear(1)", "Plain didAppear(1)"}));
    ASSERT_TRUE(plain->presentationController());
    EXPECT_EQ(plain->presentationController()->className(), "UIPresentationController");
    EXPECT_EQ(plain->view()->frame(), window->bounds());
    EXPECT_EQ(plain->view()->superview(), plain->presentationController()->containerView());
    EXPECT_TRUE(root->view()->window()) << "the presenter stays in the window";
}

TEST_F(PresentationControllerTest, FullScreenPresentationUsesTheAnimatorButNoPresentationController) {
    popover->setModalPresentationStyle(UIModalPresentationStyle::FullScreen);
    // Full screen takes the presenter out of the window, so here the root gets its disappear calls
    // and its view takes part as the "from" view, unlike in the custom style.
    present();
    EXPECT_FALSE(popover->presentationController());
    EXPECT_FALSE(animator->presentation) << "not asked for the standard styles";
    EXPECT_EQ(animator->lastContext->containerView(), window);
    EXPECT_EQ(animator->lastContext->viewForKey(UITransitionContextFromViewKey), root->view());
    EXPECT_EQ(animator->lastContext->finalFrameForViewController(popover), window->bounds());
    RunLoop::main().advance(UIViewController::kTransitionDuration);
    EXPECT_TRUE(root->view()->superview()) << "still running after the standard duration";
    // Adds just the rest, so that the total comes to the animator's 0.5 seconds.
    RunLoop::main().advance(animator->duration - UIViewController::kTransitionDuration);
    EXPECT_FALSE(root->view()->superview()) << "covered: the presenter leaves the window";
    EXPECT_EQ(drain(log), (Events{"Pop viewDidLoad", "Root willDisappear(1)", "Pop willAppear(1)", "animate in",
                                  "Pop didAppear(1)", "Root didDisappear(1)", "presented", "animationEnded(1)"}));
}

TEST_F(PresentationControllerTest, AnAnimatorCallingOffPutsEverythingBack) {
    animator->callOff = true;
    present();
    RunLoop::main().advance(animator->duration);
    // The popover had been told it would appear, so a call-off sends it the disappear pair before
    // didEnd(0). "presented" is missing because the completion block does not run.
    EXPECT_EQ(drain(log), (Events{"Pop viewDidLoad", "Pop willAppear(1)", "willBegin container=(0,0,375,667)",
                                  "animate in", "layout", "Pop willDisappear(1)", "Pop didDisappear(1)", "didEnd(0)",
                                  "animationEnded(0)"}))
        << "no completion";
    EXPECT_TRUE(animator->lastContext->transitionWasCancelled());
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_FALSE(popover->presentingViewController());
    EXPECT_FALSE(popover->view()->superview());
    EXPECT_EQ(window->subviews().size(), 1u);

    // A dismissal called off leaves the controller presented.
    animator->callOff = false;
    present();
    // One second is well past the 0.5 needed, so the presentation has finished before callOff is
    // switched on for the dismissal.
    RunLoop::main().advance(1);
    animator->callOff = true;
    drain(log);
    root->dismissViewControllerAnimated(true, [this] { log->push_back("dismissed"); });
    RunLoop::main().advance(1);
    // The mirror of the case above: the popover is told it appears again, the hook gets 0, and
    // "dismissed" is not logged.
    EXPECT_EQ(drain(log), (Events{"Pop willDisappear(1)", "dismissWillBegin", "animate out", "Pop willAppear(1)",
                                  "Pop didAppear(1)", "dismissDidEnd(0)", "animationEnded(0)"}));
    EXPECT_EQ(root->presentedViewController(), popover);
    EXPECT_FALSE(popover->isBeingDismissed());
    EXPECT_EQ(popover->view()->superview(), container());
}

TEST_F(PresentationControllerTest, ANewTransitionEndsTheRunningOneAndTheLateCompletionIsIgnored) {
    present();
    RunLoop::main().advance(0.1);
    drain(log);
    // Comes 0.1 seconds into a 0.5 second presentation. The running transition is first ended as
    // completed, with its completion block and animationEnded(1), and the dismissal's own events
    // start after that. The popover thus gets didAppear before willDisappear.
    root->dismissViewControllerAnimated(false);
    EXPECT_EQ(drain(log), (Events{"Pop didAppear(1)", "didEnd(1)", "presented", "animationEnded(1)",
                                  "Pop willDisappear(0)", "dismissWillBegin", "Pop didDisappear(0)",
                                  "dismissDidEnd(1)"}));
    EXPECT_TRUE(animator->lastContext->isCompleted());
    // Lets the animator's block fire at last. It calls completeTransition on a context that is
    // already completed, so nothing may be logged a second time.
    RunLoop::main().advance(1);
    EXPECT_TRUE(log->empty()) << "the animator's own completion comes too late and does nothing";
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(PresentationControllerTest, AnAbandonedTransitionLetsGoOfTheAnimatorThatKeepsItsContext) {
    present();
    RunLoop::main().advance(0.1);
    root->dismissViewControllerAnimated(false);  // ends the presentation before the animator does
    RunLoop::main().advance(1);                  // the animator's own completion, ignored
    // Makes sure the animator still owns the context; without that there would be no possible
    // cycle and the check below would prove nothing.
    ASSERT_TRUE(animator->lastContext);
    Weak<DropDownAnimator> weak = animator;
    // Drops the fixture's reference. If the context or a leftover animation block still held the
    // animator, the weak reference would not expire.
    animator.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
