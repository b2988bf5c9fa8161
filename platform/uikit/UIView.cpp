/*
 * Backs a view with a layer and adds the view tree, layout, coordinate conversion, hit-testing and
 * block animations on top. The setters for geometry, alpha and background write the layer at once
 * and, inside an animation block, also record the step from the old value to the new. Insertion
 * goes through insertSubviewAt, which moves constraints between layout engines when a subtree
 * changes tree; a tree's engine lives on its root view. A layout request queues one pass on the
 * window, which solves the constraints, applies frames from the root down and then runs
 * layoutSubviews.
 */
#include "uikit/UIView.h"

#include <cctype>
#include <cstdio>
#include <typeinfo>

#include "core/Log.h"
#include "core/RunLoop.h"
#include "layout/LayoutConstraint.h"
#include "layout/LayoutEngine.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/UIColor.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UIViewControllerHooks.h"

// --- Animation context ---------------------------------------------------------

namespace {

// One animateWithDuration call: its completion runs once, with true when the
// clock passes its end, with false when one of its recorded animations is removed.
// The run loop's end task owns it; the recorded animations only point at it, so
// a completion that captures an animated view makes no cycle through the view's
// layer. A repeating block has no end task: its animations own it.
struct AnimationGroup {
    // Emptied by finish() before it is called, so whatever the completion captured is released
    // once it has run.
    UIView::Completion completion;
    bool done = false;
    // The pending end task, or 0 when none is scheduled, as in a repeating block or before
    // runAnimations has scheduled it.
    RunLoop::TaskId task = 0;

    // Both the end task and a removed animation may call this; the first call wins and later ones
    // return at once. The flag is set before the completion runs, so a completion that removes
    // further animations of the same block cannot start it again.
    void finish(bool finished) {
        if (done) return;
        done = true;
        if (task) RunLoop::main().cancel(task);
        task = 0;
        if (completion) {
            auto c = std::move(completion);
            completion = nullptr;
            c(finished);
        }
    }
};

// The settings of one running animations block. A damping of 0 means no spring, which is how
// addBlockAnimation tells the two kinds of block apart.
struct AnimationContext {
    double duration = 0;
    double delay = 0;
    UIViewAnimationOptions options = 0;
    CGFloat damping = 0;
    CGFloat velocity = 0;
    std::shared_ptr<AnimationGroup> group;
};

// Blocks nest, so the innermost one is at the back. An entry is there only while its block's code
// runs, not while its animations play.
std::vector<AnimationContext>& contextStack() {
    static std::vector<AnimationContext> stack;
    return stack;
}

bool& animationsEnabledFlag() {
    static bool enabled = true;
    return enabled;
}

// The curve sits in bits 16 to 19 of the options: 2 << 16 gives 2 and so "easeOut", while 0 and
// unlisted values fall back to "easeInEaseOut".
const char* curveName(UIViewAnimationOptions options) {
    switch ((options >> 16) & 0xF) {
        case 1: return "easeIn";
        case 2: return "easeOut";
        case 3: return "linear";
        default: return "easeInEaseOut";
    }
}

// Adds a recorded animation for the innermost animations block to a layer.
void addBlockAnimation(CALayer& layer, const std::string& keyPath, CAValue from, CAValue to) {
    // Nothing is recorded outside a block, with animations switched off or with a zero duration;
    // the caller has already set the final value on the layer, so the change then simply takes
    // effect at once.
    if (contextStack().empty() || !animationsEnabledFlag()) return;
    const AnimationContext& ctx = contextStack().back();
    if (ctx.duration <= 0) return;
    auto animation = CABasicAnimation::animationWithKeyPath(keyPath);
    animation->setFromValue(std::move(from));
    animation->setToValue(std::move(to));
    animation->setDuration(ctx.duration);
    // The begin time is a moment on the run loop's clock, not an offset, so the delay is added to
    // now. The end task is timed on the same loop.
    if (ctx.delay > 0) animation->setBeginTime(RunLoop::main().now() + ctx.delay);
    if (ctx.options & UIViewAnimationOptionRepeat) animation->setRepeatCount(CAAnimationRepeatForever);
    animation->setAutoreverses((ctx.options & UIViewAnimationOptionAutoreverse) != 0);
    animation->setTimingFunction(curveName(ctx.options));
    if (ctx.damping > 0) animation->setSpring(ctx.damping, ctx.velocity);
    if (ctx.options & UIViewAnimationOptionRepeat) {
        // A repeating block has no end task to keep its group alive, so the strong capture does
        // it. The completion can then only report false, on removal.
        animation->setCompletion([group = ctx.group](bool finished) {
            if (!finished) group->finish(false);
        });
    } else {
        // The weak capture leaves ownership to the end task. A natural end is ignored here because
        // that task reports true, once for the whole block.
        animation->setCompletion([weakGroup = std::weak_ptr<AnimationGroup>(ctx.group)](bool finished) {
            auto group = weakGroup.lock();
            if (group && !finished) group->finish(false);
        });
    }
    // A property animated again before the earlier animation ended gets a
    // second key, so that both complete in their own time (as the platform's
    // additive animations do).
    std::string key = keyPath;
    // Looks for the first free key: with "position" taken it tries "position-1", then
    // "position-2". Reusing a key would replace the running animation, and that removal would
    // finish its group with false.
    for (int n = 1; layer.animationForKey(key); ++n) key = keyPath + "-" + std::to_string(n);
    layer.addAnimation(animation, key);
}

// Runs the block with its context on the stack, so that setters called from it find their
// settings, then schedules the completion. The afterBlock step runs while the context is still
// there, which lets transitionWithView record its animation under the same settings.
void runAnimations(AnimationContext ctx, const UIView::Animations& animations, const UIView::Completion& completion,
                   const std::function<void(const AnimationContext&)>& afterBlock = nullptr) {
    auto& stack = contextStack();
    // A nested block takes over the outer timing: 0.2 s inside a 0.5 s block runs for 0.5 s,
    // unless the override option is set. The curve and the other options stay its own.
    if (!stack.empty() && !(ctx.options & UIViewAnimationOptionOverrideInheritedDuration)) {
        ctx.duration = stack.back().duration;
        ctx.delay = stack.back().delay;
    }
    // With animations disabled the delay goes too, so the completion is posted right away instead
    // of after the time the block asked for.
    if (!animationsEnabledFlag()) ctx.duration = 0, ctx.delay = 0;
    ctx.duration = std::max(0.0, ctx.duration);
    ctx.delay = std::max(0.0, ctx.delay);
    ctx.group = std::make_shared<AnimationGroup>();
    ctx.group->completion = completion;
    stack.push_back(ctx);
    if (animations) animations();
    if (afterBlock) afterBlock(ctx);
    stack.pop_back();

    auto group = ctx.group;
    // The block itself may have removed an animation it had just recorded. The completion has then
    // already run with false, and no end task is needed.
    if (group->done) return;
    auto& loop = RunLoop::main();
    if (ctx.duration > 0 && (ctx.options & UIViewAnimationOptionRepeat)) return;  // ends only when removed
    if (ctx.duration + ctx.delay <= 0) {
        // Even a block without duration completes through the run loop, so a caller never sees its
        // completion run before the animate call returns.
        group->task = loop.post([group] { group->finish(true); });
    } else {
        group->task = loop.postAfter(ctx.delay + ctx.duration, [group] { group->finish(true); });
    }
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------

UIView::UIView(const CGRect& frame) : initialFrame_(frame) {}

// The layer may be held elsewhere and outlive the view, so its back pointer is cleared; the
// recognisers are detached for the same reason. The queued pass holds the view only weakly, and
// cancelling it keeps the queue free of a task with nothing to do.
UIView::~UIView() {
    if (layoutPass_) RunLoop::main().cancel(layoutPass_);
    if (layer_) layer_->owner_ = nullptr;
    for (auto& recognizer : gestureRecognizers_) recognizer->attachToView({});
}

void UIView::didInit() {
    UIResponder::didInit();
    layer();
}

Ref<CALayer> UIView::makeLayer() const { return New<CALayer>(); }

// The layer is made on first use, so the geometry getters work even before didInit. It is stored
// before the owner and frame are set, so a call back into layer() during that setup finds it
// rather than making a second one.
const Ref<CALayer>& UIView::layer() const {
    if (!layer_) {
        layer_ = makeLayer();
        layer_->owner_ = const_cast<UIView*>(this);
        layer_->setFrame(initialFrame_);
    }
    return layer_;
}

// --- Geometry ----------------------------------------------------------------------

CGRect UIView::frame() const { return layer()->frame(); }
CGRect UIView::bounds() const { return layer()->bounds(); }
CGPoint UIView::center() const { return layer()->position(); }
CGAffineTransform UIView::transform() const { return layer()->affineTransform(); }

void UIView::recordAnimation(const std::string& keyPath, CAValue from, CAValue to) {
    addBlockAnimation(*layer(), keyPath, std::move(from), std::move(to));
}

// A frame is not animated as such but as the position and bounds it results in. Moving a view
// without resizing it records "position" only; widening it from 100 to 200 at a fixed left edge,
// with a centred anchor, moves the centre by 50 and records both.
void UIView::setFrame(const CGRect& frame) {
    CGPoint oldCenter = center();
    CGRect oldBounds = bounds();
    layer()->setFrame(frame);
    if (isInAnimationBlock()) {
        if (center() != oldCenter) recordAnimation("position", oldCenter, center());
        if (bounds() != oldBounds) recordAnimation("bounds", oldBounds, bounds());
    }
}

void UIView::setBounds(const CGRect& bounds) {
    CGRect old = this->bounds();
    // Negative sizes are folded to positive ones, so {-20, 10} becomes {20, 10}. The comparison
    // below uses the folded value, so setting the same size with another sign records nothing.
    CGRect b{bounds.origin, {std::fabs(bounds.size.width), std::fabs(bounds.size.height)}};
    layer()->setBounds(b);
    if (isInAnimationBlock() && old != b) recordAnimation("bounds", old, b);
}

void UIView::setCenter(CGPoint center) {
    CGPoint old = this->center();
    layer()->setPosition(center);
    if (isInAnimationBlock() && old != center) recordAnimation("position", old, center);
}

void UIView::setTransform(const CGAffineTransform& transform) {
    CGAffineTransform old = this->transform();
    layer()->setAffineTransform(transform);
    if (isInAnimationBlock() && !(old == transform)) recordAnimation("transform", old, transform);
}

// Subviews get their autoresized frames first, then layout is requested, and the size hook runs
// last, so it already sees the subviews at their new frames.
void UIView::layerBoundsDidChange(CGSize oldSize) {
    if (autoresizesSubviews_) resizeSubviewsWithOldSize(oldSize);
    setNeedsLayout();
    boundsSizeDidChange(oldSize);
}

void UIView::resizeSubviewsWithOldSize(CGSize oldSize) {
    CGSize newSize = bounds().size;
    // Resizing a child can run code that changes the subview list, so the loop goes over a copy,
    // which also keeps each child alive.
    auto children = subviews_;
    for (auto& child : children) child->autoresizeWithSuperviewOldSize(oldSize, newSize);
}

namespace {
// Distributes the change of the superview's extent over the flexible parts of
// one axis, in proportion to their current sizes (equally when all are 0).
void autoresizeAxis(bool flexMin, bool flexSize, bool flexMax, CGFloat& pos, CGFloat& size, CGFloat oldExtent,
                    CGFloat newExtent) {
    // Example: a view at 20 with size 60 in an extent of 100 that grows to 200. With both margins
    // flexible, each part is 20 of a total of 40 and gains 50, so the view moves to 70 and keeps
    // its size. With the size flexible as well, the total is 100 and it lands at 40 with size 120.
    CGFloat delta = newExtent - oldExtent;
    int count = int(flexMin) + int(flexSize) + int(flexMax);
    if (delta == 0 || count == 0) return;
    CGFloat minPart = pos, sizePart = size, maxPart = oldExtent - pos - size;
    CGFloat total = (flexMin ? minPart : 0) + (flexSize ? sizePart : 0) + (flexMax ? maxPart : 0);
    auto share = [&](bool flexible, CGFloat part) -> CGFloat {
        if (!flexible) return 0;
        // When the flexible parts add up to zero or less, proportions mean nothing, so the change
        // is split evenly between them.
        return total > 0 ? delta * part / total : delta / count;
    };
    pos += share(flexMin, minPart);
    // The size stops at 0 when the superview shrinks by more than the view can give. The far
    // margin is not stored; it follows from position and size.
    size = std::max<CGFloat>(0, size + share(flexSize, sizePart));
}
}  // namespace

void UIView::autoresizeWithSuperviewOldSize(CGSize oldSize, CGSize newSize) {
    UIViewAutoresizing m = autoresizingMask_;
    if (m == UIViewAutoresizingNone) return;
    CGRect f = frame();
    // Each axis is worked out on its own from the same mask. An axis without flexible parts keeps
    // its position and size, which pins the view to the left or top edge.
    autoresizeAxis(m & UIViewAutoresizingFlexibleLeftMargin, m & UIViewAutoresizingFlexibleWidth,
                   m & UIViewAutoresizingFlexibleRightMargin, f.origin.x, f.size.width, oldSize.width, newSize.width);
    autoresizeAxis(m & UIViewAutoresizingFlexibleTopMargin, m & UIViewAutoresizingFlexibleHeight,
                   m & UIViewAutoresizingFlexibleBottomMargin, f.origin.y, f.size.height, oldSize.height,
                   newSize.height);
    if (f != frame()) setFrame(f);
}

// --- Appearance ------------------------------------------------------------------------

bool UIView::isHidden() const { return layer()->isHidden(); }

void UIView::setHidden(bool hidden) {
    // Observers hear real changes only; setting the same state again returns before the layer is
    // touched.
    if (hidden == isHidden()) return;
    layer()->setHidden(hidden);
    // Because a copy is walked, an observer removed by another one during this loop is still
    // called for this change, and one added during it waits for the next.
    auto observers = hiddenObservers_;  // an observer may remove itself
    for (auto& [id, observer] : observers) observer(hidden);
}

// Returns the id to pass to removeHiddenObserver. An empty function is not stored and gives 0, so
// the loop in setHidden can call its entries without checking them.
UIView::HiddenObserverId UIView::addHiddenObserver(std::function<void(bool hidden)> observer) {
    if (!observer) return 0;
    HiddenObserverId id = nextHiddenObserver_++;
    hiddenObservers_.emplace_back(id, std::move(observer));
    return id;
}

void UIView::removeHiddenObserver(HiddenObserverId id) {
    std::erase_if(hiddenObservers_, [id](const auto& entry) { return entry.first == id; });
}
CGFloat UIView::alpha() const { return layer()->opacity(); }

void UIView::setAlpha(CGFloat alpha) {
    CGFloat old = this->alpha();
    // The new value is read back from the layer for the comparison and the recording, so the
    // animation ends at what the layer really stored.
    layer()->setOpacity(alpha);
    if (isInAnimationBlock() && old != this->alpha()) recordAnimation("opacity", old, this->alpha());
}

Ref<UIColor> UIView::backgroundColor() const { return layer()->backgroundColor(); }

void UIView::setBackgroundColor(const Ref<UIColor>& color) {
    Ref<UIColor> old = backgroundColor();
    layer()->setBackgroundColor(color);
    if (isInAnimationBlock() && !colorsEqual(old, color)) recordAnimation("backgroundColor", old, color);
}

// The tint is inherited: the nearest view up the chain with a colour of its own decides, starting
// with this one, and the system blue applies when none has any.
Ref<UIColor> UIView::tintColor() const {
    for (const UIView* v = this; v; v = v->superview_.lock().get()) {
        if (v->tintColor_) return v->tintColor_;
    }
    return UIColor::systemBlueColor();
}

void UIView::setTintColor(const Ref<UIColor>& color) {
    // Skipped only when it is the very same colour object. Another object of an equal colour is
    // still stored and announced.
    if (colorsEqual(tintColor_, color) && tintColor_ == color) return;
    tintColor_ = color;
    notifyTintChanged();
}

void UIView::notifyTintChanged() {
    tintColorDidChange();
    auto children = subviews_;
    for (auto& child : children) {
        // A child with its own tint is not affected, and neither is anything that inherits from
        // it, so the descent stops there.
        if (!child->tintColor_) child->notifyTintChanged();
    }
}

bool UIView::clipsToBounds() const { return layer()->masksToBounds(); }
void UIView::setClipsToBounds(bool clips) { layer()->setMasksToBounds(clips); }
void UIView::setNeedsDisplay() { layer()->setNeedsDisplay(); }

// Searches depth first, this view before its subviews and back to front among them. With a
// duplicate tag the first in that order is returned.
Ref<UIView> UIView::viewWithTag(std::int64_t tag) {
    if (tag_ == tag) return selfRef<UIView>();
    for (auto& child : subviews_) {
        if (auto found = child->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// --- View tree -------------------------------------------------------------------------------

Ref<UIView> UIView::window() const {
    // Raw pointers up the chain: every superview is owned by someone while its
    // subviews hold it weakly. weak_from_this() also works while the view is
    // being built or torn down (it then finds nothing rather than throwing).
    for (const UIView* v = this; v; v = v->superview_.lock().get()) {
        if (v->isWindow()) {
            return std::static_pointer_cast<UIView>(std::const_pointer_cast<NSObject>(v->weak_from_this().lock()));
        }
    }
    return nullptr;
}

// A view counts as its own descendant. The layout code relies on this when it asks whether a
// constraint names something inside a subtree, the subtree's top view included.
bool UIView::isDescendantOfView(const UIView* view) const {
    if (!view) return false;
    for (const UIView* v = this; v; v = v->superview_.lock().get()) {
        if (v == view) return true;
    }
    return false;
}

void UIView::addSubview(const Ref<UIView>& view) { insertSubviewAt(view, subviews_.size()); }

void UIView::insertSubview(const Ref<UIView>& view, std::size_t index) { insertSubviewAt(view, index); }

// Gives the index the view should have once it has been taken out of the list. In [A, B, C],
// placing A above B starts at 2, drops to 1 because A leaves from below B, and yields [B, A, C]. A
// sibling that is not in the list puts the view on top.
void UIView::insertSubviewAbove(const Ref<UIView>& view, const Ref<UIView>& sibling) {
    if (view == sibling) return;
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    // Moving a view from below the sibling shifts the sibling down by one.
    auto own = std::find(subviews_.begin(), subviews_.end(), view);
    if (own != subviews_.end() && own < it) --index;
    insertSubviewAt(view, index);
}

void UIView::insertSubviewBelow(const Ref<UIView>& view, const Ref<UIView>& sibling) {
    if (view == sibling) return;
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // With no such sibling here the view goes to the very back, the mirror image of
    // insertSubviewAbove, which puts it in front.
    if (it == subviews_.end()) return insertSubviewAt(view, 0);
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin());
    auto own = std::find(subviews_.begin(), subviews_.end(), view);
    if (own != subviews_.end() && own < it) --index;
    insertSubviewAt(view, index);
}

// Handles both a reorder and a move from another parent. The will-move hooks run while the view is
// still in its old place, the did-move hooks once list, superview link, engine and layer agree on
// the new one.
void UIView::insertSubviewAt(const Ref<UIView>& view, std::size_t index) {
    // Inserting a view into itself or into one of its own descendants would close a loop, and the
    // walks up the superview chain would never end.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    if (view->superview().get() == this) {
        // Reordering among siblings: no move hooks.
        keepSubviewsForWalks();
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
        placeSublayerOf(index);
        return;
    }
    // Both windows are read before anything moves. Moving within one window, or between two trees
    // without one, therefore triggers no window hooks.
    Ref<UIView> oldWindow = view->window();
    Ref<UIView> newWindow = window();
    bool windowChanges = oldWindow != newWindow;

    view->willMoveToSuperview(this);
    if (windowChanges) view->notifyWillMoveToWindow(newWindow.get());
    if (auto old = view->superview()) {
        // Must come while the superview link still leads to the old tree, since the old root and
        // its engine are found by climbing it. joinLayoutTree needs the opposite and runs once the
        // new link is set.
        view->leaveLayoutTree();
        old->willRemoveSubview(view.get());
        old->keepSubviewsForWalks();
        auto& list = old->subviews_;
        list.erase(std::find(list.begin(), list.end(), view));
        old->setNeedsLayout();
    }
    // Clamped only now, after the hooks and the removal from the old parent, so an index past the
    // end means on top.
    index = std::min(index, subviews_.size());
    keepSubviewsForWalks();
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = selfRef<UIView>();
    view->joinLayoutTree();
    placeSublayerOf(index);
    if (windowChanges) view->notifyDidMoveToWindow();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // A view without its own tint may inherit another colour in its new place, so it and its
    // inheriting subviews are told.
    if (!view->tintColor_) view->notifyTintChanged();
    // A request made while the view had no window only set its flag. Asking again now queues a
    // pass on the window it may have joined.
    view->setNeedsLayout();
    setNeedsLayout();
}

void UIView::placeSublayerOf(std::size_t index) {
    // Keeps the subviews' layers in the subviews' order; other sublayers
    // added to the layer directly stay where they are.
    const Ref<CALayer>& child = subviews_[index]->layer();
    // The layer goes directly below that of the next subview in front, so the list must already be
    // in its new order when this is called.
    if (index + 1 < subviews_.size()) {
        layer()->insertSublayerBelow(child, subviews_[index + 1]->layer());
    } else {
        layer()->addSublayer(child);
    }
}

void UIView::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    // The parent's list may hold the last strong reference. Without this one the view could be
    // destroyed at the erase below, with its did-move hooks still to run.
    auto keep = selfRef<UIView>();
    Ref<UIView> oldWindow = window();
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWillMoveToWindow(nullptr);
    // Same rule as on insertion: the constraints are split off before the superview link is cut,
    // because the old root is found through it.
    leaveLayoutTree();
    parent->keepSubviewsForWalks();
    auto& list = parent->subviews_;
    list.erase(std::find(list.begin(), list.end(), keep));
    superview_.reset();
    layer()->removeFromSuperlayer();
    if (oldWindow) notifyDidMoveToWindow();
    didMoveToSuperview();
    if (!tintColor_) notifyTintChanged();
    parent->setNeedsLayout();
}

void UIView::notifyWillMoveToWindow(UIView* newWindow) {
    willMoveToWindow(newWindow);
    auto owner = viewController_.lock();
    // The owning controller is held strongly for the call. When there is none, or it does not
    // implement the hooks, the cast gives null and the step is skipped. The view's own hook runs
    // first, the subviews follow.
    if (auto* hooks = dynamic_cast<UIViewControllerHooks*>(owner.get())) hooks->rootViewWillMoveToWindow(newWindow);
    walkSubviews([newWindow](UIView& child) { child.notifyWillMoveToWindow(newWindow); });
}

void UIView::notifyDidMoveToWindow() {
    didMoveToWindow();
    auto owner = viewController_.lock();
    if (auto* hooks = dynamic_cast<UIViewControllerHooks*>(owner.get())) hooks->rootViewDidMoveToWindow();
    walkSubviews([](UIView& child) { child.notifyDidMoveToWindow(); });
}

// Visits the subviews as they were when the walk began, without copying the list up front. The
// walk registers itself on the view; a change to the list first calls keepSubviewsForWalks, which
// gives it a copy. A child removed meanwhile is therefore still visited and kept alive by the
// copy, and an added one is not visited.
template <class Visit>
void UIView::walkSubviews(const Visit& visit) {
    // The view outlives its walk: its caller holds it, or the walk over its
    // superview does (in the list or in that walk's copy).
    SubviewWalk walk;
    walk.outer = subviewWalk_;
    subviewWalk_ = &walk;
    struct Restore {
        UIView* view;
        SubviewWalk* outer;
        // Done in a destructor so that the pointer to this stack object is taken back even when a
        // visit throws.
        ~Restore() { view->subviewWalk_ = outer; }
    } restore{this, walk.outer};
    for (std::size_t i = 0;; ++i) {
        // Chosen anew at each step, because the previous visit may have caused the copy. The index
        // stays valid: the copy equals the live list up to the first change.
        const std::vector<Ref<UIView>>& list = walk.copied ? walk.before : subviews_;
        if (i >= list.size()) break;
        visit(*list[i]);
    }
}

// Must be called before subviews_ is changed, not after, or running walks would copy the altered
// list. Only the first change during a walk costs a copy; later ones leave it as it is.
void UIView::keepSubviewsForWalks() {
    // Once a walk has its copy, the walks outside it have theirs too.
    for (SubviewWalk* walk = subviewWalk_; walk && !walk->copied; walk = walk->outer) {
        walk->before = subviews_;
        walk->copied = true;
    }
}

void UIView::bringSubviewToFront(const Ref<UIView>& view) {
    // For a view already in the list this index is one too high after its removal: with three
    // subviews it asks for 3 and is clamped to 2, the top place.
    if (view && view->superview().get() == this) insertSubviewAt(view, subviews_.size());
}

void UIView::sendSubviewToBack(const Ref<UIView>& view) {
    if (view && view->superview().get() == this) insertSubviewAt(view, 0);
}

void UIView::exchangeSubviewAtIndex(std::size_t index1, std::size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) return;
    keepSubviewsForWalks();
    std::swap(subviews_[index1], subviews_[index2]);
    // Swapping 0 and 2 in [A, B, C, D] gives [C, B, A, D]. The layer of C goes below that of B,
    // then the layer of A below that of D, which brings the layers into the same order.
    placeSublayerOf(std::min(index1, index2));
    placeSublayerOf(std::max(index1, index2));
}

// A controller's root view hands events to its controller before the superview; other views pass
// them straight up.
Ref<UIResponder> UIView::nextResponder() const {
    if (auto controller = viewController_.lock()) return controller;
    return superview();
}

bool UIView::endEditing(bool force) { return UIKeyboard::endEditing(*this, force); }

// --- Layout ----------------------------------------------------------------------------------

void UIView::setNeedsLayout() {
    // Without a window only the flag is kept, and a later layoutIfNeeded or a move into a window
    // picks it up.
    needsLayout_ = true;
    auto root = window();
    if (!root) return;
    // One pass per window, queued behind what is already scheduled (a pass
    // dropped with the run loop's queue is simply queued again).
    auto& loop = RunLoop::main();
    // The pass is moved to the end of the queue, so a series of requests in one turn of the loop
    // leads to a single pass after the last of them.
    if (root->layoutPass_) loop.cancel(root->layoutPass_);
    Weak<UIView> weak = root;
    root->layoutPass_ = loop.post([weak] {
        if (auto w = weak.lock()) {
            // Cleared before the pass starts, so that a request made during layout queues a new
            // pass instead of cancelling the id of the one now running.
            w->layoutPass_ = 0;
            w->layoutIfNeeded();
        }
    });
}

// Frames from the engine are applied to the whole tree, since constraints may link any part of it,
// but layoutSubviews runs only from this view down. The strong references keep this view and the
// root alive while layout code rearranges the tree.
void UIView::layoutIfNeeded() {
    auto keep = weak_from_this().lock();
    UIView* root = rootView();
    const auto keepRoot = root == this ? nullptr : root->weak_from_this().lock();  // through its walks
    LayoutEngine* engine = root->treeEngine_.get();
    if (!engine) return layoutSubtree();
    // layoutSubviews may move views the constraints pin (a table placing its
    // cells): solve again then, a few rounds at most.
    for (int round = 0; round < 3; ++round) {
        engine->solve();
        root->applyLayoutFrames(*engine);
        layoutSubtree();
        // The engine pointer is compared first because layout code may have replaced or dropped
        // the root's engine, which must then not be used again. Otherwise another round is needed
        // only if a pinned view moved away from its solved frame.
        if (root->treeEngine_.get() != engine || !root->pinnedFramesMoved(*engine)) break;
    }
}

void UIView::layoutSubtree() {
    if (needsLayout_) {
        // Cleared before layoutSubviews, so a request made during it stays set for the next pass
        // instead of being lost.
        needsLayout_ = false;
        auto owner = viewController_.lock();
        auto* hooks = dynamic_cast<UIViewControllerHooks*>(owner.get());
        if (hooks) hooks->rootViewWillLayoutSubviews();
        layoutSubviews();
        if (hooks) hooks->rootViewDidLayoutSubviews();
    }
    // Subviews are visited even when this view needed no layout, since setNeedsLayout marks only
    // the view it is called on and not its ancestors.
    walkSubviews([](UIView& child) { child.layoutSubtree(); });
}

// By default a view already fits, so sizeToFit changes nothing unless a subclass overrides this.
CGSize UIView::sizeThatFits(CGSize /*size*/) const { return bounds().size; }

void UIView::sizeToFit() {
    CGSize size = sizeThatFits(bounds().size);
    // Under a transform the frame is the box around the transformed view, not its size. Under a
    // scale of 2, a fitting width of 50 written to the frame would give bounds only 25 wide, so
    // the bounds are set instead.
    if (transform().isIdentity()) {
        setFrame({frame().origin, size});
    } else {
        setBounds({bounds().origin, size});
    }
}

CGSize UIView::intrinsicContentSize() const { return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric}; }

void UIView::invalidateIntrinsicContentSize() {
    intrinsicInvalid_ = true;
    invalidateLayoutMetrics();
    if (auto parent = superview()) parent->setNeedsLayout();
}

void UIView::addConstraint(const Ref<NSLayoutConstraint>& constraint) {
    // Null and constraints already held here are ignored, so each is kept once and a single
    // removeConstraint undoes any number of adds.
    if (!constraint || std::find(constraints_.begin(), constraints_.end(), constraint) != constraints_.end()) return;
    constraints_.push_back(constraint);
    installConstraint(constraint);
    setNeedsLayout();
}

void UIView::addConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints) addConstraint(c);
}

void UIView::removeConstraint(const Ref<NSLayoutConstraint>& constraint) {
    auto it = std::find(constraints_.begin(), constraints_.end(), constraint);
    if (it == constraints_.end()) return;
    constraints_.erase(it);
    // The constraint is asked for its engine, since it may have none: installConstraint refuses
    // one whose views lie in different trees, though it stays in the list here.
    if (LayoutEngine* engine = constraint->layoutEngine()) engine->removeConstraint(constraint);
    setNeedsLayout();
}

void UIView::removeConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints) removeConstraint(c);
}

// --- Coordinates -----------------------------------------------------------------------------

namespace {
// One view's step between its own space and its superview's, read from its
// layer once for every point that takes it (a rectangle's four corners).
struct UIViewSuperviewStep {
    explicit UIViewSuperviewStep(const CALayer& l)
        : bounds(l.bounds()), anchor(l.anchorPoint()), position(l.position()), transform(l.affineTransform()) {}

    // Example: bounds 100 by 50 at the origin, anchor in the middle, position (150, 75), no
    // transform. The point (0, 0) is (-50, -25) from the anchor and lands at (100, 50). With the
    // bounds origin scrolled to y 30, it is (0, 30) that lands there.
    CGPoint toSuperview(CGPoint p) const {
        CGPoint local{p.x - bounds.origin.x - anchor.x * bounds.size.width,
                      p.y - bounds.origin.y - anchor.y * bounds.size.height};
        CGPoint moved = transform.apply(local);
        return {moved.x + position.x, moved.y + position.y};
    }
    // `inverse` is transform.invert(), made once by the caller.
    CGPoint fromSuperview(CGPoint p, const CGAffineTransform& inverse) const {
        // Undoes toSuperview in reverse order: take off the position, invert the transform, then
        // add the anchor and the bounds origin back.
        CGPoint local = inverse.apply(CGPoint{p.x - position.x, p.y - position.y});
        return {local.x + bounds.origin.x + anchor.x * bounds.size.width,
                local.y + bounds.origin.y + anchor.y * bounds.size.height};
    }

    CGRect bounds;
    CGPoint anchor;
    CGPoint position;
    CGAffineTransform transform;
};
}  // namespace

CGPoint UIView::pointToSuperview(CGPoint p) const { return UIViewSuperviewStep(*layer()).toSuperview(p); }

CGPoint UIView::pointFromSuperview(CGPoint p) const {
    const UIViewSuperviewStep step(*layer());
    return step.fromSuperview(p, step.transform.invert());
}

// Applies one step per superview, innermost first. The root's own step is left out, so the result
// is in the root's coordinates, and for a view without superview the points stay unchanged.
void UIView::pointsToWindow(CGPoint* points, std::size_t count) const {
    const UIView* v = this;
    for (Ref<UIView> parent = superview_.lock(); parent; parent = parent->superview_.lock()) {
        const UIViewSuperviewStep step(*v->layer());
        for (std::size_t i = 0; i < count; ++i) points[i] = step.toSuperview(points[i]);
        v = parent.get();
    }
}

void UIView::pointsFromWindow(CGPoint* points, std::size_t count) const {
    // The outermost superview's step first.
    auto parent = superview_.lock();
    if (!parent) return;
    // Recursion reaches the root first and applies the steps on the way back, which is the reverse
    // of the order in pointsToWindow.
    parent->pointsFromWindow(points, count);
    const UIViewSuperviewStep step(*layer());
    const CGAffineTransform inverse = step.transform.invert();
    for (std::size_t i = 0; i < count; ++i) points[i] = step.fromSuperview(points[i], inverse);
}

CGPoint UIView::convertPointToWindow(CGPoint point) const {
    pointsToWindow(&point, 1);
    return point;
}

CGPoint UIView::convertPointFromWindow(CGPoint point) const {
    pointsFromWindow(&point, 1);
    return point;
}

// Goes through window coordinates in both directions, so the views need not be ancestors of each
// other, only in one tree. Null stands for the window coordinates themselves.
CGPoint UIView::convertPoint(CGPoint point, const UIView* toView) const {
    CGPoint inWindow = convertPointToWindow(point);
    return toView ? toView->convertPointFromWindow(inWindow) : inWindow;
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* fromView) const {
    CGPoint inWindow = fromView ? fromView->convertPointToWindow(point) : point;
    return convertPointFromWindow(inWindow);
}

namespace {
// Finds the upright box around four corners. A 10 by 10 square turned by 45 degrees gives a box
// about 14.1 wide and high, so converting there and back can enlarge a rectangle.
CGRect boxOf(const CGPoint (&p)[4]) {
    CGFloat x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

CGRect UIView::convertRect(const CGRect& rect, const UIView* toView) const {
    CGRect r = rect.standardized();
    // All four corners are converted, as under a rotation any of them can become the outermost;
    // two opposite ones would not be enough.
    CGPoint p[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    pointsToWindow(p, 4);
    if (toView) toView->pointsFromWindow(p, 4);
    return boxOf(p);
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* fromView) const {
    CGRect r = rect.standardized();
    CGPoint p[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    if (fromView) fromView->pointsToWindow(p, 4);
    pointsFromWindow(p, 4);
    return boxOf(p);
}

// --- Hit-testing -----------------------------------------------------------------------------

Ref<UIView> UIView::hitTest(CGPoint point, UIEvent* event) {
    // These checks come before the subviews are asked, so a hidden, nearly transparent or disabled
    // view takes its whole subtree out of hit-testing.
    if (isHidden() || alpha() < 0.01 || !userInteractionEnabled_) return nullptr;
    // A point outside this view also rules out its subviews, even where they reach beyond its
    // bounds.
    if (!pointInside(point, event)) return nullptr;
    auto children = subviews_;
    // Goes from the last subview to the first, because later ones are drawn in front. When none
    // accepts the point, the view itself is the hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->pointFromSuperview(point), event)) return hit;
    }
    return selfRef<UIView>();
}

bool UIView::pointInside(CGPoint point, UIEvent* /*event*/) const { return bounds().contains(point); }

// --- Gesture recognisers -----------------------------------------------------------------

void UIView::addGestureRecognizer(const Ref<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recogniser belongs to one view at a time, so it leaves the other view's list before it
    // joins this one.
    if (auto other = recognizer->view(); other && other.get() != this) other->removeGestureRecognizer(recognizer);
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) != gestureRecognizers_.end())
        return;
    gestureRecognizers_.push_back(recognizer);
    recognizer->attachToView(selfRef<UIView>());
}

void UIView::removeGestureRecognizer(const Ref<UIGestureRecognizer>& recognizer) {
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end()) return;
    gestureRecognizers_.erase(it);
    recognizer->attachToView({});
}

// --- Animations --------------------------------------------------------------------------------

void UIView::animateWithDuration(double duration, double delay, UIViewAnimationOptions options,
                                 const Animations& animations, const Completion& completion) {
    runAnimations({duration, delay, options, 0, 0, nullptr}, animations, completion);
}

void UIView::animateWithDuration(double duration, const Animations& animations, const Completion& completion) {
    animateWithDuration(duration, 0, 0, animations, completion);
}

void UIView::animateWithDuration(double duration, const Animations& animations) {
    animateWithDuration(duration, 0, 0, animations, nullptr);
}

void UIView::animateWithDuration(double duration, double delay, CGFloat dampingRatio, CGFloat initialVelocity,
                                 UIViewAnimationOptions options, const Animations& animations,
                                 const Completion& completion) {
    // Damping is kept just above 0, since 0 would make addBlockAnimation treat this as a block
    // without a spring.
    runAnimations({duration, delay, options, std::max<CGFloat>(dampingRatio, 1e-6), initialVelocity, nullptr},
                  animations, completion);
}

void UIView::transitionWithView(const Ref<UIView>& view, double duration, UIViewAnimationOptions options,
                                const Animations& animations, const Completion& completion) {
    // The override option lets a transition inside another block keep its own duration. The
    // "transition" animation carries no values; it marks the layer and, when removed, ends the
    // group like any recorded change.
    runAnimations({duration, 0, options | UIViewAnimationOptionOverrideInheritedDuration, 0, 0, nullptr}, animations,
                  completion, [view](const AnimationContext&) {
                      if (view) addBlockAnimation(*view->layer(), "transition", {}, {});
                  });
}

void UIView::performWithoutAnimation(const Animations& actions) {
    // The former state is restored rather than set to true, so nested calls, or a call made while
    // animations are off, leave the switch as they found it.
    bool saved = animationsEnabledFlag();
    animationsEnabledFlag() = false;
    if (actions) actions();
    animationsEnabledFlag() = saved;
}

bool UIView::areAnimationsEnabled() { return animationsEnabledFlag(); }
void UIView::setAnimationsEnabled(bool enabled) { animationsEnabledFlag() = enabled; }
bool UIView::isInAnimationBlock() { return !contextStack().empty() && animationsEnabledFlag(); }

// --- Auto layout -----------------------------------------------------------------------------

namespace {
// The view an item is, when it is one.
UIView* viewOf(const Ref<LayoutItem>& item) { return dynamic_cast<UIView*>(item.get()); }

// Pre-order walk of a subtree.
template <typename F>
void forEachInSubtree(UIView& view, const F& f) {
    // The function must not change the subview lists: the loop runs over the live list, unlike
    // walkSubviews.
    f(view);
    for (const auto& child : view.subviews()) forEachInSubtree(*child, f);
}

// True when at least one of the two items is in the subtree; an empty second item or one that is
// not a view does not count.
bool namesViewIn(const NSLayoutConstraint& c, const UIView* subtree) {
    for (const auto& item : {c.firstItem(), c.secondItem()}) {
        UIView* v = viewOf(item);
        if (v && v->isDescendantOfView(subtree)) return true;
    }
    return false;
}

// Every view the constraint names lies in the subtree.
bool withinSubtree(const NSLayoutConstraint& c, const UIView* subtree) {
    for (const auto& item : {c.firstItem(), c.secondItem()}) {
        // An empty item is no obstacle, so a plain width constraint on an inner view lies within.
        // An item that is not a view counts as outside.
        if (!item) continue;
        UIView* v = viewOf(item);
        if (!v || !v->isDescendantOfView(subtree)) return false;
    }
    return true;
}
}  // namespace

UIView* UIView::rootView() const {
    const UIView* v = this;
    while (auto parent = v->superview_.lock()) v = parent.get();
    return const_cast<UIView*>(v);
}

// Found through the root each time, since a tree has one engine and the root changes when the tree
// is attached elsewhere. With create set, the first need for constraints makes it.
LayoutEngine* UIView::treeEngine(bool create) const {
    UIView* root = rootView();
    if (!root->treeEngine_ && create) root->treeEngine_ = std::make_unique<LayoutEngine>();
    return root->treeEngine_.get();
}

// Switching this off registers the view with the tree's engine, so its frame then comes from the
// solver. Switching it back on does not take it out; pinnedFramesMoved then watches it as a pinned
// view.
void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool on) {
    LayoutItem::setTranslatesAutoresizingMaskIntoConstraints(on);
    if (on) return;
    // A view laid out by constraints takes part in its tree's layout.
    LayoutEngine* engine = treeEngine(true);
    if (layoutEngine() != engine) engine->addItem(*this);
    setNeedsLayout();
}

void UIView::joinLayoutTree() {
    // This view was a root until now: what its engine holds moves into the
    // engine of the tree it joins.
    if (!treeEngine_) return;
    // Taken out of the member, because this view is no longer a root and only roots keep an
    // engine. An engine without items and constraints is dropped just below, so the new tree need
    // not create one.
    std::unique_ptr<LayoutEngine> old = std::move(treeEngine_);
    std::vector<LayoutItem*> items;
    forEachInSubtree(*this, [&](UIView& v) {
        if (v.layoutEngine() == old.get()) items.push_back(&v);
    });
    if (items.empty() && old->constraints().empty()) return;
    // Handed over whole: items first, then the constraints in their order,
    // without re-solving the old engine for every removal.
    treeEngine(true)->absorb(std::move(*old), items);
}

// Splits the subtree's layout off the tree while the view is still linked. The new engine is
// stored on this view, which becomes a root when the caller cuts the link; on a move,
// joinLayoutTree then merges it into the new tree's engine.
void UIView::leaveLayoutTree() {
    UIView* root = rootView();
    LayoutEngine* engine = root->treeEngine_.get();
    if (!engine || root == this) return;
    std::vector<UIView*> items;
    forEachInSubtree(*this, [&](UIView& v) {
        if (v.layoutEngine() == engine) items.push_back(&v);
    });
    auto dropCrossing = [this](UIView& holder, bool holderInside) {
        std::erase_if(holder.constraints_, [&](const Ref<NSLayoutConstraint>& c) {
            // For a holder inside the subtree, naming anything outside is crossing. For one above
            // it, naming anything inside is enough, so a superview also loses a width constraint
            // it holds on the leaving view.
            bool crossing = holderInside ? !withinSubtree(*c, this) : namesViewIn(*c, this);
            if (crossing && c->layoutEngine()) c->layoutEngine()->removeConstraint(c);
            return crossing;
        });
    };
    // The platform removes the constraints between the leaving subtree and
    // the rest of the tree, wherever they are held.
    for (auto v = superview_.lock(); v; v = v->superview_.lock()) {
        if (!v->constraints_.empty()) dropCrossing(*v, false);
    }
    forEachInSubtree(*this, [&](UIView& v) {
        if (!v.constraints_.empty()) dropCrossing(v, true);
    });
    if (items.empty()) return;
    std::vector<Ref<NSLayoutConstraint>> inside;
    for (const auto& c : engine->constraints()) {
        if (!namesViewIn(*c, this)) continue;
        if (withinSubtree(*c, this))
            inside.push_back(c);
        else
            engine->removeConstraint(c);
    }
    // The subtree keeps its own constraints in an engine of its own.
    treeEngine_ = std::make_unique<LayoutEngine>();
    for (UIView* v : items) treeEngine_->addItem(*v);
    treeEngine_->addConstraints(inside);
}

// Puts the constraint into the tree's engine if its views share this view's root. Otherwise it is
// logged and left out, since one solver cannot relate views in separate trees. Add the views to
// the tree before the constraint.
void UIView::installConstraint(const Ref<NSLayoutConstraint>& constraint) {
    UIView* root = rootView();
    for (const auto& item : {constraint->firstItem(), constraint->secondItem()}) {
        UIView* v = viewOf(item);
        if (v && v->rootView() != root) {
            Log::warning("Layout", "not installing " + constraint->description() + ": " + v->layoutDescription() +
                                       " is not in the tree of " + layoutDescription());
            return;
        }
    }
    LayoutEngine* engine = treeEngine(true);
    if (constraint->layoutEngine() != engine) engine->addConstraint(constraint);
}

void UIView::applyLayoutFrames(LayoutEngine& engine) {
    // Top-down, so that a superview is in place before its subviews'
    // window frames are converted into it.
    if (layoutEngine() == &engine && !translatesAutoresizingMaskIntoConstraints()) {
        // Solved frames are in window coordinates, hence the conversion with null below. Views
        // that still use their autoresizing mask are passed over, as their frames are input to the
        // solver, not its result.
        const LayoutRect r = layoutFrame();
        auto parent = superview_.lock();
        if (!parent) {
            // A root has no superview to place it in: only its size applies.
            if (bounds().size != CGSize{r.width, r.height}) setBounds({bounds().origin, {r.width, r.height}});
        } else {
            CGRect frame = parent->convertRectFromView(CGRect{r.x, r.y, r.width, r.height}, nullptr);
            // Compared first, as setting an equal frame would be wasted work for every view on
            // every round.
            if (frame != this->frame()) setFrame(frame);
        }
    }
    walkSubviews([&engine](UIView& child) { child.applyLayoutFrames(engine); });
}

// Tells layoutIfNeeded whether another round is worthwhile: true when a pinned view now lies
// elsewhere than where the engine last solved it. The tolerance of 0.001 keeps rounding
// differences from forcing extra rounds.
bool UIView::pinnedFramesMoved(LayoutEngine& engine) const {
    if (layoutEngine() == &engine && translatesAutoresizingMaskIntoConstraints()) {
        const LayoutRect now = layoutAutoresizingFrame();
        const LayoutRect solved = layoutFrame();
        auto differs = [](double a, double b) { return std::fabs(a - b) > 1e-3; };
        if (differs(now.x, solved.x) || differs(now.y, solved.y) || differs(now.width, solved.width) ||
            differs(now.height, solved.height))
            return true;
    }
    for (const auto& child : subviews_) {
        if (child->pinnedFramesMoved(engine)) return true;
    }
    return false;
}

CGSize UIView::systemLayoutSizeFittingSize(CGSize target) const {
    // Both axes get the fitting-size priority, so the target is only a wish on either of them.
    // Callers who need a firm width use the longer form.
    return systemLayoutSizeFittingSize(target, UILayoutPriorityFittingSizeLevel, UILayoutPriorityFittingSizeLevel);
}

CGSize UIView::systemLayoutSizeFittingSize(CGSize target, UILayoutPriority horizontalFittingPriority,
                                           UILayoutPriority verticalFittingPriority) const {
    auto* self = const_cast<UIView*>(this);
    // Measuring may create the tree's engine when there is none yet, so this const call can leave
    // a new engine on the root.
    LayoutEngine* engine = layoutEngine() ? layoutEngine() : treeEngine(true);
    LayoutSize size =
        engine->fittingSize(*self, {target.width, target.height}, horizontalFittingPriority, verticalFittingPriority);
    return {size.width, size.height};
}

std::string UIView::layoutDescription() const {
    char address[32];
    std::snprintf(address, sizeof address, " %p", static_cast<const void*>(this));
    std::string name = typeid(*this).name();
    // Mangled names of plain classes are "<length><name>".
    std::size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    // Drops the length prefix, so "6UIView" becomes "UIView" before the address is added. A name
    // without leading digits is kept whole.
    return name.substr(digits) + address;
}

LayoutSize UIView::layoutIntrinsicSize() const {
    CGSize size = intrinsicContentSize();
    return {size.width, size.height};
}

// Converted to window coordinates so that it can be compared with layoutFrame(). Under a rotation
// this is the box around the view rather than its own size.
LayoutRect UIView::layoutAutoresizingFrame() const {
    CGRect r = convertRect(bounds(), nullptr);
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}
