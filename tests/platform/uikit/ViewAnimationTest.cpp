/*
 * Runs view and layer animations against the main run loop's clock and checks when completions
 * fire, with which flag, and what stays recorded on the layer. A test starts an animation, moves
 * time with advance or runDue, then reads the log kept by Completions or Recorder. Model values
 * such as alpha change as soon as the block runs, while the animation objects on the layer
 * describe the change, so the two are checked separately. The clock belongs to the shared main
 * loop, so times are measured from the moment a Completions is built.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/CAKeyframeAnimation.h"
#include "uikit/UIColor.h"
#include "uikit/UIView.h"

namespace {

// Records every completion call with the clock time and the flag.
struct Completions {
    // Pairs of seconds since start and the finished flag, in the order the callbacks ran.
    std::vector<std::pair<double, bool>> calls;
    // Read when the struct is built, so build it before starting the animation it times, with no
    // advance in between.
    double start = RunLoop::main().now();
    // The returned callback captures this, so the struct has to stay at the same address until the
    // callback has run or been dropped.
    UIView::Completion record() {
        return [this](bool finished) { calls.emplace_back(RunLoop::main().now() - start, finished); };
    }
};

// Turns delegate calls into strings, so one vector comparison checks their order, their number and
// the finished flag together.
class Recorder : public CAAnimationDelegate {
public:
    std::vector<std::string> events;
    void animationDidStart(CAAnimation&) override { events.push_back("start"); }
    void animationDidStop(CAAnimation&, bool finished) override {
        events.push_back(finished ? "stop:finished" : "stop:cancelled");
    }
};

}  // namespace

TEST(ViewAnimationTest, FinalValuesApplyAtOnceAndCompletionRunsAtDelayPlusDuration) {
    auto view = New<UIView>(CGRect{0, 0, 10, 10});
    Completions c;
    // Duration comes first, then delay: the end is due at 0.2 + 0.3 = 0.5 seconds.
    UIView::animateWithDuration(0.3, 0.2, UIViewAnimationOptionCurveLinear, [&] {
        view->setAlpha(0.5);
        view->setFrame({5, 5, 20, 20});
    }, c.record());
    EXPECT_EQ(view->alpha(), 0.5);
    EXPECT_EQ(view->frame(), (CGRect{5, 5, 20, 20}));
    // The changes are recorded on the layer with their values.
    auto opacity = as<CABasicAnimation>(view->layer()->animationForKey("opacity"));
    // Stops the test here when the key is absent or holds another animation type, since the next
    // lines dereference the pointer.
    ASSERT_TRUE(opacity);
    // The start value is the alpha the view had before the block ran, here the default of 1.
    EXPECT_EQ(std::get<double>(opacity->fromValue()), 1.0);
    EXPECT_EQ(std::get<double>(opacity->toValue()), 0.5);
    EXPECT_EQ(opacity->duration(), 0.3);
    EXPECT_EQ(opacity->timingFunction(), "linear");
    // One frame change is recorded as two animations, because it moves the centre from (5, 5) to
    // (15, 15) and grows the size from 10 to 20.
    EXPECT_TRUE(view->layer()->animationForKey("position"));
    EXPECT_TRUE(view->layer()->animationForKey("bounds"));

    // Stops just short of 0.5. The next step ends at 0.51, yet the callback must read 0.5: the
    // loop shows work its own due time, not the end of the advance.
    RunLoop::main().advance(0.49);
    EXPECT_TRUE(c.calls.empty());
    RunLoop::main().advance(0.02);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_NEAR(c.calls[0].first, 0.5, 1e-6);
    EXPECT_TRUE(c.calls[0].second);
    EXPECT_TRUE(view->layer()->animationKeys().empty());  // removed on completion
    // Runs well past the end to show that the completion does not fire a second time.
    RunLoop::main().advance(5);
    EXPECT_EQ(c.calls.size(), 1u);
}

TEST(ViewAnimationTest, ZeroDurationCompletesOnTheNextTurn) {
    auto view = New<UIView>();
    Completions c;
    UIView::animateWithDuration(0, [&] { view->setAlpha(0); }, c.record());
    // Even with nothing to wait for, the completion must not run inside animateWithDuration;
    // callers can rely on their own code finishing first.
    EXPECT_TRUE(c.calls.empty());
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    RunLoop::main().runDue();
    ASSERT_EQ(c.calls.size(), 1u);
    // An exact comparison works because runDue does not move the clock, so the difference is
    // precisely 0.
    EXPECT_EQ(c.calls[0], std::make_pair(0.0, true));
}

TEST(ViewAnimationTest, RemovingLayerAnimationsCancelsAtOnceAndOnlyOnce) {
    auto view = New<UIView>();
    Completions c;
    UIView::animateWithDuration(1.0, [&] { view->setAlpha(0.2); }, c.record());
    RunLoop::main().advance(0.4);
    // The completion runs inside this call, without another turn of the loop, and reports the time
    // of removal (0.4) instead of the planned end (1.0).
    view->layer()->removeAllAnimations();
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_NEAR(c.calls[0].first, 0.4, 1e-6);
    EXPECT_FALSE(c.calls[0].second);
    EXPECT_EQ(view->alpha(), 0.2);  // the model value stays
    // Moves to 2.4, past the original end at 1.0, to show that the planned end does not report
    // again after the cancellation.
    RunLoop::main().advance(2);
    EXPECT_EQ(c.calls.size(), 1u);
}

TEST(ViewAnimationTest, BlockWithoutChangesStillCompletesOnTime) {
    Completions c;
    // An empty block records no animation that could report its end, so the completion has to
    // follow the block's duration alone.
    UIView::animateWithDuration(0.25, [] {}, c.record());
    RunLoop::main().advance(0.25);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_NEAR(c.calls[0].first, 0.25, 1e-6);
}

TEST(ViewAnimationTest, NestedBlocksInheritTheOuterTimingUnlessOverridden) {
    auto a = New<UIView>(), b = New<UIView>();
    Completions outer, inner, own;
    UIView::animateWithDuration(1.0, [&] {
        a->setAlpha(0.5);
        // Asks for 0.1 but gets the outer 1.0, so both b's opacity animation and this completion
        // run on the outer timing.
        UIView::animateWithDuration(0.1, [&] { b->setAlpha(0.5); }, inner.record());
        // With the override option the block keeps its own 0.2 although it sits inside the 1.0
        // block.
        UIView::animateWithDuration(0.2, 0, UIViewAnimationOptionOverrideInheritedDuration,
                                    [&] { b->setCenter({3, 3}); }, own.record());
    }, outer.record());
    EXPECT_EQ(b->layer()->animationForKey("opacity")->duration(), 1.0);
    EXPECT_EQ(b->layer()->animationForKey("position")->duration(), 0.2);
    // A single advance covers the ends at 0.2 and 1.0; the recorded times tell them apart.
    RunLoop::main().advance(1.0);
    ASSERT_EQ(own.calls.size(), 1u);
    EXPECT_NEAR(own.calls[0].first, 0.2, 1e-6);
    ASSERT_EQ(inner.calls.size(), 1u);
    EXPECT_NEAR(inner.calls[0].first, 1.0, 1e-6);
    ASSERT_EQ(outer.calls.size(), 1u);
}

TEST(ViewAnimationTest, RepeatingAnimationsEndOnlyWhenRemoved) {
    auto view = New<UIView>();
    Completions c;
    UIView::animateWithDuration(0.5, 0, UIViewAnimationOptionRepeat | UIViewAnimationOptionAutoreverse,
                                [&] { view->setAlpha(0); }, c.record());
    // Long enough for 200 runs of 0.5 seconds, none of which may count as the end.
    RunLoop::main().advance(100);
    EXPECT_TRUE(c.calls.empty());
    // Repetition is stored as an infinite count, so there is no natural end, and the removal below
    // reports not finished.
    EXPECT_TRUE(std::isinf(view->layer()->animationForKey("opacity")->repeatCount()));
    view->layer()->removeAnimationForKey("opacity");
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_FALSE(c.calls[0].second);
}

TEST(ViewAnimationTest, ACompletionHoldingItsViewKeepsItOnlyThroughThePendingWork) {
    Weak<UIView> weak;
    bool completed = false;
    {
        auto view = New<UIView>();
        weak = view;
        // Both lambdas copy the reference. Once the scope closes, the pending completion is what
        // keeps the view alive.
        UIView::animateWithDuration(1, [view] { view->setAlpha(0); }, [view, &completed](bool) { completed = true; });
    }
    EXPECT_FALSE(weak.expired()) << "the pending completion holds the view";
    // Dropping the work frees the completion and its copy of the view. If the layer's animation
    // held the completion too, view, layer, animation and completion would form a cycle and the
    // weak reference would not expire.
    RunLoop::main().resetForTesting(RunLoop::main().now());  // the pending work is dropped
    EXPECT_TRUE(weak.expired()) << "the recorded animation does not hold the completion";
    EXPECT_FALSE(completed);
}

TEST(ViewAnimationTest, PerformWithoutAnimationRecordsNothing) {
    auto view = New<UIView>();
    Completions c;
    UIView::animateWithDuration(1, [&] {
        // The inner call wins over the surrounding animated block: the alpha is set, but the layer
        // gets no animation.
        UIView::performWithoutAnimation([&] { view->setAlpha(0.1); });
    }, c.record());
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    EXPECT_EQ(view->alpha(), 0.1);
    // The switch must be back on after the nested call, or later blocks would not animate.
    EXPECT_TRUE(UIView::areAnimationsEnabled());
}

TEST(ViewAnimationTest, AnimatingTheSamePropertyAgainKeepsBothCompletions) {
    auto view = New<UIView>();
    Completions first, second;
    UIView::animateWithDuration(1, [&] { view->setAlpha(0); }, first.record());
    RunLoop::main().advance(0.5);
    // The first animation still has 0.5 seconds to run. The new one gets a suffixed key instead of
    // replacing it, because replacing would end the first with false.
    UIView::animateWithDuration(1, [&] { view->setAlpha(1); }, second.record());
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"opacity", "opacity-1"}));
    RunLoop::main().advance(0.5);
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(first.calls[0].second);
    // The first ended at 1.0; the second started at 0.5 and ends at 1.5.
    RunLoop::main().advance(0.5);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_TRUE(second.calls[0].second);
}

TEST(ViewAnimationTest, SpringAndTransitionFollowTheSameClock) {
    auto view = New<UIView>();
    Completions spring, transition;
    // The numbers are duration 0.4, delay 0.1, damping 0.7, initial velocity 0.5 and no options,
    // so the end is due at 0.5.
    UIView::animateWithDuration(0.4, 0.1, 0.7, 0.5, 0, [&] { view->setCenter({1, 1}); }, spring.record());
    auto anim = as<CABasicAnimation>(view->layer()->animationForKey("position"));
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->damping(), 0.7);
    UIView::transitionWithView(view, 0.3, UIViewAnimationOptionTransitionCrossDissolve, [] {}, transition.record());
    EXPECT_TRUE(view->layer()->animationForKey("transition"));
    // At 0.3 the transition is over while the spring, started at the same moment, has 0.2 left.
    RunLoop::main().advance(0.3);
    ASSERT_EQ(transition.calls.size(), 1u);
    EXPECT_TRUE(spring.calls.empty());
    RunLoop::main().advance(0.2);
    ASSERT_EQ(spring.calls.size(), 1u);
    EXPECT_NEAR(spring.calls[0].first, 0.5, 1e-6);
}

TEST(ViewAnimationTest, LayerAnimationsByKey) {
    auto layer = CALayer::layer();
    auto recorder = std::make_shared<Recorder>();
    auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->setToValue(2 * M_PI);
    spin->setDuration(1);
    // Two runs of one second put the end at 2.0, so the animation must still be there at 1.99.
    spin->setRepeatCount(2);
    spin->setDelegate(recorder);
    layer->addAnimation(spin, "spin");
    EXPECT_EQ(layer->animationForKey("spin"), spin);
    // The start is reported from within addAnimation, before the clock moves.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start"}));
    RunLoop::main().advance(1.99);
    EXPECT_TRUE(layer->animationForKey("spin"));
    RunLoop::main().advance(0.01);
    EXPECT_FALSE(layer->animationForKey("spin"));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "stop:finished"}));

    // Kept after completion when not removed on completion; removal then reports nothing new.
    auto pulse = CAKeyframeAnimation::animationWithKeyPath("opacity");
    pulse->setValues({0.0, 1.0, 0.0});
    pulse->setDuration(0.5);
    pulse->setRemovedOnCompletion(false);
    pulse->setFillMode(kCAFillModeForwards);
    bool finished = false;
    // Counts the calls, so a second report on removal would show even if it carried the same flag.
    int calls = 0;
    pulse->setCompletion([&](bool f) { finished = f, ++calls; });
    layer->addAnimation(pulse, "pulse");
    RunLoop::main().advance(1);
    EXPECT_TRUE(layer->animationForKey("pulse"));
    EXPECT_TRUE(finished);
    layer->removeAnimationForKey("pulse");
    EXPECT_EQ(calls, 1);

    // Replacing under the same key stops the old one as not finished.
    auto a = CABasicAnimation::animationWithKeyPath("position");
    auto b = CABasicAnimation::animationWithKeyPath("position");
    // Starts as true so that false can come from nowhere but the callback.
    bool aFinished = true;
    a->setCompletion([&](bool f) { aFinished = f; });
    layer->addAnimation(a, "move");
    layer->addAnimation(b, "move");
    EXPECT_FALSE(aFinished);
    EXPECT_EQ(layer->animationForKey("move"), b);
    EXPECT_EQ(b->activeDuration(), 0.25);  // default duration
}
