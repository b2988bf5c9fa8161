/*
 * Turns the chains a block describes into layout constraints and installs them. The block only
 * records attributes, targets and adjustments; install then walks the chains, has build make one
 * constraint per attribute, and either adds it to a common ancestor or copies its constant into a
 * matching earlier one. The view's madeConstraints_ list outlives the maker and is how a later
 * update or remake finds what was made before. Combinations that make no sense are logged and
 * skipped, and the rest still go in.
 */
#include "uikit/ConstraintMaker.h"

#include <cmath>

#include "core/Log.h"
#include "layout/LayoutEngine.h"

namespace {
// Insets count inwards: positive on the leading edges, negative on the trailing ones.
double insetFor(const UIEdgeInsets& insets, NSLayoutAttribute attribute) {
    // With 10 on each side, left gets +10 and right gets -10, so both edges move inwards. Sizes
    // and centres get 0.
    switch (attribute) {
        case NSLayoutAttribute::Left:
        case NSLayoutAttribute::Leading: return insets.left;
        case NSLayoutAttribute::Top: return insets.top;
        case NSLayoutAttribute::Right:
        case NSLayoutAttribute::Trailing: return -insets.right;
        case NSLayoutAttribute::Bottom: return -insets.bottom;
        default: return 0;
    }
}

// The view that holds a constraint between two views: their closest common
// ancestor (the view itself when there is no second view).
Ref<UIView> closestCommonAncestor(const Ref<UIView>& first, const UIView* second) {
    if (!second) return first;
    // Walking up from the first view makes the first hit the closest ancestor. Null means the
    // views share no tree, and install then skips the constraint.
    for (auto v = first; v; v = v->superview()) {
        if (second->isDescendantOfView(v.get())) return v;
    }
    return nullptr;
}

// The constant is left out because it is what an update changes. Priority is left out too, so a
// constraint differing only in priority still matches. A different multiplier does not match and
// leads to a new constraint.
bool matches(const NSLayoutConstraint& a, const NSLayoutConstraint& b) {
    return a.firstItem() == b.firstItem() && a.firstAttribute() == b.firstAttribute() &&
           a.relation() == b.relation() && a.secondItem() == b.secondItem() &&
           a.secondAttribute() == b.secondAttribute() && a.multiplier() == b.multiplier();
}
}  // namespace

// --- Chain -----------------------------------------------------------------------------------

ConstraintMaker::Chain& ConstraintMaker::Chain::add(NSLayoutAttribute attribute) {
    attributes_.push_back(attribute);
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::to(NSLayoutRelation relation, const ViewAttribute& target) {
    // Each overload overwrites relation and target, so the last one called on a chain wins;
    // target_ decides which stored value counts.
    relation_ = relation;
    target_ = Target::View;
    second_ = target;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::to(NSLayoutRelation relation, double value) {
    relation_ = relation;
    target_ = Target::Value;
    value_ = value;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::to(NSLayoutRelation relation, CGSize size) {
    relation_ = relation;
    target_ = Target::Size;
    size_ = size;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::to(NSLayoutRelation relation, CGPoint point) {
    relation_ = relation;
    target_ = Target::Point;
    point_ = point;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::to(NSLayoutRelation relation, const UIEdgeInsets& insets) {
    relation_ = relation;
    target_ = Target::Insets;
    insets_ = insets;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::offset(double amount) {
    // Offsets add up: offset(5).offset(3) gives 8. Insets and multipliers replace the earlier
    // value instead.
    offset_ += amount;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::insets(const UIEdgeInsets& insets) {
    extraInsets_ = insets;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::multipliedBy(double multiplier) {
    multiplier_ = multiplier;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::dividedBy(double divisor) {
    // A zero divisor would give an infinite multiplier, so the chain keeps the one it had.
    // dividedBy(4) stores 0.25.
    if (divisor == 0 || !std::isfinite(divisor)) {
        Log::warning("Layout", "ignoring dividedBy(" + layout::formatNumber(divisor) + ")");
        return *this;
    }
    multiplier_ = 1.0 / divisor;
    return *this;
}

ConstraintMaker::Chain& ConstraintMaker::Chain::priority(UILayoutPriority priority) {
    priority_ = priority;
    return *this;
}

double ConstraintMaker::Chain::constantFor(NSLayoutAttribute attribute) const {
    const bool horizontal = layout::axisOf(attribute) == LayoutAxis::Horizontal;
    double base = 0;
    switch (target_) {
        case Target::Value: base = value_; break;
        case Target::Size: base = horizontal ? size_.width : size_.height; break;
        case Target::Point: base = horizontal ? point_.x : point_.y; break;
        case Target::Insets: base = insetFor(insets_, attribute); break;
        case Target::None:
        case Target::View: break;
    }
    // The offset is not mirrored as insets are: edges with insets of 10 and offset(5) give left 10
    // + 5 = 15 but right -10 + 5 = -5.
    return base + offset_ + insetFor(extraInsets_, attribute);
}

// --- Maker -----------------------------------------------------------------------------------

ConstraintMaker::Chain& ConstraintMaker::chain() {
    // Chains live on the heap so that references handed to the block stay valid when the vector
    // grows.
    chains_.push_back(std::make_unique<Chain>());
    return *chains_.back();
}

Ref<NSLayoutConstraint> ConstraintMaker::build(const Chain& chain, NSLayoutAttribute attribute) const {
    using Target = Chain::Target;
    const bool dimension = layout::isDimension(attribute);
    Ref<UIView> second;
    NSLayoutAttribute secondAttribute = NSLayoutAttribute::NotAnAttribute;
    switch (chain.target_) {
        case Target::View:
            second = chain.second_.view;
            // Without a named attribute each one pairs with itself, so left().right() against a
            // view ties left to left and right to right.
            secondAttribute =
                chain.second_.attribute == NSLayoutAttribute::NotAnAttribute ? attribute : chain.second_.attribute;
            break;
        // A plain number keeps its sign on every edge: right().equalTo(-10) lies 10 inside the
        // superview. A view without a superview leaves second null and fails the check below.
        case Target::Value:
        case Target::Point:
        case Target::Insets:
            // A number for a location is a distance from the superview's same attribute.
            if (!dimension) second = view_->superview(), secondAttribute = attribute;
            break;
        case Target::Size:
        case Target::None: break;
    }
    // Locations need a second view, points and insets fit only locations, and a CGSize fits only
    // dimensions. A chain that never named a target fails as well.
    const bool valid = chain.target_ != Target::None && (dimension || second) &&
                       !(dimension && (chain.target_ == Target::Point || chain.target_ == Target::Insets)) &&
                       !(!dimension && chain.target_ == Target::Size);
    if (!valid) {
        Log::warning("Layout", std::string("cannot make ") + layout::attributeName(attribute) + " of " +
                                   view_->layoutDescription() + ": no view or value to relate it to");
        return nullptr;
    }
    auto c = NSLayoutConstraint::constraintWithItem(view_, attribute, chain.relation_, second, secondAttribute,
                                                    chain.multiplier_, chain.constantFor(attribute));
    c->setPriority(chain.priority_);
    return c;
}

std::vector<Ref<NSLayoutConstraint>> ConstraintMaker::install(Mode mode) {
    auto& made = view_->madeConstraints_;
    // The list holds weak references, so entries whose constraint is gone are dropped before any
    // mode uses it.
    std::erase_if(made, [](const auto& entry) { return entry.first.expired(); });
    // Old constraints go before new ones are built, so a remake with an empty block simply clears
    // them.
    if (mode == Mode::Remake) {
        for (const auto& [weak, holder] : made) {
            // The strong reference keeps the constraint alive after its holder lets go, so the
            // engine check below can still use it.
            auto c = weak.lock();
            if (auto h = holder.lock()) h->removeConstraint(c);
            if (c && c->layoutEngine()) c->layoutEngine()->removeConstraint(c);
        }
        made.clear();
    }
    std::vector<Ref<NSLayoutConstraint>> result;
    for (const auto& chain : chains_) {
        for (NSLayoutAttribute attribute : chain->attributes_) {
            auto c = build(*chain, attribute);
            if (!c) continue;
            if (mode == Mode::Update) {
                Ref<NSLayoutConstraint> existing;
                for (const auto& entry : made) {
                    auto old = entry.first.lock();
                    // The loop runs on, so the latest match wins. Constraints added earlier in
                    // this same pass are candidates too.
                    if (old && matches(*old, *c)) existing = old;
                }
                if (existing) {
                    // Changed in place: width 40 updated to 60 keeps the installed constraint, and
                    // the newly built one is discarded.
                    existing->setConstant(c->constant());
                    result.push_back(existing);
                    continue;
                }
            }
            // Without a second view the cast gives null, and the view itself becomes the holder.
            auto secondView = std::dynamic_pointer_cast<UIView>(c->secondItem());
            auto holder = closestCommonAncestor(view_, secondView.get());
            if (!holder) {
                Log::warning("Layout", "cannot install " + c->description() + ": the views have no common ancestor");
                continue;
            }
            // Done only when a constraint is really added; otherwise the frame-derived constraints
            // would compete with it.
            view_->setTranslatesAutoresizingMaskIntoConstraints(false);
            holder->addConstraint(c);
            // The holder is remembered because the view may have moved elsewhere by the time of a
            // remake.
            made.emplace_back(c, holder);
            result.push_back(c);
        }
    }
    view_->setNeedsLayout();
    return result;
}

namespace {
std::vector<Ref<NSLayoutConstraint>> run(const Ref<UIView>& view, const ConstraintBlock& block,
                                         ConstraintMaker::Mode mode) {
    // A null block returns before install, so even a remake then removes nothing.
    if (!view || !block) return {};
    ConstraintMaker maker(view);
    // The maker lives only for this call, so a block must not keep references to it or its chains.
    block(maker);
    return maker.install(mode);
}
}  // namespace

std::vector<Ref<NSLayoutConstraint>> makeConstraints(const Ref<UIView>& view, const ConstraintBlock& block) {
    return run(view, block, ConstraintMaker::Mode::Make);
}

std::vector<Ref<NSLayoutConstraint>> updateConstraints(const Ref<UIView>& view, const ConstraintBlock& block) {
    return run(view, block, ConstraintMaker::Mode::Update);
}

std::vector<Ref<NSLayoutConstraint>> remakeConstraints(const Ref<UIView>& view, const ConstraintBlock& block) {
    return run(view, block, ConstraintMaker::Mode::Remake);
}
