#pragma once
// Gesture recognisers: a state machine fed with touches, target–action
// blocks and a delegate.
//
// Touch entry point (for the touch driver and tests): handleTouches(phase,
// points, timestamp) with every finger's location in window coordinates
// (the coordinates of the top-most view of the attached view's tree). The
// driver calls it for each recogniser attached to the hit view and its
// ancestors, before delivering the touches to the views; when a recogniser
// recognises and cancelsTouchesInView() is true, the driver cancels the
// touches in the view. A touch sequence begins with Began and ends with
// Ended or Cancelled. Recognisers that need time (long press, multi-tap)
// use timers on the main run loop.
//
// States: Possible → (Began → Changed* → Ended | Cancelled) for continuous
// gestures, Possible → Ended (Recognized) for discrete ones, or → Failed.
// The final state stays readable until the next sequence begins, when the
// recogniser resets to Possible.
#include <functional>
#include <vector>

#include "core/NSObject.h"
#include "core/RunLoop.h"
#include "uikit/Geometry.h"
#include "uikit/UITouch.h"

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& /*recognizer*/) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& /*recognizer*/, CGPoint /*windowPoint*/) {
        return true;
    }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& /*recognizer*/,
                                                                UIGestureRecognizer& /*other*/) {
        return false;
    }
};

class UIGestureRecognizer : public NSObject {
public:
    using Action = std::function<void(UIGestureRecognizer& recognizer)>;

    UIGestureRecognizer() = default;
    // Adds a target–action pair with no owner.
    explicit UIGestureRecognizer(Action action);
    ~UIGestureRecognizer() override;

    // The action runs on every state change to Began, Changed, Ended
    // (Recognized) or Cancelled while the target lives (null: no owner).
    void addTarget(Weak<NSObject> target, Action action);
    void removeTarget(const NSObject* target);

    UIGestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Disabling cancels a gesture in progress.
    void setEnabled(bool enabled);
    Ref<UIView> view() const { return view_.lock(); }
    Ref<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<UIGestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool on) { delaysTouchesBegan_ = on; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool on) { delaysTouchesEnded_ = on; }

    // The centroid of the current (or last) touches in a view's coordinates
    // (null: window coordinates).
    CGPoint locationInView(const UIView* view) const;
    CGPoint locationInView(const Ref<UIView>& view) const { return locationInView(view.get()); }
    std::size_t numberOfTouches() const { return touches_.size(); }
    CGPoint locationOfTouch(std::size_t index, const UIView* view) const;

    // --- Touch driver entry points -------------------------------------------
    void handleTouches(UITouchPhase phase, const std::vector<CGPoint>& windowPoints, double timestamp);
    void handleTouch(UITouchPhase phase, CGPoint windowPoint, double timestamp) {
        handleTouches(phase, {windowPoint}, timestamp);
    }
    // Asks the delegates of both recognisers.
    bool shouldRecognizeSimultaneouslyWith(UIGestureRecognizer& other);
    // Another recogniser won: a pending gesture fails, one in progress is cancelled.
    void failBecauseOtherRecognized();
    bool isInProgress() const;
    bool isFinished() const;

    // Set by UIView::addGestureRecognizer / removeGestureRecognizer.
    void attachToView(const Weak<UIView>& view) { view_ = view; }

protected:
    // Subclasses implement the recognition with these hooks.
    virtual void touchesBegan(double /*timestamp*/) {}
    virtual void touchesMoved(double /*timestamp*/) {}
    virtual void touchesEnded(double /*timestamp*/) {}
    virtual void touchesCancelled(double /*timestamp*/);
    // Called when a new sequence starts from a final state, and on cancel.
    virtual void reset();

    // Moves the state machine and runs the actions. A move to Began or
    // Recognized asks the delegate first (refusal fails the gesture).
    void setState(UIGestureRecognizerState state);
    // Schedules a block on the main run loop that is dropped on reset.
    void schedule(double delay, std::function<void()> block);
    void cancelScheduled();

    // Current touch locations (window coordinates) and where they began.
    const std::vector<CGPoint>& touches() const { return touches_; }
    CGPoint centroid() const;
    CGPoint startCentroid() const { return startCentroid_; }
    double startTime() const { return startTime_; }

private:
    struct TargetAction {
        Weak<NSObject> target;
        bool hasTarget = false;
        Action action;
    };
    void sendActions();

    std::vector<TargetAction> targets_;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    bool enabled_ = true;
    bool ignoring_ = false;
    Weak<UIView> view_;
    Weak<UIGestureRecognizerDelegate> delegate_;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
    std::vector<CGPoint> touches_;
    CGPoint lastCentroid_;
    CGPoint startCentroid_;
    double startTime_ = 0;
    std::vector<RunLoop::TaskId> scheduled_;
};
