/*
 * Holds the platform's side of a constraint: its items, attributes and numbers, the check that it
 * can be installed, and its text for the log. A change to the constant or priority is stored here
 * first and then passed to the engine, which rebuilds its solver constraint from the new values.
 * Activation looks for an engine through the items. The engine sets engine_ and active_ itself
 * when it installs or removes the constraint.
 */
#include "layout/LayoutConstraint.h"

#include <cmath>

#include "core/Log.h"
#include "layout/LayoutEngine.h"

using layout::formatNumber;

// hasSecondItem_ is kept apart from the weak reference because an expired second_ looks the same
// as one that was never given. Without a second item the second attribute is forced to
// NotAnAttribute, whatever the caller passed.
NSLayoutConstraint::NSLayoutConstraint(const Ref<LayoutItem>& firstItem, NSLayoutAttribute firstAttribute,
                                       NSLayoutRelation relation, const Ref<LayoutItem>& secondItem,
                                       NSLayoutAttribute secondAttribute, double multiplier, double constant)
    : first_(firstItem),
      second_(secondItem),
      hasSecondItem_(secondItem != nullptr),
      firstAttribute_(firstAttribute),
      secondAttribute_(secondItem ? secondAttribute : NSLayoutAttribute::NotAnAttribute),
      relation_(relation),
      multiplier_(multiplier),
      constant_(constant) {}

NSLayoutConstraint::~NSLayoutConstraint() = default;

Ref<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(const Ref<LayoutItem>& firstItem,
                                                               NSLayoutAttribute firstAttribute,
                                                               NSLayoutRelation relation,
                                                               const Ref<LayoutItem>& secondItem,
                                                               NSLayoutAttribute secondAttribute, double multiplier,
                                                               double constant) {
    return New<NSLayoutConstraint>(firstItem, firstAttribute, relation, secondItem, secondAttribute, multiplier,
                                   constant);
}

void NSLayoutConstraint::activateConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints)
        if (constraint) constraint->setActive(true);
}

void NSLayoutConstraint::deactivateConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints)
        if (constraint) constraint->setActive(false);
}

// NaN differs from every number, so it gets past the equality test and is caught by the finite
// test. The false tells the engine that the strength is unchanged, so the constant can be updated
// in place.
void NSLayoutConstraint::setConstant(double constant) {
    if (constant == constant_) return;
    if (!std::isfinite(constant)) {
        Log::warning("Layout", "ignoring a non-finite constant for " + description());
        return;
    }
    constant_ = constant;
    if (engine_) engine_->constraintChanged(*this, false);
}

// The clamped value is compared with the current one, so setting 2000 on a required constraint
// warns but causes no engine work. A real change makes the engine take the constraint out and
// install it anew.
void NSLayoutConstraint::setPriority(LayoutPriority priority) {
    if (!Strength::isValidPriority(priority)) {
        Log::warning("Layout", "priority " + formatNumber(priority) + " is outside 1...1000; clamped for " +
                                   description());
        priority = static_cast<LayoutPriority>(Strength(priority).priority());
    }
    if (priority == priority_) return;
    priority_ = priority;
    if (engine_) engine_->constraintChanged(*this, true);
}

// Returns early only if both the flag and the engine link already match. An active constraint
// without an engine therefore searches again when activated again. The self reference keeps the
// object alive while the engine drops its own.
void NSLayoutConstraint::setActive(bool active) {
    if (active == active_ && (engine_ != nullptr) == active) return;
    auto self = selfRef<NSLayoutConstraint>();
    if (!active) {
        active_ = false;
        if (engine_) engine_->removeConstraint(self);
        return;
    }
    active_ = true;
    if (engine_) return;
    // Install into the engine that already places one of the items; otherwise
    // the owner of the tree installs it when the tree joins an engine.
    for (const auto& item : {firstItem(), secondItem()}) {
        if (item && item->layoutEngine()) {
            item->layoutEngine()->addConstraint(self);
            return;
        }
    }
}

std::string NSLayoutConstraint::invalidReason() const {
    const auto first = firstItem();
    if (!first) return "the first item is gone";
    if (firstAttribute_ == NSLayoutAttribute::NotAnAttribute) return "the first attribute is notAnAttribute";
    if (!std::isfinite(multiplier_) || !std::isfinite(constant_)) return "a non-finite multiplier or constant";
    if (!hasSecondItem_) {
        if (layout::isLocation(firstAttribute_)) return "a location cannot equal a constant";
        return {};
    }
    if (!secondItem()) return "the second item is gone";
    if (secondAttribute_ == NSLayoutAttribute::NotAnAttribute) return "the second attribute is notAnAttribute";
    // Two sizes may be on different axes, so width == 0.5*height passes. Locations must share an
    // axis as well.
    if (layout::isDimension(firstAttribute_) != layout::isDimension(secondAttribute_))
        return "a location cannot be related to a size";
    if (layout::isLocation(firstAttribute_) && layout::axisOf(firstAttribute_) != layout::axisOf(secondAttribute_))
        return "locations on different axes cannot be related";
    // A zero multiplier removes the second item from the equation: left == 0*right + 10 would be a
    // location against a constant.
    if (layout::isLocation(firstAttribute_) && multiplier_ == 0.0) return "a location cannot equal a constant";
    return {};
}

// Reads like <NSLayoutConstraint 'gap' a.left == 2*b.right - 8 @750>. The priority is left out
// when required, and an expired item shows as "(gone)".
std::string NSLayoutConstraint::description() const {
    auto itemName = [](const Ref<LayoutItem>& item) { return item ? item->layoutDescription() : std::string("(gone)"); };
    std::string out = "<NSLayoutConstraint";
    if (!identifier_.empty()) out += " '" + identifier_ + "'";
    out += " " + itemName(firstItem()) + "." + layout::attributeName(firstAttribute_) + " " +
           layout::relationSymbol(relation_) + " ";
    if (hasSecondItem_) {
        if (multiplier_ != 1.0) out += formatNumber(multiplier_) + "*";
        out += itemName(secondItem()) + "." + layout::attributeName(secondAttribute_);
        if (constant_ != 0.0) out += (constant_ < 0 ? " - " : " + ") + formatNumber(std::fabs(constant_));
    } else {
        out += formatNumber(constant_);
    }
    if (priority_ < LayoutPriorityRequired) out += " @" + formatNumber(priority_);
    return out + ">";
}
