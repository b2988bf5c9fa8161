#pragma once
// Views: a tree of rectangles with geometry (frame, bounds, center,
// transform), appearance, hit-testing, coordinate conversion, autoresizing,
// a layout pass, gesture recognisers and block animations on the run loop's
// clock. Geometry lives in the view's layer (layer()).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "layout/LayoutItem.h"
#include "uikit/CALayer.h"
#include "uikit/Geometry.h"
#include "uikit/UIResponder.h"
#include "uikit/ViewAttribute.h"

class UIColor;
class UIEvent;
class UIGestureRecognizer;
class NSLayoutConstraint;
class LayoutEngine;
class ConstraintMaker;

// --- Autoresizing ------------------------------------------------------------
using UIViewAutoresizing = std::uint32_t;
inline constexpr UIViewAutoresizing UIViewAutoresizingNone = 0;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleLeftMargin = 1 << 0;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleWidth = 1 << 1;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleRightMargin = 1 << 2;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleTopMargin = 1 << 3;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleHeight = 1 << 4;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleBottomMargin = 1 << 5;

enum class UIViewContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// --- Animation options -------------------------------------------------------
using UIViewAnimationOptions = std::uint32_t;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionLayoutSubviews = 1 << 0;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionAllowUserInteraction = 1 << 1;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionBeginFromCurrentState = 1 << 2;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionRepeat = 1 << 3;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionAutoreverse = 1 << 4;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionOverrideInheritedDuration = 1 << 5;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionOverrideInheritedCurve = 1 << 6;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionAllowAnimatedContent = 1 << 7;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionShowHideTransitionViews = 1 << 8;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionOverrideInheritedOptions = 1 << 9;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveEaseInOut = 0 << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveEaseIn = 1 << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveEaseOut = 2 << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionCurveLinear = 3 << 16;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionNone = 0 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionFlipFromLeft = 1 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionFlipFromRight = 2 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionCurlUp = 3 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionCurlDown = 4 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionCrossDissolve = 5 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionFlipFromTop = 6 << 20;
inline constexpr UIViewAnimationOptions UIViewAnimationOptionTransitionFlipFromBottom = 7 << 20;

// intrinsicContentSize() for an axis without a natural size.
inline constexpr CGFloat UIViewNoIntrinsicMetric = -1;

// --- Auto layout ---------------------------------------------------------------
using UILayoutPriority = LayoutPriority;
inline constexpr UILayoutPriority UILayoutPriorityRequired = LayoutPriorityRequired;
inline constexpr UILayoutPriority UILayoutPriorityDefaultHigh = LayoutPriorityDefaultHigh;
inline constexpr UILayoutPriority UILayoutPriorityDefaultLow = LayoutPriorityDefaultLow;
inline constexpr UILayoutPriority UILayoutPriorityFittingSizeLevel = LayoutPriorityFittingSizeLevel;
using UILayoutConstraintAxis = LayoutAxis;
inline constexpr UILayoutConstraintAxis UILayoutConstraintAxisHorizontal = LayoutAxis::Horizontal;
inline constexpr UILayoutConstraintAxis UILayoutConstraintAxisVertical = LayoutAxis::Vertical;
// Targets of systemLayoutSizeFittingSize: as small / as large as the
// constraints allow.
inline constexpr CGSize UILayoutFittingCompressedSize{0, 0};
inline constexpr CGSize UILayoutFittingExpandedSize{1e6, 1e6};

// A view is also a layout item: its constraints are solved by the engine of
// its tree (the window's, or the root view's for a tree outside a window), in
// that tree's top-most coordinates; layoutIfNeeded applies the solved frames
// in superview coordinates. See docs/platform-uikit-autolayout.md.
class UIView : public UIResponder, public LayoutItem {
public:
    explicit UIView(const CGRect& frame = CGRect());
    ~UIView() override;

    // The backing layer (created on first use by makeLayer()).
    const Ref<CALayer>& layer() const;

    // --- Geometry -----------------------------------------------------------
    // With a transform, frame is the bounding box of the transformed bounds.
    // Setting the frame with a non-identity transform moves the center only.
    CGRect frame() const;
    void setFrame(const CGRect& frame);
    CGRect bounds() const;
    // A new origin scrolls the content; a new size lays out again.
    void setBounds(const CGRect& bounds);
    CGPoint center() const;
    void setCenter(CGPoint center);
    CGAffineTransform transform() const;
    void setTransform(const CGAffineTransform& transform);

    // --- Appearance ---------------------------------------------------------
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    // Observers of changes of `hidden` (called with the new value, only when
    // it changes). The id removes the observer.
    using HiddenObserverId = std::uint64_t;
    HiddenObserverId addHiddenObserver(std::function<void(bool hidden)> observer);
    void removeHiddenObserver(HiddenObserverId id);
    CGFloat alpha() const;
    void setAlpha(CGFloat alpha);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    Ref<UIColor> backgroundColor() const;
    virtual void setBackgroundColor(const Ref<UIColor>& color);
    // The view's own tint, or its superview's, or the system blue.
    Ref<UIColor> tintColor() const;
    void setTintColor(const Ref<UIColor>& color);
    // Called on the view and its subtree when the effective tint changes.
    virtual void tintColorDidChange() {}
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool on) { exclusiveTouch_ = on; }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
    // Marks the content for redrawing by the renderer.
    void setNeedsDisplay();
    // Custom drawing of the content, called by the renderer with the current
    // graphics context set; the default draws nothing.
    virtual void drawRect(const CGRect& /*rect*/) {}

    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    // Depth-first, the view itself first.
    Ref<UIView> viewWithTag(std::int64_t tag);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool on) { accessibilityElement_ = on; }

    // --- View tree ----------------------------------------------------------
    const std::vector<Ref<UIView>>& subviews() const { return subviews_; }
    Ref<UIView> superview() const { return superview_.lock(); }
    // The top-most ancestor (or the view itself) when it is a window.
    Ref<UIView> window() const;
    virtual bool isWindow() const { return false; }

    // Adding a view that has another superview moves it; adding a view to
    // itself or to one of its own descendants is ignored.
    void addSubview(const Ref<UIView>& view);
    void insertSubview(const Ref<UIView>& view, std::size_t index);
    void insertSubviewAbove(const Ref<UIView>& view, const Ref<UIView>& sibling);
    void insertSubviewBelow(const Ref<UIView>& view, const Ref<UIView>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const Ref<UIView>& view);
    void sendSubviewToBack(const Ref<UIView>& view);
    void exchangeSubviewAtIndex(std::size_t index1, std::size_t index2);
    // True for the view itself and its descendants.
    bool isDescendantOfView(const UIView* view) const;

    // Hooks around tree changes. willMoveToSuperview/Window get the new
    // superview/window (null when leaving); the did-hooks run afterwards.
    virtual void willMoveToSuperview(UIView* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIView* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(UIView* /*subview*/) {}
    virtual void willRemoveSubview(UIView* /*subview*/) {}

    // --- Responder chain ----------------------------------------------------
    // The controller whose root view this is (set by the controller).
    void setViewDelegateController(Weak<UIResponder> controller) { viewController_ = std::move(controller); }
    Ref<UIResponder> viewDelegateController() const { return viewController_.lock(); }
    // The controller when this is a controller's root view, else the superview.
    Ref<UIResponder> nextResponder() const override;
    // Resigns the first responder when it is this view or inside it; with
    // `force` text inputs resign without asking their delegates. True when
    // nothing inside the view is first responder afterwards.
    bool endEditing(bool force);

    // --- Layout -------------------------------------------------------------
    // Override to place subviews; the default does nothing.
    virtual void layoutSubviews() {}
    // Marks the view for layout; in a window a layout pass is queued on the
    // main run loop.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Lays out the view and its subtree now: the constraints of the view's
    // tree are solved and the frames of constrained views applied, then every
    // view of the subtree marked for layout gets layoutSubviews() before its
    // subviews are visited (again when that moved views the constraints pin).
    void layoutIfNeeded();
    virtual CGSize sizeThatFits(CGSize size) const;
    // Sets the bounds size to sizeThatFits(current size), keeping the origin.
    void sizeToFit();
    // UIViewNoIntrinsicMetric on axes without a natural size.
    virtual CGSize intrinsicContentSize() const;
    void invalidateIntrinsicContentSize();
    bool intrinsicContentSizeInvalidated() const { return intrinsicInvalid_; }
    // The size the constraints give the view, pulled towards `target` at the
    // fitting-size level (UILayoutFittingCompressedSize / ExpandedSize), or at
    // the given priorities (a required horizontal one fixes the width, as
    // self-sizing cells do). Frames are left as they were.
    CGSize systemLayoutSizeFittingSize(CGSize target) const;
    CGSize systemLayoutSizeFittingSize(CGSize target, UILayoutPriority horizontalFittingPriority,
                                       UILayoutPriority verticalFittingPriority) const;

    UIViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(UIViewAutoresizing mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    // translatesAutoresizingMaskIntoConstraints() and the hugging and
    // compression resistance priorities come from LayoutItem. Turning
    // translation off makes the view take part in its tree's layout.
    void setTranslatesAutoresizingMaskIntoConstraints(bool on);
    // The constraints held by this view, installed in the tree's engine. The
    // items must be in this view's tree (the view or its descendants, as on
    // the platform: their closest common ancestor holds them). A view
    // leaving its superview takes the constraints within its subtree along;
    // those between it and the rest of the old tree are removed.
    void addConstraint(const Ref<NSLayoutConstraint>& constraint);
    void addConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints);
    void removeConstraint(const Ref<NSLayoutConstraint>& constraint);
    void removeConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints);
    const std::vector<Ref<NSLayoutConstraint>>& constraints() const { return constraints_; }
    // The attributes for constraints (ConstraintMaker's equalTo).
    ViewAttribute layoutLeft() { return attribute(NSLayoutAttribute::Left); }
    ViewAttribute layoutRight() { return attribute(NSLayoutAttribute::Right); }
    ViewAttribute layoutTop() { return attribute(NSLayoutAttribute::Top); }
    ViewAttribute layoutBottom() { return attribute(NSLayoutAttribute::Bottom); }
    ViewAttribute layoutLeading() { return attribute(NSLayoutAttribute::Leading); }
    ViewAttribute layoutTrailing() { return attribute(NSLayoutAttribute::Trailing); }
    ViewAttribute layoutWidth() { return attribute(NSLayoutAttribute::Width); }
    ViewAttribute layoutHeight() { return attribute(NSLayoutAttribute::Height); }
    ViewAttribute layoutCenterX() { return attribute(NSLayoutAttribute::CenterX); }
    ViewAttribute layoutCenterY() { return attribute(NSLayoutAttribute::CenterY); }
    ViewAttribute layoutFirstBaseline() { return attribute(NSLayoutAttribute::FirstBaseline); }
    ViewAttribute layoutLastBaseline() { return attribute(NSLayoutAttribute::LastBaseline); }

    // LayoutItem hooks.
    std::string layoutDescription() const override;
    LayoutSize layoutIntrinsicSize() const override;
    LayoutRect layoutAutoresizingFrame() const override;

    // --- Coordinates --------------------------------------------------------
    // Between any two views of a tree; a null view means the window (the
    // top-most ancestor's coordinates).
    CGPoint convertPoint(CGPoint point, const UIView* toView) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* fromView) const;
    CGRect convertRect(const CGRect& rect, const UIView* toView) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* fromView) const;
    CGPoint convertPointToWindow(CGPoint point) const;
    CGPoint convertPointFromWindow(CGPoint point) const;
    // Overloads for Ref arguments.
    CGPoint convertPoint(CGPoint p, const Ref<UIView>& v) const { return convertPoint(p, v.get()); }
    CGPoint convertPointFromView(CGPoint p, const Ref<UIView>& v) const { return convertPointFromView(p, v.get()); }
    CGRect convertRect(const CGRect& r, const Ref<UIView>& v) const { return convertRect(r, v.get()); }
    CGRect convertRectFromView(const CGRect& r, const Ref<UIView>& v) const { return convertRectFromView(r, v.get()); }

    // --- Hit-testing --------------------------------------------------------
    // The deepest visible, interactive descendant (or self) containing the
    // point (in this view's coordinates); subviews are tried front to back
    // (last first). Hidden views, alpha < 0.01 and disabled interaction are
    // skipped; points outside pointInside() are skipped with their subtree.
    virtual Ref<UIView> hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event) const;

    // --- Gesture recognisers ------------------------------------------------
    void addGestureRecognizer(const Ref<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const Ref<UIGestureRecognizer>& recognizer);
    const std::vector<Ref<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // --- Animations ---------------------------------------------------------
    // The animations block runs at once (final values apply immediately);
    // animatable property changes inside it are recorded on the views' layers
    // under their key paths ("position", "bounds", "opacity", "transform",
    // "backgroundColor"). The completion runs on the main run loop when the
    // clock passes delay + duration with true; with a zero duration on the
    // next turn. Removing an animation it recorded from a layer (for example
    // layer()->removeAllAnimations()) runs the completion at once with false
    // (and not again). Nested blocks use the outer duration and delay unless
    // their options override the inherited duration. The Repeat option never
    // completes on its own.
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;
    static void animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                    const Animations& animations, const Completion& completion);
    static void animateWithDuration(double duration, const Animations& animations, const Completion& completion);
    static void animateWithDuration(double duration, const Animations& animations);
    static void animateWithDuration(double duration, double delay, CGFloat dampingRatio, CGFloat initialVelocity,
                                    UIViewAnimationOptions options, const Animations& animations,
                                    const Completion& completion);
    // Records a "transition" animation on the view's layer with the same timing rules.
    static void transitionWithView(const Ref<UIView>& view, double duration, UIViewAnimationOptions options,
                                   const Animations& animations, const Completion& completion);
    static void performWithoutAnimation(const Animations& actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // True while an animations block runs.
    static bool isInAnimationBlock();

protected:
    void didInit() override;
    // The layer to create for this view class (a CAShapeLayer, ...).
    virtual Ref<CALayer> makeLayer() const;
    // Called after the bounds size changed (children were autoresized).
    virtual void boundsSizeDidChange(CGSize /*oldSize*/) {}
    // Records an animatable change when inside an animations block.
    void recordAnimation(const std::string& keyPath, CAValue from, CAValue to);

private:
    friend class CALayer;
    void layerBoundsDidChange(CGSize oldSize);
    void resizeSubviewsWithOldSize(CGSize oldSize);
    void autoresizeWithSuperviewOldSize(CGSize oldSize, CGSize newSize);
    void insertSubviewAt(const Ref<UIView>& view, std::size_t index);
    void placeSublayerOf(std::size_t index);
    void notifyWillMoveToWindow(UIView* newWindow);
    void notifyDidMoveToWindow();
    void notifyTintChanged();
    void layoutSubtree();
    // A walk over the subviews that the hooks it calls may change: it visits
    // the list as it was when the walk began. A change copies that list first;
    // a walk during which nothing changes copies nothing.
    struct SubviewWalk {
        std::vector<Ref<UIView>> before;
        bool copied = false;
        SubviewWalk* outer = nullptr;
    };
    template <class Visit>
    void walkSubviews(const Visit& visit);
    void keepSubviewsForWalks();
    ViewAttribute attribute(NSLayoutAttribute attribute) { return {selfRef<UIView>(), attribute}; }
    // Auto layout bookkeeping.
    UIView* rootView() const;
    LayoutEngine* treeEngine(bool create) const;
    void joinLayoutTree();
    void leaveLayoutTree();
    void installConstraint(const Ref<NSLayoutConstraint>& constraint);
    void applyLayoutFrames(LayoutEngine& engine);
    bool pinnedFramesMoved(LayoutEngine& engine) const;
    // Maps a point from this view's coordinates to its superview's and back.
    CGPoint pointToSuperview(CGPoint p) const;
    CGPoint pointFromSuperview(CGPoint p) const;
    // Several points at once, the chain of superviews walked once.
    void pointsToWindow(CGPoint* points, std::size_t count) const;
    void pointsFromWindow(CGPoint* points, std::size_t count) const;

    mutable Ref<CALayer> layer_;
    CGRect initialFrame_;
    bool opaque_ = true;
    Ref<UIColor> tintColor_;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
    std::int64_t tag_ = 0;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
    bool accessibilityElement_ = false;
    std::vector<Ref<UIView>> subviews_;
    SubviewWalk* subviewWalk_ = nullptr;  // the innermost walk over subviews_ under way
    Weak<UIView> superview_;
    Weak<UIResponder> viewController_;
    bool needsLayout_ = true;
    RunLoop::TaskId layoutPass_ = 0;  // the window's queued layout pass
    bool intrinsicInvalid_ = false;
    UIViewAutoresizing autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    std::vector<Ref<UIGestureRecognizer>> gestureRecognizers_;
    std::vector<Ref<NSLayoutConstraint>> constraints_;
    std::vector<std::pair<HiddenObserverId, std::function<void(bool)>>> hiddenObservers_;
    HiddenObserverId nextHiddenObserver_ = 1;
    // The engine of the tree this view is the root of (created on demand).
    mutable std::unique_ptr<LayoutEngine> treeEngine_;
    // What ConstraintMaker made for this view, and the views that hold it.
    friend class ConstraintMaker;
    std::vector<std::pair<Weak<NSLayoutConstraint>, Weak<UIView>>> madeConstraints_;
};
