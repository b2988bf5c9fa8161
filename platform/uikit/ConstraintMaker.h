#pragma once
// Declarative constraints for one view:
//
//   makeConstraints(label, [&](ConstraintMaker& make) {
//       make.left().equalTo(superview).offset(15);
//       make.top().equalTo(icon->layoutBottom()).offset(8);
//       make.size().equalTo(CGSize{40, 40});
//   });
//
// Each `make.<attribute>()` starts a chain; more attributes may follow
// (`make.left().right()`), and the shortcuts `edges()`, `size()` and
// `center()` stand for several. The chain then names its relation and target:
// a view (the same attributes of it), a view's attribute, a number (a size,
// or a distance from the superview's same attribute: `left().equalTo(10)`), a
// CGSize for sizes, a CGPoint for centres and UIEdgeInsets for edges (right
// and bottom insets count inwards). offset, insets, multipliedBy, dividedBy
// and the priorities apply to the chain they end.
//
// The constraints go to the closest common ancestor of their views (to the
// view itself for sizes) and the view stops translating its autoresizing
// mask. updateConstraints changes the constants of constraints made before
// that match (same attribute, relation, second view and attribute,
// multiplier) and makes the others; remakeConstraints removes what was made
// before for the view, then makes.
#include <functional>
#include <memory>
#include <vector>

#include "layout/LayoutAttribute.h"
#include "layout/LayoutConstraint.h"
#include "uikit/UIView.h"

class ConstraintMaker {
public:
    // One chain: its first attributes, relation, target and adjustments.
    class Chain {
    public:
        Chain& left() { return add(NSLayoutAttribute::Left); }
        Chain& right() { return add(NSLayoutAttribute::Right); }
        Chain& top() { return add(NSLayoutAttribute::Top); }
        Chain& bottom() { return add(NSLayoutAttribute::Bottom); }
        Chain& leading() { return add(NSLayoutAttribute::Leading); }
        Chain& trailing() { return add(NSLayoutAttribute::Trailing); }
        Chain& width() { return add(NSLayoutAttribute::Width); }
        Chain& height() { return add(NSLayoutAttribute::Height); }
        Chain& centerX() { return add(NSLayoutAttribute::CenterX); }
        Chain& centerY() { return add(NSLayoutAttribute::CenterY); }
        Chain& firstBaseline() { return add(NSLayoutAttribute::FirstBaseline); }
        Chain& lastBaseline() { return add(NSLayoutAttribute::LastBaseline); }
        Chain& edges() { return top().left().bottom().right(); }
        Chain& size() { return width().height(); }
        Chain& center() { return centerX().centerY(); }

        Chain& equalTo(const Ref<UIView>& view) { return to(NSLayoutRelation::Equal, {view, NSLayoutAttribute::NotAnAttribute}); }
        Chain& equalTo(const ViewAttribute& attribute) { return to(NSLayoutRelation::Equal, attribute); }
        Chain& equalTo(double value) { return to(NSLayoutRelation::Equal, value); }
        Chain& equalTo(CGSize size) { return to(NSLayoutRelation::Equal, size); }
        Chain& equalTo(CGPoint point) { return to(NSLayoutRelation::Equal, point); }
        Chain& equalTo(const UIEdgeInsets& insets) { return to(NSLayoutRelation::Equal, insets); }
        Chain& greaterThanOrEqualTo(const Ref<UIView>& view) { return to(NSLayoutRelation::GreaterThanOrEqual, {view, NSLayoutAttribute::NotAnAttribute}); }
        Chain& greaterThanOrEqualTo(const ViewAttribute& a) { return to(NSLayoutRelation::GreaterThanOrEqual, a); }
        Chain& greaterThanOrEqualTo(double value) { return to(NSLayoutRelation::GreaterThanOrEqual, value); }
        Chain& greaterThanOrEqualTo(CGSize size) { return to(NSLayoutRelation::GreaterThanOrEqual, size); }
        Chain& lessThanOrEqualTo(const Ref<UIView>& view) { return to(NSLayoutRelation::LessThanOrEqual, {view, NSLayoutAttribute::NotAnAttribute}); }
        Chain& lessThanOrEqualTo(const ViewAttribute& a) { return to(NSLayoutRelation::LessThanOrEqual, a); }
        Chain& lessThanOrEqualTo(double value) { return to(NSLayoutRelation::LessThanOrEqual, value); }
        Chain& lessThanOrEqualTo(CGSize size) { return to(NSLayoutRelation::LessThanOrEqual, size); }

        // Added to every constant of the chain.
        Chain& offset(double amount);
        // Left/leading +left, top +top, right/trailing −right, bottom −bottom.
        Chain& insets(const UIEdgeInsets& insets);
        Chain& multipliedBy(double multiplier);
        Chain& dividedBy(double divisor);
        Chain& priority(UILayoutPriority priority);
        Chain& priorityLow() { return priority(UILayoutPriorityDefaultLow); }
        Chain& priorityMedium() { return priority(500); }
        Chain& priorityHigh() { return priority(UILayoutPriorityDefaultHigh); }

    private:
        friend class ConstraintMaker;
        enum class Target { None, View, Value, Size, Point, Insets };
        Chain& add(NSLayoutAttribute attribute);
        Chain& to(NSLayoutRelation relation, const ViewAttribute& target);
        Chain& to(NSLayoutRelation relation, double value);
        Chain& to(NSLayoutRelation relation, CGSize size);
        Chain& to(NSLayoutRelation relation, CGPoint point);
        Chain& to(NSLayoutRelation relation, const UIEdgeInsets& insets);
        double constantFor(NSLayoutAttribute attribute) const;

        std::vector<NSLayoutAttribute> attributes_;
        NSLayoutRelation relation_ = NSLayoutRelation::Equal;
        Target target_ = Target::None;
        ViewAttribute second_;
        double value_ = 0;
        CGSize size_;
        CGPoint point_;
        UIEdgeInsets insets_;
        UIEdgeInsets extraInsets_;
        double offset_ = 0;
        double multiplier_ = 1;
        UILayoutPriority priority_ = UILayoutPriorityRequired;
    };

    explicit ConstraintMaker(Ref<UIView> view) : view_(std::move(view)) {}
    ConstraintMaker(const ConstraintMaker&) = delete;
    ConstraintMaker& operator=(const ConstraintMaker&) = delete;

    Chain& left() { return chain().left(); }
    Chain& right() { return chain().right(); }
    Chain& top() { return chain().top(); }
    Chain& bottom() { return chain().bottom(); }
    Chain& leading() { return chain().leading(); }
    Chain& trailing() { return chain().trailing(); }
    Chain& width() { return chain().width(); }
    Chain& height() { return chain().height(); }
    Chain& centerX() { return chain().centerX(); }
    Chain& centerY() { return chain().centerY(); }
    Chain& firstBaseline() { return chain().firstBaseline(); }
    Chain& lastBaseline() { return chain().lastBaseline(); }
    Chain& edges() { return chain().edges(); }
    Chain& size() { return chain().size(); }
    Chain& center() { return chain().center(); }

    enum class Mode { Make, Update, Remake };
    // Installs the chains; returns the constraints made or updated.
    std::vector<Ref<NSLayoutConstraint>> install(Mode mode);

private:
    Chain& chain();
    Ref<NSLayoutConstraint> build(const Chain& chain, NSLayoutAttribute attribute) const;

    Ref<UIView> view_;
    std::vector<std::unique_ptr<Chain>> chains_;
};

using ConstraintBlock = std::function<void(ConstraintMaker& make)>;
std::vector<Ref<NSLayoutConstraint>> makeConstraints(const Ref<UIView>& view, const ConstraintBlock& block);
std::vector<Ref<NSLayoutConstraint>> updateConstraints(const Ref<UIView>& view, const ConstraintBlock& block);
std::vector<Ref<NSLayoutConstraint>> remakeConstraints(const Ref<UIView>& view, const ConstraintBlock& block);
