/*
 * Feeds touch phases, points and times straight into single recognisers, with no window or touch
 * dispatch in between. Each recogniser's action appends its state to a list in the fixture, so a
 * test can check both the present state and the callbacks sent so far. Time comes from two places:
 * the stamp handed over with each touch, and the main run loop, which tests advance by hand when a
 * recogniser waits without touches. A sequence starts with Began, which also clears the outcome of
 * the sequence before.
 */
#include <gtest/gtest.h>

#include "core/RunLoop.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIPanGestureRecognizer.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

namespace {

using S = UIGestureRecognizerState;

// The view starts at (100,100) in its parent, so a touch at (150,150) reads as (50,50) inside the
// view. The parent is attached to no window.
struct Fixture {
    Ref<UIView> root = New<UIView>(CGRect{0, 0, 320, 480});
    Ref<UIView> view = New<UIView>(CGRect{100, 100, 100, 100});
    std::vector<S> actions;
    Fixture() { root->addSubview(view); }
    template <class T>
    Ref<T> attach() {
        // The action captures this, so the fixture must stay where it is for as long as the
        // recogniser can fire. Recognisers attached to the same fixture all write to the one list.
        auto r = New<T>([this](UIGestureRecognizer& g) { actions.push_back(g.state()); });
        view->addGestureRecognizer(r);
        return r;
    }
    double now() const { return RunLoop::main().now(); }
};

// The answers can be changed in the middle of a test. The defaults let a gesture receive touches
// and begin, but do not let it run together with another.
class Refuser : public UIGestureRecognizerDelegate {
public:
    bool begin = true, receive = true, together = false;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return begin; }
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, CGPoint) override { return receive; }
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer&, UIGestureRecognizer&) override {
        return together;
    }
};

}  // namespace

TEST(GestureTest, SingleTapRecognizesOnLift) {
    Fixture f;
    auto tap = f.attach<UITapGestureRecognizer>();
    EXPECT_EQ(tap->view(), f.view);
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Possible);
    // The finger drifts by 2 and 1 points before lifting, which a tap tolerates.
    tap->handleTouch(UITouchPhase::Ended, {152, 151}, f.now());
    EXPECT_EQ(tap->state(), S::Recognized);
    // Ended and Recognized compare as the same state, so this matches the check above. The single
    // entry also shows that a tap sends no action while it is still possible.
    EXPECT_EQ(f.actions, (std::vector<S>{S::Ended}));
    EXPECT_EQ(tap->locationInView(f.view), (CGPoint{52, 51}));
    EXPECT_EQ(tap->locationInView(nullptr), (CGPoint{152, 151}));
    // The next sequence starts from Possible again.
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Possible);
}

TEST(GestureTest, TapFailsWhenMovedOrWithTheWrongFingerCount) {
    Fixture f;
    auto tap = f.attach<UITapGestureRecognizer>();
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    // Twenty points sideways are too far for a tap. The failure holds even though the finger
    // returns to its starting point before it lifts.
    tap->handleTouch(UITouchPhase::Moved, {170, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Failed);
    tap->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Failed);
    tap->setNumberOfTouchesRequired(2);
    // One finger is now too few, and the tap fails although it neither moved nor took long.
    tap->handleTouches(UITouchPhase::Began, {{150, 150}}, f.now());
    tap->handleTouches(UITouchPhase::Ended, {{150, 150}}, f.now());
    EXPECT_EQ(tap->state(), S::Failed);
    tap->handleTouches(UITouchPhase::Began, {{140, 150}, {160, 150}}, f.now());
    tap->handleTouches(UITouchPhase::Ended, {{140, 150}, {160, 150}}, f.now());
    EXPECT_EQ(tap->state(), S::Recognized);
    // With two fingers the location is the point midway between them: (150,150) in the parent,
    // (50,50) in the view.
    EXPECT_EQ(tap->locationInView(f.view), (CGPoint{50, 50}));
    EXPECT_TRUE(f.actions.size() == 1u);
}

TEST(GestureTest, DoubleTapNeedsTheSecondTapInTime) {
    Fixture f;
    auto tap = f.attach<UITapGestureRecognizer>();
    tap->setNumberOfTapsRequired(2);
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    tap->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    // After the first tap the recogniser waits in Possible, and 0.2 s is soon enough for the
    // second.
    RunLoop::main().advance(0.2);
    EXPECT_EQ(tap->state(), S::Possible);
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    tap->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Recognized);

    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    tap->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    // No touch arrives here, so the failure comes from the passing of time on the run loop alone.
    // It sends no action, which keeps the list at the one entry of the first double tap.
    RunLoop::main().advance(0.36);
    EXPECT_EQ(tap->state(), S::Failed);
    EXPECT_EQ(f.actions.size(), 1u);
}

TEST(GestureTest, LongPressOnTheVirtualClock) {
    Fixture f;
    auto press = f.attach<UILongPressGestureRecognizer>();
    press->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    // The default hold time lies between the two checks: nothing has happened at 0.49 s, and the
    // press has begun at 0.51 s.
    RunLoop::main().advance(0.49);
    EXPECT_EQ(press->state(), S::Possible);
    RunLoop::main().advance(0.02);
    EXPECT_EQ(press->state(), S::Began);
    press->handleTouch(UITouchPhase::Moved, {180, 150}, f.now());  // moving after it began is fine
    EXPECT_EQ(press->state(), S::Changed);
    press->handleTouch(UITouchPhase::Ended, {180, 150}, f.now());
    EXPECT_EQ(f.actions, (std::vector<S>{S::Began, S::Changed, S::Ended}));

    // Lifting early or moving too far before the time fails.
    press->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    RunLoop::main().advance(0.2);
    press->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    EXPECT_EQ(press->state(), S::Failed);
    press->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    // Fifteen points are too many before the hold time is over, while the 30 points above did no
    // harm after the press had begun.
    press->handleTouch(UITouchPhase::Moved, {165, 150}, f.now());
    EXPECT_EQ(press->state(), S::Failed);
    // Moves well past the hold time, to show that a failed press does not begin later from a timer
    // left waiting.
    RunLoop::main().advance(1);
    EXPECT_EQ(f.actions.size(), 3u);
}

TEST(GestureTest, PanTranslationAndVelocity) {
    Fixture f;
    auto pan = f.attach<UIPanGestureRecognizer>();
    // The run loop is never advanced in this test. Velocity depends on the stamps passed with the
    // touches.
    double t = f.now();
    pan->handleTouch(UITouchPhase::Began, {150, 150}, t);
    pan->handleTouch(UITouchPhase::Moved, {155, 150}, t + 0.01);
    EXPECT_EQ(pan->state(), S::Possible);  // under 10 points
    pan->handleTouch(UITouchPhase::Moved, {170, 150}, t + 0.02);
    EXPECT_EQ(pan->state(), S::Began);
    // Translation counts from where the finger went down, not from where the pan began, so the
    // whole 20 points are reported.
    EXPECT_EQ(pan->translationInView(f.view), (CGPoint{20, 0}));
    pan->handleTouch(UITouchPhase::Moved, {180, 160}, t + 0.12);
    EXPECT_EQ(pan->state(), S::Changed);
    // The last move covered 10 points on each axis in 0.1 s, which makes 100 points per second.
    CGPoint v = pan->velocityInView(nullptr);
    EXPECT_NEAR(v.x, 100, 1e-3);
    EXPECT_NEAR(v.y, 100, 1e-3);
    // Setting the translation moves its origin to the present position. The next move from x 180
    // to 185 then reads as 5 and not as 35.
    pan->setTranslation({0, 0}, f.view);
    pan->handleTouch(UITouchPhase::Moved, {185, 160}, t + 0.2);
    EXPECT_EQ(pan->translationInView(f.view), (CGPoint{5, 0}));
    // In a scaled view the translation reads in that view's units.
    f.view->setTransform(CGAffineTransform::makeScale(2, 2));
    // The view is drawn at twice its size, so 5 points on screen are 2.5 of its own units.
    EXPECT_EQ(pan->translationInView(f.view), (CGPoint{2.5, 0}));
    pan->handleTouch(UITouchPhase::Ended, {185, 160}, t + 0.3);
    // The two changes are the moves at 0.12 and 0.2 s. Setting the translation sent no action.
    EXPECT_EQ(f.actions, (std::vector<S>{S::Began, S::Changed, S::Changed, S::Ended}));

    pan->handleTouch(UITouchPhase::Began, {150, 150}, t + 1);
    pan->handleTouch(UITouchPhase::Ended, {152, 150}, t + 1.1);
    EXPECT_EQ(pan->state(), S::Failed);
}

TEST(GestureTest, SwipeDirectionDistanceAndTime) {
    Fixture f;
    auto swipe = f.attach<UISwipeGestureRecognizer>();
    // The directions are flags, so one recogniser can accept several.
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft | UISwipeGestureRecognizerDirectionUp);
    double t = f.now();
    struct Case {
        CGPoint end;
        double duration;
        S expected;
    };
    // All cases start at (150,150). Sixty points in an allowed direction pass and 30 do not, and
    // the last case shows that 50 are enough.
    const std::vector<Case> cases = {
        {{90, 150}, 0.2, S::Recognized},   // left 60
        {{150, 90}, 0.2, S::Recognized},   // up 60
        {{210, 150}, 0.2, S::Failed},      // right: not allowed
        {{120, 150}, 0.2, S::Failed},      // too short
        {{90, 150}, 0.8, S::Failed},       // too slow
        {{100, 100}, 0.2, S::Recognized},  // diagonal, mostly left... equal: vertical wins → up
    };
    for (const auto& c : cases) {
        swipe->handleTouch(UITouchPhase::Began, {150, 150}, t);
        // No move is sent, so direction, distance and speed are judged from the first and last
        // points alone.
        swipe->handleTouch(UITouchPhase::Ended, c.end, t + c.duration);
        EXPECT_EQ(swipe->state(), c.expected) << c.end.x << "," << c.end.y;
        // The next case starts a full second later, past the longest duration of 0.8 s, so the
        // stamps never run backwards.
        t += 1;
    }
}

TEST(GestureTest, DelegateAndEnabledGateRecognition) {
    Fixture f;
    auto tap = f.attach<UITapGestureRecognizer>();
    auto delegate = std::make_shared<Refuser>();
    tap->setDelegate(delegate);
    // A refused touch leaves the recogniser untouched in Possible, whereas refusing to begin,
    // tried next, turns it to Failed. Neither sends an action.
    delegate->receive = false;
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    tap->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Possible);  // never saw the touch
    delegate->receive = true;
    delegate->begin = false;
    tap->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    tap->handleTouch(UITouchPhase::Ended, {150, 150}, f.now());
    EXPECT_EQ(tap->state(), S::Failed);
    EXPECT_TRUE(f.actions.empty());

    // The pan has no delegate, so the refusal still set on the tap's delegate does not hold it
    // back.
    auto pan = f.attach<UIPanGestureRecognizer>();
    pan->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    pan->handleTouch(UITouchPhase::Moved, {190, 150}, f.now());
    EXPECT_EQ(pan->state(), S::Began);
    // Disabling a recogniser in the middle of a gesture cancels it and sends one more action.
    pan->setEnabled(false);
    EXPECT_EQ(pan->state(), S::Cancelled);
    EXPECT_FALSE(tap->shouldRecognizeSimultaneouslyWith(*pan));
    delegate->together = true;
    EXPECT_TRUE(pan->shouldRecognizeSimultaneouslyWith(*tap));  // either side's delegate may allow it

    pan->setEnabled(true);
    pan->handleTouch(UITouchPhase::Began, {150, 150}, f.now());
    pan->handleTouch(UITouchPhase::Moved, {190, 150}, f.now());
    // The pan has already begun, so losing to another recogniser ends it as Cancelled and not as
    // Failed, and the action hears of it.
    pan->failBecauseOtherRecognized();
    EXPECT_EQ(pan->state(), S::Cancelled);
    EXPECT_EQ(f.actions, (std::vector<S>{S::Began, S::Cancelled, S::Began, S::Cancelled}));
}

TEST(GestureTest, RecognizersMoveBetweenViews) {
    Fixture f;
    auto tap = f.attach<UITapGestureRecognizer>();
    // A recogniser belongs to one view at a time, so adding it to the parent also takes it off the
    // first view.
    f.root->addGestureRecognizer(tap);
    EXPECT_TRUE(f.view->gestureRecognizers().empty());
    EXPECT_EQ(tap->view(), f.root);
    f.root->removeGestureRecognizer(tap);
    EXPECT_EQ(tap->view(), nullptr);
    EXPECT_TRUE(tap->cancelsTouchesInView());
}
