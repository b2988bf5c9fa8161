/*
 * Expresses layout attributes as linear sums of an item's four variables and reads the solved
 * values back as a rounded frame. Constraints get their terms through expressionFor, and
 * layoutFrame reads the variables directly, so it shows whatever was last written into them. The
 * setters keep state in the item and then notify the engine. Without an engine that notice is
 * skipped and the state simply stays in the item.
 */
#include "layout/LayoutItem.h"

#include <cmath>
#include <cstdio>

#include "layout/LayoutEngine.h"

namespace {
// -0.0002 scales to -0.2 and rounds to -0, which compares equal to 0.0 and so comes back as plain
// 0.
double roundToThousandth(double value) {
    const double rounded = std::round(value * 1000.0) / 1000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no -0
}
}  // namespace

// The order of the names must match the indexes the delegated constructor reads.
LayoutItem::LayoutItem() : LayoutItem(Variable::Block<4>({"left", "top", "width", "height"})) {}

LayoutItem::LayoutItem(const Variable::Block<4>& variables)
    : left_(variables[0]), top_(variables[1]), width_(variables[2]), height_(variables[3]) {}

LayoutItem::~LayoutItem() {
    // The derived part is already destroyed here, so a hook called during removal resolves to
    // LayoutItem's own version.
    if (engine_) engine_->removeItem(*this);
}

Expression LayoutItem::expressionFor(NSLayoutAttribute attribute) const {
    // Two-term sums are built in place: one allocation instead of three.
    auto sum = [](const Variable& a, const Variable& b, double coefficientOfB) {
        return Expression(std::vector<Term>{Term{a, 1.0}, Term{b, coefficientOfB}}, 0.0);
    };
    // An offset of 12 gives top + 12, while the default -1 gives top + height. Adding 0.0 turns an
    // offset of -0 into 0.
    auto baseline = [&](double offset) {
        return offset < 0.0 ? sum(top_, height_, 1.0) : Expression(std::vector<Term>{Term{top_, 1.0}}, 0.0 + offset);
    };
    switch (attribute) {
        case NSLayoutAttribute::Left:
        case NSLayoutAttribute::Leading: return Expression(left_);
        case NSLayoutAttribute::Right:
        case NSLayoutAttribute::Trailing: return sum(left_, width_, 1.0);
        case NSLayoutAttribute::Top: return Expression(top_);
        case NSLayoutAttribute::Bottom: return sum(top_, height_, 1.0);
        case NSLayoutAttribute::Width: return Expression(width_);
        case NSLayoutAttribute::Height: return Expression(height_);
        case NSLayoutAttribute::CenterX: return sum(left_, width_, 0.5);
        case NSLayoutAttribute::CenterY: return sum(top_, height_, 0.5);
        case NSLayoutAttribute::FirstBaseline: return baseline(layoutFirstBaselineOffset());
        case NSLayoutAttribute::LastBaseline: return baseline(layoutLastBaselineOffset());
        case NSLayoutAttribute::NotAnAttribute: break;
    }
    return Expression();
}

LayoutRect LayoutItem::layoutFrame() const {
    const double left = roundToThousandth(left_.value());
    const double top = roundToThousandth(top_.value());
    const double right = roundToThousandth(left_.value() + width_.value());
    const double bottom = roundToThousandth(top_.value() + height_.value());
    // Subtracting rounded edges brings back binary noise (0.3 - 0.1 is slightly under 0.2), hence
    // the second rounding.
    return {left, top, roundToThousandth(right - left), roundToThousandth(bottom - top)};
}

std::string LayoutItem::layoutDescription() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "LayoutItem %p", static_cast<const void*>(this));
    return buffer;
}

LayoutSize LayoutItem::layoutIntrinsicSize() const {
    return {LayoutNoIntrinsicMetric, LayoutNoIntrinsicMetric};
}

// Ignores the width, and passes on LayoutNoIntrinsicMetric when there is no intrinsic height.
double LayoutItem::layoutHeightForWidth(double) const {
    return layoutIntrinsicSize().height;
}

void LayoutItem::setContentHuggingPriority(LayoutPriority priority, LayoutAxis axis) {
    hugging_[index(axis)] = priority;
    invalidateLayoutMetrics();
}

void LayoutItem::setContentCompressionResistancePriority(LayoutPriority priority, LayoutAxis axis) {
    compression_[index(axis)] = priority;
    invalidateLayoutMetrics();
}

void LayoutItem::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    // An unchanged value must not reach the engine as a change.
    if (translates_ == translates) return;
    translates_ = translates;
    if (engine_) engine_->itemTranslatesChanged(*this);
}

void LayoutItem::invalidateLayoutMetrics() {
    if (engine_) engine_->itemLayoutMetricsInvalidated(*this);
}
