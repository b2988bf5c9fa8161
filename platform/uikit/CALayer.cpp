/*
 * Keeps a layer's geometry, its place in the layer tree and its animations. The frame is not
 * stored: frame() derives it from bounds, anchor point, transform and position, and setFrame works
 * back to them. A parent holds its sublayers strongly, and they point back weakly. addAnimation
 * files an animation under a key and schedules its end on the main run loop; animationEnded
 * handles that end, while the remove methods cancel it and report an unfinished stop.
 */
#include "uikit/CALayer.h"

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

void CALayer::didInit() {
    NSObject::didInit();
    borderColor_ = UIColor::blackColor();
    shadowColor_ = UIColor::blackColor();
}

CALayer::~CALayer() {
    // Pending ends must not fire for a layer that is gone.
    for (auto& [key, running] : animations_) {
        if (running.task) RunLoop::main().cancel(running.task);
    }
}

void CALayer::setBounds(const CGRect& bounds) {
    CGSize old = bounds_.size;
    bounds_ = bounds;
    // The owner is told after the new bounds are in place, and only when the size changes; moving
    // the origin alone does not call it.
    if (owner_ && old != bounds.size) owner_->layerBoundsDidChange(old);
}

void CALayer::setPosition(CGPoint position) { position_ = position; }

void CALayer::setAnchorPoint(CGPoint anchor) { anchorPoint_ = anchor; }

void CALayer::setAffineTransform(const CGAffineTransform& transform) { transform_ = transform; }

// NaN needs its own test because every comparison with it is false, so clamp would let it through.
void CALayer::setOpacity(CGFloat opacity) { opacity_ = std::isnan(opacity) ? 0 : std::clamp<CGFloat>(opacity, 0, 1); }

void CALayer::setShadowOpacity(float opacity) { shadowOpacity_ = std::clamp(opacity, 0.0f, 1.0f); }

// With bounds of 100 × 40, anchor (0.5, 0.5), position (60, 30) and no transform, the local box
// starts at (-50, -20) and the frame at (10, 10).
CGRect CALayer::frame() const {
    // The bounds, placed so that the anchor sits at the origin, transformed,
    // then moved to the position.
    CGRect local{-anchorPoint_.x * bounds_.size.width, -anchorPoint_.y * bounds_.size.height, bounds_.size.width,
                 bounds_.size.height};
    CGRect box = transform_.isIdentity() ? local : transform_.apply(local);
    return box.offset(position_.x, position_.y);
}

void CALayer::setFrame(const CGRect& frame) {
    CGRect f = frame.standardized();
    if (transform_.isIdentity()) {
        // Goes through setBounds so that the owner hears of a new size; during that call position_
        // still has its old value.
        setBounds({bounds_.origin, f.size});
        position_ = {f.origin.x + anchorPoint_.x * f.size.width, f.origin.y + anchorPoint_.y * f.size.height};
        return;
    }
    // Keep the transformed box's anchor offset: move the layer so that its box lands on the frame.
    CGRect current = this->frame();
    // Under a transform only the position changes, not the size. A box now at x 10 and asked for
    // at x 25 moves the position by 15.
    position_ = {position_.x + f.origin.x - current.origin.x, position_.y + f.origin.y - current.origin.y};
}

void CALayer::addSublayer(const Ref<CALayer>& layer) { insertSublayer(layer, sublayers_.size()); }

void CALayer::insertSublayer(const Ref<CALayer>& layer, std::size_t index) {
    if (!layer || layer.get() == this) return;
    auto keep = layer;
    layer->removeFromSuperlayer();
    // Clamped after the removal, which shortens this list when the layer was already in it. Moving
    // the first of three sublayers to index 3 leaves two, so the index becomes 2.
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->superlayer_ = selfRef<CALayer>();
}

void CALayer::insertSublayerAbove(const Ref<CALayer>& layer, const Ref<CALayer>& sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    // An unknown sibling puts the layer in front of all the others; insertSublayerBelow puts it
    // behind them.
    if (it == sublayers_.end()) return addSublayer(layer);
    if (layer == sibling) return;
    layer->removeFromSuperlayer();
    // Searched again because the removal may have shifted the sibling. To move A above C in A, B,
    // C, C goes from 2 to 1 and A lands at 2.
    it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayer(layer, static_cast<std::size_t>(it - sublayers_.begin()) + 1);
}

void CALayer::insertSublayerBelow(const Ref<CALayer>& layer, const Ref<CALayer>& sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    if (it == sublayers_.end()) return insertSublayer(layer, 0);
    if (layer == sibling) return;
    layer->removeFromSuperlayer();
    it = std::find(sublayers_.begin(), sublayers_.end(), sibling);
    insertSublayer(layer, static_cast<std::size_t>(it - sublayers_.begin()));
}

void CALayer::removeFromSuperlayer() {
    auto parent = superlayer_.lock();
    superlayer_.reset();
    if (!parent) return;
    auto& list = parent->sublayers_;
    // This may drop the last reference to the layer, so no member is used afterwards.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const Ref<CALayer>& l) { return l.get() == this; }),
               list.end());
}

void CALayer::addAnimation(const Ref<CAAnimation>& animation, const std::string& keyArg) {
    if (!animation) return;
    // The counter gives each unnamed animation a key of its own, so they don't replace one
    // another.
    std::string key = keyArg.empty() ? "animation-" + std::to_string(++unnamedKeys_) : keyArg;
    // An animation already under this key is stopped as unfinished before the new one is listed.
    removeAnimationForKey(key);
    Running running{animation, 0};
    auto& loop = RunLoop::main();
    // A begin time in the past counts as now. At time 10, a begin time of 12 and 0.5 s of activity
    // give a delay of 2.5 s.
    double start = std::max(loop.now(), animation->beginTime());
    double active = animation->activeDuration();
    // An endless animation gets no task and stays until it is removed.
    if (!std::isinf(active)) {
        Weak<CALayer> weak = selfRef<CALayer>();
        Weak<CAAnimation> weakAnimation = animation;
        running.task = loop.postAfter(start + active - loop.now(), [weak, weakAnimation, key] {
            auto layer = weak.lock();
            auto anim = weakAnimation.lock();
            if (layer && anim) layer->animationEnded(key, anim);
        });
    }
    // Listed before the start is reported, so a delegate can already find or remove it.
    animations_.emplace_back(key, running);
    animation->notifyStart();
}

void CALayer::animationEnded(const std::string& key, const Ref<CAAnimation>& animation) {
    // The animation is compared as well as the key, since the key may by now belong to another
    // one.
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [&](const auto& e) { return e.first == key && e.second.animation == animation; });
    if (it == animations_.end()) return;
    it->second.task = 0;
    if (animation->isRemovedOnCompletion()) animations_.erase(it);
    // Comes last because the callbacks may change animations_, which would invalidate the
    // iterator.
    animation->notifyStop(true);
}

Ref<CAAnimation> CALayer::animationForKey(const std::string& key) const {
    for (const auto& [k, running] : animations_) {
        if (k == key) return running.animation;
    }
    return nullptr;
}

std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : animations_) keys.push_back(entry.first);
    return keys;
}

void CALayer::removeAnimationForKey(const std::string& key) {
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const auto& e) { return e.first == key; });
    if (it == animations_.end()) return;
    // The entry is copied out and erased first, so callbacks see a list without it.
    Running running = it->second;
    animations_.erase(it);
    if (running.task) RunLoop::main().cancel(running.task);
    running.animation->notifyStop(false);
}

void CALayer::removeAllAnimations() {
    // Moved to a local list so that callbacks can add animations without disturbing the loops.
    // Every task is cancelled before the first callback runs.
    auto all = std::move(animations_);
    animations_.clear();
    for (auto& [key, running] : all) {
        if (running.task) RunLoop::main().cancel(running.task);
    }
    for (auto& [key, running] : all) running.animation->notifyStop(false);
}
