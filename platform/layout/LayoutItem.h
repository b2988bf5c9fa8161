#pragma once
// Something the layout engine places: an identity and four variables (left,
// top, width, height) in the engine's coordinate space. The other attributes
// derive from them: right = left + width, bottom = top + height, centres at
// half the size, leading/trailing = left/right (left-to-right layout),
// baselines = top + the item's baseline offset (default: its height).
//
// Views derive from this next to NSObject. They inherit the layout state with
// its platform names (translatesAutoresizingMaskIntoConstraints, hugging and
// compression resistance priorities) and override the layout* hooks, whose
// names stay clear of the view API (a view's own intrinsicContentSize()
// returns the view layer's size type; its layoutIntrinsicSize() forwards it).
#include <string>

#include "layout/Expression.h"
#include "layout/LayoutAttribute.h"
#include "layout/LayoutRect.h"
#include "layout/Strength.h"
#include "layout/Variable.h"

class LayoutEngine;

class LayoutItem {
public:
    LayoutItem();
    virtual ~LayoutItem();
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    const Variable& leftVariable() const { return left_; }
    const Variable& topVariable() const { return top_; }
    const Variable& widthVariable() const { return width_; }
    const Variable& heightVariable() const { return height_; }
    // The attribute as a linear expression of the four variables; empty for
    // NotAnAttribute.
    Expression expressionFor(NSLayoutAttribute attribute) const;

    // The last solved frame. Edges are rounded to 1/1000 pt and the size is
    // taken from the rounded edges, so neighbours that touch stay touching.
    LayoutRect layoutFrame() const;

    // For diagnostics ("UILabel 0x5581…").
    virtual std::string layoutDescription() const;

    // The natural size of the content; LayoutNoIntrinsicMetric on an axis
    // without one.
    virtual LayoutSize layoutIntrinsicSize() const;
    // Items whose height follows their width (wrapping text) answer true and
    // give the height for the width the engine solved.
    virtual bool layoutHasHeightForWidth() const { return false; }
    virtual double layoutHeightForWidth(double width) const;
    // Offsets of the baselines from the top; negative: at the bottom.
    virtual double layoutFirstBaselineOffset() const { return -1.0; }
    virtual double layoutLastBaselineOffset() const { return -1.0; }
    // While translatesAutoresizingMaskIntoConstraints is on, the engine pins
    // this frame (in its own coordinate space) with required constraints and
    // re-reads it on every solve.
    virtual LayoutRect layoutAutoresizingFrame() const { return layoutFrame(); }

    LayoutPriority contentHuggingPriority(LayoutAxis axis) const { return hugging_[index(axis)]; }
    void setContentHuggingPriority(LayoutPriority priority, LayoutAxis axis);
    LayoutPriority contentCompressionResistancePriority(LayoutAxis axis) const { return compression_[index(axis)]; }
    void setContentCompressionResistancePriority(LayoutPriority priority, LayoutAxis axis);

    bool translatesAutoresizingMaskIntoConstraints() const { return translates_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);

    // Call when the intrinsic size, height-for-width or baseline hooks answer
    // differently now (a view's invalidateIntrinsicContentSize() calls it);
    // the engine picks the new answers up on its next solve.
    void invalidateLayoutMetrics();

    // The engine the item is registered with, if any.
    LayoutEngine* layoutEngine() const { return engine_; }

private:
    friend class LayoutEngine;
    explicit LayoutItem(const Variable::Block<4>& variables);
    static int index(LayoutAxis axis) { return axis == LayoutAxis::Horizontal ? 0 : 1; }

    Variable left_, top_, width_, height_;
    LayoutPriority hugging_[2] = {LayoutPriorityDefaultLow, LayoutPriorityDefaultLow};
    LayoutPriority compression_[2] = {LayoutPriorityDefaultHigh, LayoutPriorityDefaultHigh};
    bool translates_ = true;
    LayoutEngine* engine_ = nullptr;
};
