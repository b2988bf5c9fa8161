#pragma once
// The platform's constraint between two items' attributes:
//   firstItem.firstAttribute  relation  multiplier * secondItem.secondAttribute + constant
// or, without a second item, a size against a constant ("width == 100").
//
// Items are held weakly. A constraint takes effect once installed in a
// LayoutEngine (LayoutEngine::addConstraint, or setActive(true) when one of
// its items is registered with an engine). Constant and priority may change
// while installed; the engine follows incrementally.
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "layout/LayoutAttribute.h"
#include "layout/LayoutItem.h"
#include "layout/Strength.h"

class LayoutEngine;

class NSLayoutConstraint : public NSObject {
public:
    NSLayoutConstraint(const Ref<LayoutItem>& firstItem, NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
                       const Ref<LayoutItem>& secondItem, NSLayoutAttribute secondAttribute, double multiplier,
                       double constant);
    ~NSLayoutConstraint() override;

    static Ref<NSLayoutConstraint> constraintWithItem(const Ref<LayoutItem>& firstItem,
                                                      NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
                                                      const Ref<LayoutItem>& secondItem,
                                                      NSLayoutAttribute secondAttribute, double multiplier,
                                                      double constant);
    static void activateConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints);
    static void deactivateConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints);

    Ref<LayoutItem> firstItem() const { return first_.lock(); }
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    Ref<LayoutItem> secondItem() const { return second_.lock(); }
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }

    double constant() const { return constant_; }
    void setConstant(double constant);
    // 1...1000; 1000 is required. Out-of-range values are clamped with a warning.
    LayoutPriority priority() const { return priority_; }
    void setPriority(LayoutPriority priority);

    bool isActive() const { return active_; }
    void setActive(bool active);

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // Empty when the constraint can be installed, else why not (a location
    // against a constant, mixed axes, a location against a size, a missing
    // item, a non-finite number).
    std::string invalidReason() const;
    std::string description() const;

    LayoutEngine* layoutEngine() const { return engine_; }

private:
    friend class LayoutEngine;

    Weak<LayoutItem> first_;
    Weak<LayoutItem> second_;
    bool hasSecondItem_;
    NSLayoutAttribute firstAttribute_;
    NSLayoutAttribute secondAttribute_;
    NSLayoutRelation relation_;
    double multiplier_;
    double constant_;
    LayoutPriority priority_ = LayoutPriorityRequired;
    bool active_ = false;
    std::string identifier_;
    LayoutEngine* engine_ = nullptr;
};
