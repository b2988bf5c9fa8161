#pragma once
// Turns the constraints of one tree of items into frames.
//
// One engine per tree, one coordinate space per engine: every item's four
// variables, every pinned autoresizing frame and every solved frame are in
// that space. The intended use is one engine per window with frames in window
// coordinates; the view layer converts to superview coordinates.
//
// What the engine adds on its own:
// - items that translate their autoresizing frame get it pinned by four
//   required constraints (left, top, width, height), re-read on every solve;
// - items that don't get their intrinsic size on each axis as
//   "size <= intrinsic" at the content hugging priority and
//   "size >= intrinsic" at the compression resistance priority; items with a
//   height for width get that height for the width they were solved to (a few
//   passes of solve until it settles).
//
// Required constraints that cannot hold together: the one that arrives last
// (added, or whose constant or priority changed) is broken. It is reported
// once with Log::warning together with the constraints it conflicts with,
// stays installed, is left out of the solution, and is tried again on the
// next solve after anything was removed or changed. Nothing throws.
//
// Frames read after solve() (LayoutItem::layoutFrame) are rounded to 1/1000 pt.
//
// The solver starts late: until something reads or changes its state
// (solve, fittingSize, isBroken, solverConstraintCount, a changed constant,
// a removed constraint or item), installs and uninstalls are only recorded,
// and the solver then receives them in the same order, so the solution is
// the one an engine solving from the start would give. A tree built off-window
// whose engine is absorbed by its window's never runs a solver of its own (nor
// reports conflicts there: the engine that solves them does).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "layout/LayoutConstraint.h"
#include "layout/LayoutItem.h"
#include "layout/LayoutSize.h"
#include "layout/Strength.h"

class LayoutEngine {
public:
    LayoutEngine();
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    // Items join by the first constraint that names them or explicitly (an
    // autoresizing item nobody constrains only needs this to be pinned). An
    // item belongs to one engine at a time. Removing an item removes the
    // constraints that name it (they become inactive); destroying an item
    // does the same.
    void addItem(LayoutItem& item);
    void removeItem(LayoutItem& item);
    bool containsItem(const LayoutItem& item) const;

    // Installs and activates a constraint (and its items). False, with a
    // warning, for a constraint that cannot be installed (see
    // NSLayoutConstraint::invalidReason). A constraint moves from another
    // engine to this one.
    bool addConstraint(const Ref<NSLayoutConstraint>& constraint);
    // Uninstalls and deactivates a constraint.
    void removeConstraint(const Ref<NSLayoutConstraint>& constraint);
    void addConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints);
    void removeConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints);
    bool hasConstraint(const NSLayoutConstraint& constraint) const;
    // The installed constraints, in the order they were installed.
    std::vector<Ref<NSLayoutConstraint>> constraints() const;
    // Installed but left out of the solution because of a required conflict.
    bool isBroken(const NSLayoutConstraint& constraint) const;

    // Brings the solution up to date and writes it into the items' variables.
    void solve();

    // The size the item would take, pulled towards `target` at the given
    // priorities (the fitting-size level 50 by default): a target of zero
    // gives the compressed size, a huge one the expanded size. A required
    // priority fixes that dimension (self-sizing cells fix the width). The
    // item's own width and height pins are lifted meanwhile; the frames of all
    // items are as before when this returns.
    LayoutSize fittingSize(LayoutItem& item, LayoutSize target,
                           LayoutPriority horizontalPriority = LayoutPriorityFittingSizeLevel,
                           LayoutPriority verticalPriority = LayoutPriorityFittingSizeLevel);

    // Takes over what `other` holds as if `items` (items of `other`) were
    // added here one by one in that order, then every constraint of `other`
    // in the order it was installed there. `other` is left empty; its items
    // that are neither listed nor named by a constraint are left without an
    // engine. Records of an engine that was never solved move without being
    // built again.
    void absorb(LayoutEngine&& other, const std::vector<LayoutItem*>& items);

    // Constraints in the solver, the engine's own included (tests, benchmarks).
    std::size_t solverConstraintCount() const;
    // Every constraint installed (in the solver, waiting for it, or broken),
    // the engine's own included, in the order they were given to the solver,
    // each with its terms (tests, diagnostics). Reads without solving.
    std::vector<std::string> installedConstraintDescriptions() const;

private:
    friend class LayoutItem;
    friend class NSLayoutConstraint;
    void itemTranslatesChanged(LayoutItem& item);
    void itemLayoutMetricsInvalidated(LayoutItem& item);
    void constraintChanged(NSLayoutConstraint& constraint, bool priorityChanged);
    void detachAll();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
