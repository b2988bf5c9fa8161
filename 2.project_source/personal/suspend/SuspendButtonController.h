#pragma once
// A floating button above a shared superview: dragged with one finger, it
// snaps to the nearer side edge when let go; five seconds after the last
// touch (and, with style 1, every 30 seconds) it tucks half of itself behind
// the right screen edge, and the next touch brings it out. Its pictures come
// from a data source (mode 0 normal, 1 first showing, 2 tucked). Main thread
// only; every timer goes with releaseFloat().
#include <cstdint>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class NSTimer;
class SuspendButtonController;
class ShapedButton;
class UIImage;
class UIPanGestureRecognizer;
class UIView;

class SuspendButtonControllerDatasource {
public:
    virtual ~SuspendButtonControllerDatasource() = default;
    virtual Ref<UIImage> suspendButtonControllerImage(SuspendButtonController& controller, std::int64_t mode) = 0;
};

class SuspendButtonController : public NSObject {
public:
    static constexpr CGFloat kButtonSize = 63;
    static constexpr CGFloat kEdgeMargin = 6;
    static constexpr CGFloat kTopMargin = 20;
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kTuckDelay = 5;
    static constexpr double kIdleInterval = 30;

    ~SuspendButtonController() override;

    // The view that buttons made later go into.
    static void setSuspendSuperView(const Ref<UIView>& view);
    static Ref<UIView> suspendSuperView();
    // The main screen's application frame: below the 20-point status bar.
    static CGRect applicationFrame();

    Ref<SuspendButtonControllerDatasource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(Weak<SuspendButtonControllerDatasource> source) { dataSource_ = std::move(source); }

    // The button, made on the first call.
    Ref<ShapedButton> getFloatButton();
    const Ref<ShapedButton>& btnFloatT() const { return btnFloatT_; }
    bool isBtnFloatExist() const { return btnFloatT_ != nullptr; }
    // Tucked at the edge now (only while the button exists).
    bool suspendEdgeNow() const { return btnFloatT_ && suspendEdgeNow_; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    std::int64_t suspendButtonMoveToEdgeStyle() const { return moveToEdgeStyle_; }
    void setSuspendButtonMoveToEdgeStyle(std::int64_t style);
    // Whether the idle timer runs, and whether a tuck is scheduled.
    bool isIdleTimerRunning() const;
    bool isTuckPending() const;

    void moveToEdge();
    void flagInteractive();
    void handlePanGesture(UIPanGestureRecognizer& recognizer);
    Ref<UIImage> imageWithMode(std::int64_t mode, bool reverse);
    void setSuspendButtonImage(const Ref<UIImage>& image);
    void invalidateTimer();
    void releaseFloat();

protected:
    void cancelTuck();
    void scheduleTuck();

private:
    Weak<SuspendButtonControllerDatasource> dataSource_;
    Ref<ShapedButton> btnFloatT_;
    Ref<UIPanGestureRecognizer> panGestureT_;
    Ref<NSTimer> timerNoInteractive_;
    Ref<NSTimer> tuckTimer_;
    bool suspendEdgeNow_ = false;
    std::int64_t moveToEdgeStyle_ = 0;
    bool hidden_ = false;
    CGPoint dragStart_;
};
