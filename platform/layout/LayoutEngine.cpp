/*
 * Translates items and platform constraints into solver constraints and keeps the two in step.
 * Each solver constraint sits in an Entry inside an item's or a user constraint's record, or on
 * fittingSize's stack. Entries are queued until the solver is first needed, then go in and out of
 * it directly. solve() refreshes the pins, intrinsic sizes and baselines, retries broken entries,
 * and then reads the variables back, repeating for heights that depend on widths. The queue and
 * the broken list point at entries by address, so a record must leave both before it is destroyed.
 */
#include "layout/LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>

#include "core/Log.h"
#include "layout/Solver.h"

using layout::formatNumber;

// Named: the engine's state keeps these as members.
namespace layout_engine_entries {

// The four Pin kinds must stay consecutive and in the order left, top, width, height: pin() gets
// the kind by adding an index to PinLeft, and describe() subtracts PinLeft to index
// kPinAttributes.
enum class EntryKind {
    User,
    PinLeft,
    PinTop,
    PinWidth,
    PinHeight,
    HugWidth,
    HugHeight,
    CompressWidth,
    CompressHeight,
    FitWidth,
    FitHeight,
};

// One constraint of the engine in the solver's terms, whether it is in the
// solver or broken.
struct Entry {
    EntryKind kind = EntryKind::User;
    LayoutItem* item = nullptr;          // for the engine's own constraints
    NSLayoutConstraint* user = nullptr;  // for installed platform constraints
    Constraint constraint;
    bool inSolver = false;
    bool broken = false;
    // Limits the conflict warning to one per break: set when reported, cleared by a successful
    // install or an uninstall. Retries that fail again in later solves stay quiet.
    bool reported = false;
    bool pending = false;  // waiting in a lazy engine's queue for the solver
    // Taken from a running counter at each install attempt or queueing, so a retried broken entry
    // moves to the end of installedConstraintDescriptions().
    std::uint64_t installedAt = 0;
};

// ref keeps the constraint alive while installed. The item pointers are raw because the constraint
// holds its items weakly, yet removal must still find the item records to unlink. second stays
// null when both sides name the same item, so the constraint is listed once in that item's record.
struct UserRecord {
    Ref<NSLayoutConstraint> ref;
    LayoutItem* first = nullptr;
    LayoutItem* second = nullptr;
    std::uint64_t order = 0;
    Entry entry;
};

// metric is the size the two entries were last built for; applyIntrinsic compares against it to
// skip unchanged work.
struct AxisIntrinsic {
    double metric = LayoutNoIntrinsicMetric;
    Entry hug, compress;
};

struct ItemRecord {
    LayoutItem* item = nullptr;
    Entry pins[4];  // left, top, width, height
    bool pinned = false;
    bool pinsSuspended = false;
    AxisIntrinsic intrinsic[2];
    bool intrinsicDirty = true;
    double heightForWidth = LayoutNoIntrinsicMetric;  // the height given for `solvedWidth`
    // NaN compares unequal to any width, so the first settling pass is sure to ask for a height.
    double solvedWidth = std::nan("");
    // The installed constraints that name this item, kept in step with the UserRecords. removeItem
    // and refreshBaselines walk this list.
    std::vector<NSLayoutConstraint*> users;
};

const char* const kPinAttributes[4] = {"left", "top", "width", "height"};

// Builds a new constraint instead of editing the old one, because copies share their data and the
// solver may hold the same handle.
Constraint withConstant(const Constraint& constraint, double constant) {
    return Constraint(Expression(constraint.expression().terms(), constant), constraint.relation(),
                      constraint.strength());
}

// The value ends up negated in the constant: width == 100 is width - 100 == 0, constant -100. Code
// that reads a value back from such an entry has to negate it, as describe() and syncPins() do.
Constraint fixedValue(const Variable& variable, double value, Relation relation, double priority) {
    return Constraint(Expression(variable) - value, relation, Strength(priority));
}

bool usesBaseline(const NSLayoutConstraint& c) {
    auto baseline = [](NSLayoutAttribute a) {
        return a == NSLayoutAttribute::FirstBaseline || a == NSLayoutAttribute::LastBaseline;
    };
    return baseline(c.firstAttribute()) || baseline(c.secondAttribute());
}

}  // namespace layout_engine_entries

using layout_engine_entries::EntryKind;
using layout_engine_entries::Entry;
using layout_engine_entries::UserRecord;
using layout_engine_entries::AxisIntrinsic;
using layout_engine_entries::ItemRecord;
using layout_engine_entries::withConstant;
using layout_engine_entries::fixedValue;
using layout_engine_entries::usesBaseline;
using layout_engine_entries::kPinAttributes;

// The maps are node-based, so a record keeps its address when others are added or the table
// rehashes. The pointers to entries in the queue and the broken list depend on that.
struct LayoutEngine::Impl {
    Solver solver;
    std::unordered_map<NSLayoutConstraint*, UserRecord> users;
    std::unordered_map<LayoutItem*, ItemRecord> items;
    std::vector<LayoutItem*> itemOrder;  // registration order: solves do the same work in the same order every run
    Entry* fitting = nullptr;  // fittingSize's two entries while it runs
    std::vector<Entry*> broken;
    // Set when a constraint leaves the solver or a constant changes, the events that could make
    // room for a broken entry. Without it solve() skips the retries.
    bool retryBroken = false;
    // Until something reads or changes the solver's state, entries only queue
    // up in the order they were installed; the solver then receives exactly
    // that sequence. A tree dropped before it is ever solved (it joins
    // another engine) never pays for its solver.
    bool lazy = true;
    // A lazy engine's solver operations in order: an install (add) or an
    // uninstall of a queued install, with the constraint as it was then.
    struct QueuedOp {
        bool add;
        Entry* entry;
        Constraint constraint;
    };
    std::vector<QueuedOp> pending;
    std::uint64_t nextOrder = 0;
    std::uint64_t nextInstall = 0;

    // --- descriptions ------------------------------------------------------

    static std::string describe(const Entry& e) {
        // User entries have to leave here, since their item pointer is null and the code below
        // dereferences it.
        if (e.kind == EntryKind::User) return e.user->description();
        const double value = -e.constraint.expression().constant();
        const std::string item = e.item->layoutDescription();
        const std::string priority = formatNumber(e.constraint.strength().priority());
        switch (e.kind) {
            case EntryKind::PinLeft:
            case EntryKind::PinTop:
            case EntryKind::PinWidth:
            case EntryKind::PinHeight:
                return item + "." + kPinAttributes[static_cast<int>(e.kind) - static_cast<int>(EntryKind::PinLeft)] +
                       " == " + formatNumber(value) + " (autoresizing frame)";
            case EntryKind::HugWidth:
            case EntryKind::HugHeight:
                return item + (e.kind == EntryKind::HugWidth ? ".width" : ".height") + " <= " + formatNumber(value) +
                       " (content hugging @" + priority + ")";
            case EntryKind::CompressWidth:
            case EntryKind::CompressHeight:
                return item + (e.kind == EntryKind::CompressWidth ? ".width" : ".height") + " >= " +
                       formatNumber(value) + " (compression resistance @" + priority + ")";
            case EntryKind::FitWidth:
            case EntryKind::FitHeight:
                return item + (e.kind == EntryKind::FitWidth ? ".width" : ".height") + " == " + formatNumber(value) +
                       " (fitting size @" + priority + ")";
            case EntryKind::User: break;
        }
        return e.constraint.toString();
    }

    // Every entry the engine holds, its own and the users'.
    template <class Visit>
    void forEachEntry(const Visit& visit) const {
        // Visits unused entries too, such as the pins of an unpinned item, and in no fixed order
        // because the maps are unordered. Visitors must filter and sort for themselves.
        for (const auto& [item, rec] : items) {
            for (const Entry& e : rec.pins) visit(e);
            for (const AxisIntrinsic& axis : rec.intrinsic) {
                visit(axis.hug);
                visit(axis.compress);
            }
        }
        for (const auto& [c, rec] : users) visit(rec.entry);
        if (fitting) {
            visit(fitting[0]);
            visit(fitting[1]);
        }
    }

    // Only conflict reports ask, so a search beats keeping an index of every install.
    std::string describe(const Constraint& constraint) const {
        const Entry* found = nullptr;
        forEachEntry([&](const Entry& e) {
            if (!found && e.inSolver && e.constraint.sameAs(constraint)) found = &e;
        });
        return found ? describe(*found) : constraint.toString();
    }

    // --- entries in and out of the solver ------------------------------------

    void forgetBroken(Entry& e) {
        if (!e.broken) return;
        e.broken = false;
        broken.erase(std::remove(broken.begin(), broken.end(), &e), broken.end());
    }

    // The entry keeps its constraint and joins the broken list once, however often it fails. The
    // list is what retryBrokenEntries works from.
    void breakEntry(Entry& e, const std::vector<Constraint>& conflicts) {
        if (!e.broken) {
            e.broken = true;
            broken.push_back(&e);
        }
        if (e.reported) return;
        e.reported = true;
        std::string message = "Unable to satisfy all required constraints at once.";
        for (const auto& conflict : conflicts) message += "\n    conflicts with: " + describe(conflict);
        message += "\n    breaking: " + describe(e) +
                   "\n    (it stays installed and is tried again once constraints are removed or change)";
        Log::warning("Layout", message);
    }

    // Replays the queue into the solver, once. lazy is cleared first so that installs from here on
    // go straight to the solver.
    void materialize() {
        if (!lazy) return;
        lazy = false;
        std::vector<QueuedOp> queue = std::move(pending);
        pending.clear();
        // While the calls replay, each entry holds the constraint it held at
        // that call, as a conflict report then would have found it; the
        // entries' constraints of now come back at the end.
        std::vector<Constraint> now;
        now.reserve(queue.size());
        // Collected for the whole queue before the replay starts, because an entry can be queued
        // more than once and the replay overwrites its constraint.
        for (const QueuedOp& op : queue) now.push_back(op.entry->constraint);
        for (QueuedOp& op : queue) {
            Entry& e = *op.entry;
            e.constraint = op.constraint;
            if (op.add) {
                e.pending = false;
                installNow(e);
            } else {
                uninstallNow(e);
            }
        }
        for (std::size_t i = 0; i < queue.size(); ++i) queue[i].entry->constraint = std::move(now[i]);
    }

    // Does nothing for an entry already in the solver or with a null constraint, so callers need
    // not check. In lazy mode the pending flag likewise stops a second queueing. The queued copy
    // of the constraint keeps the handle even if the entry is given another one later.
    void install(Entry& e) {
        if (e.inSolver || e.constraint.isNull()) return;
        if (lazy) {
            if (!e.pending) {
                e.pending = true;
                e.installedAt = nextInstall++;
                pending.push_back({true, &e, e.constraint});
            }
            return;
        }
        e.installedAt = nextInstall++;
        installNow(e);
    }

    // A conflict marks the entry broken, to be retried later. Any other error is logged and the
    // entry stays out of the solver without joining the broken list.
    void installNow(Entry& e) {
        if (e.inSolver || e.constraint.isNull()) return;
        const SolverResult result = solver.addConstraint(e.constraint);
        if (result.ok()) {
            e.inSolver = true;
            e.reported = false;
            forgetBroken(e);
        } else if (result.code() == SolverErrorCode::UnsatisfiableConstraint) {
            breakEntry(e, result.conflicts());
        } else {
            Log::error("Layout", "cannot add " + describe(e) + ": " + result.message());
        }
    }

    // While lazy, a queued install is not erased but followed by its removal, so add A, remove A,
    // add B is replayed in that order. An entry that isn't pending needs no operation.
    void uninstall(Entry& e) {
        if (lazy) {
            if (e.pending) {
                pending.push_back({false, &e, e.constraint});
                e.pending = false;
            }
            forgetBroken(e);
            e.reported = false;
            return;
        }
        uninstallNow(e);
    }

    void uninstallNow(Entry& e) {
        if (e.inSolver) {
            solver.removeConstraint(e.constraint);
            e.inSolver = false;
            // The removed constraint may have been what a broken entry conflicted with.
            retryBroken = true;
        }
        forgetBroken(e);
        e.reported = false;
    }

    // Same expression and relation, another constant: incremental when in the
    // solver; a required one the new constant breaks is taken out and broken.
    void changeConstant(Entry& e, const Constraint& replacement) {
        if (lazy && !pending.empty()) materialize();
        retryBroken = true;
        // Outside the solver, swapping the constraint is enough. If the entry is broken, the retry
        // in the next solve() picks up the new one.
        if (!e.inSolver) {
            e.constraint = replacement;
            return;
        }
        // On success the entry is left alone: the solver changes the constant in the constraint it
        // holds, and the entry's handle shares that data.
        const SolverResult result = solver.updateConstant(e.constraint, replacement.expression().constant());
        if (result.ok()) return;
        // The removal must come before the new constraint is assigned, because the solver finds
        // constraints by identity and the replacement is a different one.
        solver.removeConstraint(e.constraint);
        e.inSolver = false;
        e.constraint = replacement;
        breakEntry(e, result.conflicts());
    }

    // For changes a constant update can't express, such as another strength. The uninstall has to
    // see the old handle, so it comes before the assignment.
    void replace(Entry& e, const Constraint& replacement) {
        uninstall(e);
        e.constraint = replacement;
        install(e);
    }

    // Forgets everything (the items and constraints are detached already).
    void clear() {
        solver.reset();
        users.clear();
        items.clear();
        itemOrder.clear();
        broken.clear();
        pending.clear();
        retryBroken = false;
    }

    // --- items arriving ---------------------------------------------------------

    // A record just made or moved in: the item counts as added now.
    void enlist(LayoutEngine& self, ItemRecord& rec) {
        LayoutItem& item = *rec.item;
        itemOrder.push_back(&item);
        item.engine_ = &self;
        // Pinning takes place at once, whereas the intrinsic size waits for the next solve()
        // through the dirty flag.
        if (item.translatesAutoresizingMaskIntoConstraints()) pin(rec);
        rec.intrinsicDirty = true;
    }

    // addItem for an item of `other`, whose record moves over afresh but keeps
    // the item's list of constraints (they follow in the same order).
    void adopt(LayoutEngine& self, LayoutEngine& other, LayoutItem& item) {
        // Moves the map node and resets the record inside it, so pins and intrinsic entries tied
        // to the other solver are dropped while the list of constraints survives. An item the
        // other engine doesn't hold goes through the ordinary addItem. enlist() then points the
        // item at its new engine.
        if (item.engine_ == &self) return;
        auto node = item.engine_ == &other ? other.impl_->items.extract(&item) : decltype(items)::node_type();
        if (node.empty()) return self.addItem(item);
        ItemRecord fresh;
        fresh.item = &item;
        fresh.users = std::move(node.mapped().users);
        node.mapped() = std::move(fresh);
        enlist(self, items.insert(std::move(node)).position->second);
    }

    // --- platform constraints -------------------------------------------------

    static Constraint build(const NSLayoutConstraint& c) {
        // Brings both sides to the left: a.left == 2*b.right + 8 becomes a.left - 2*b.right - 8 ==
        // 0. Returns a null constraint when an item has expired, which callers must test before
        // replacing a working entry.
        const Ref<LayoutItem> first = c.firstItem();
        if (!first) return Constraint();
        Expression expression = first->expressionFor(c.firstAttribute());
        if (c.hasSecondItem_) {
            const Ref<LayoutItem> second = c.secondItem();
            if (!second) return Constraint();
            expression -= second->expressionFor(c.secondAttribute()) * c.multiplier();
        }
        expression -= c.constant();
        const Relation relation = c.relation() == NSLayoutRelation::Equal ? Relation::Equal
                                  : c.relation() == NSLayoutRelation::LessThanOrEqual ? Relation::LessOrEqual
                                                                                       : Relation::GreaterOrEqual;
        return Constraint(std::move(expression), relation, Strength(c.priority()));
    }

    // The entry leaves the solver and the broken list before its record is erased, since both
    // would otherwise keep referring to it. The links from the items go next, and c is last
    // written to before the erase that may destroy it.
    void removeUser(NSLayoutConstraint* c) {
        auto it = users.find(c);
        if (it == users.end()) return;
        if (lazy && !pending.empty()) materialize();  // the queue may name its entry
        uninstall(it->second.entry);
        for (LayoutItem* item : {it->second.first, it->second.second}) {
            auto rec = item ? items.find(item) : items.end();
            if (rec == items.end()) continue;
            auto& list = rec->second.users;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
        c->engine_ = nullptr;
        c->active_ = false;
        users.erase(it);  // may release the last reference to c
    }

    // --- items ------------------------------------------------------------------

    ItemRecord& record(LayoutItem& item) { return items.at(&item); }

    // Fixes the item to its autoresizing frame with four required equalities. A coordinate that
    // isn't finite is pinned at 0 so that no NaN or infinity reaches the solver. The arrays follow
    // the order of the Pin kinds.
    void pin(ItemRecord& rec) {
        if (lazy && (rec.pinned || rec.pins[0].pending)) materialize();
        const LayoutRect frame = rec.item->layoutAutoresizingFrame();
        const double values[4] = {frame.x, frame.y, frame.width, frame.height};
        const Variable* variables[4] = {&rec.item->left_, &rec.item->top_, &rec.item->width_, &rec.item->height_};
        for (int i = 0; i < 4; ++i) {
            Entry& e = rec.pins[i];
            e.kind = static_cast<EntryKind>(static_cast<int>(EntryKind::PinLeft) + i);
            e.item = rec.item;
            e.constraint = fixedValue(*variables[i], std::isfinite(values[i]) ? values[i] : 0.0, Relation::Equal,
                                      Strength::kRequiredPriority);
            install(e);
        }
        rec.pinned = true;
        rec.pinsSuspended = false;
    }

    void unpin(ItemRecord& rec) {
        for (Entry& e : rec.pins) uninstall(e);
        rec.pinned = false;
    }

    // Carries frame changes into the pins, touching only coordinates that differ: a width going
    // from 100 to 120 moves the constant from -100 to -120. A value that isn't finite leaves the
    // old pin in place. Nothing is done while fittingSize has the size pins lifted.
    void syncPins(ItemRecord& rec) {
        if (!rec.pinned || rec.pinsSuspended) return;
        const LayoutRect frame = rec.item->layoutAutoresizingFrame();
        const double values[4] = {frame.x, frame.y, frame.width, frame.height};
        for (int i = 0; i < 4; ++i) {
            Entry& e = rec.pins[i];
            if (!std::isfinite(values[i]) || -e.constraint.expression().constant() == values[i]) continue;
            changeConstant(e, withConstant(e.constraint, -values[i]));
        }
    }

    // Turns the item's natural size into two inequalities per axis. With a width of 80, hugging
    // 250 and compression 750, the item gets width <= 80 at 250 and width >= 80 at 750, so it
    // stretches more readily than it shrinks.
    void applyIntrinsic(ItemRecord& rec) {
        LayoutItem& item = *rec.item;
        const bool wanted = !item.translatesAutoresizingMaskIntoConstraints();
        // An item placed by its autoresizing frame gets -1 for both sizes, which the loop treats
        // as no metric and so removes entries left from before.
        LayoutSize size = wanted ? item.layoutIntrinsicSize() : LayoutSize{-1, -1};
        // The height measured for the solved width overrides the plain intrinsic height, once
        // settleHeightsForWidths has supplied one.
        if (wanted && item.layoutHasHeightForWidth() && rec.heightForWidth >= 0) size.height = rec.heightForWidth;
        for (int axis = 0; axis < 2; ++axis) {
            AxisIntrinsic& a = rec.intrinsic[axis];
            const double metric = axis == 0 ? size.width : size.height;
            // Written as a negated >= so that NaN fails it too. The constraints are reset to null
            // after the uninstall, which makes a later valid metric install fresh ones.
            if (!(metric >= 0.0) || !std::isfinite(metric)) {
                uninstall(a.hug);
                uninstall(a.compress);
                a.hug.constraint = a.compress.constraint = Constraint();
                a.metric = LayoutNoIntrinsicMetric;
                continue;
            }
            const Variable& variable = axis == 0 ? item.width_ : item.height_;
            a.hug.kind = axis == 0 ? EntryKind::HugWidth : EntryKind::HugHeight;
            a.compress.kind = axis == 0 ? EntryKind::CompressWidth : EntryKind::CompressHeight;
            a.hug.item = a.compress.item = &item;
            const double hug = Strength(item.hugging_[axis]).priority();
            const double compress = Strength(item.compression_[axis]).priority();
            for (auto [entry, relation, priority] : {std::tuple{&a.hug, Relation::LessOrEqual, hug},
                                                     std::tuple{&a.compress, Relation::GreaterOrEqual, compress}}) {
                const Constraint constraint = fixedValue(variable, metric, relation, priority);
                // The first install and a changed priority need a new constraint; a changed metric
                // alone takes the cheaper constant update.
                if (entry->constraint.isNull() || entry->constraint.strength().priority() != priority)
                    replace(*entry, constraint);
                else if (metric != a.metric)
                    changeConstant(*entry, constraint);
            }
            // Stored after both entries are handled, because each of them compares the new metric
            // with the old one.
            a.metric = metric;
        }
    }

    // Baseline offsets are constants of the constraints that use them.
    void refreshBaselines(ItemRecord& rec) {
        // An offset changes just the constant, so a constant update is enough and the rest of the
        // constraint stays as installed. If an item has expired, build() returns null and the
        // entry is left as it was.
        for (NSLayoutConstraint* c : rec.users) {
            if (!usesBaseline(*c)) continue;
            Entry& e = users.at(c).entry;
            const Constraint rebuilt = build(*c);
            if (!rebuilt.isNull()) changeConstant(e, rebuilt);
        }
    }

    void retryBrokenEntries() {
        if (!retryBroken) return;
        retryBroken = false;
        // Works on a copy, since a successful install removes the entry from broken during the
        // loop.
        const std::vector<Entry*> pending = broken;
        for (Entry* e : pending) {
            if (e->kind == EntryKind::User) {
                // Rebuilt from the platform constraint so that the retry uses its present
                // constant, priority and baseline offsets. Replacing the handle is possible here
                // because a broken entry isn't in the solver.
                const Constraint rebuilt = build(*e->user);
                if (!rebuilt.isNull()) e->constraint = rebuilt;
            }
            install(*e);
        }
        retryBroken = false;  // what the retries removed changed nothing new
    }

    // Items whose height follows their width get the height for the width
    // they were just solved to; a few passes let that settle.
    void settleHeightsForWidths() {
        // A new height can alter widths elsewhere, which can alter further heights. The limit of
        // four passes ends the work even if width and height keep driving each other.
        for (int pass = 0; pass < 4; ++pass) {
            bool changed = false;
            for (LayoutItem* item : itemOrder) {
                if (item->translatesAutoresizingMaskIntoConstraints() || !item->layoutHasHeightForWidth()) continue;
                ItemRecord& rec = items.at(item);
                const double width = item->width_.value();
                if (width == rec.solvedWidth) continue;
                rec.solvedWidth = width;
                const double height = item->layoutHeightForWidth(width);
                // Differences under 1e-6 count as settled, so rounding noise doesn't trigger
                // another pass.
                if (!std::isfinite(height) || std::fabs(height - rec.heightForWidth) < 1e-6) continue;
                rec.heightForWidth = height;
                applyIntrinsic(rec);
                changed = true;
            }
            if (!changed) return;
            // Needed before the next pass, which reads the widths that follow from the heights
            // just set.
            solver.updateVariables();
        }
    }
};

LayoutEngine::LayoutEngine() : impl_(std::make_unique<Impl>()) {}

// Items and constraints can outlive the engine, so their pointers back to it are cleared.
LayoutEngine::~LayoutEngine() {
    detachAll();
}

// Clears the back pointers but keeps the records, so absorb() has to follow it with clear().
void LayoutEngine::detachAll() {
    for (auto& [item, rec] : impl_->items) item->engine_ = nullptr;
    for (auto& [c, rec] : impl_->users) {
        c->engine_ = nullptr;
        c->active_ = false;
    }
}

// An item belongs to one engine at a time. Leaving the old engine also uninstalls the constraints
// there that name the item; absorb() is the way to bring them along.
void LayoutEngine::addItem(LayoutItem& item) {
    if (item.engine_ == this) return;
    if (item.engine_) item.engine_->removeItem(item);
    ItemRecord& rec = impl_->items[&item];
    rec.item = &item;
    impl_->enlist(*this, rec);
}

// Takes over another engine's items and constraints and leaves that engine empty. The listed items
// come first, in the caller's order, followed by the constraints in the order they were added.
void LayoutEngine::absorb(LayoutEngine&& other, const std::vector<LayoutItem*>& items) {
    if (&other == this) return;
    Impl& from = *other.impl_;
    // The records move as they are, and this engine receives the same
    // installs as addItem and addConstraint would make. Whether the other's
    // solver ran does not matter: an entry holds its constraint as it is now
    // (a solver changes a constant in the constraint it holds).
    from.pending.clear();
    std::vector<UserRecord*> users;
    users.reserve(from.users.size());
    for (auto& [c, rec] : from.users) users.push_back(&rec);
    // The map has no order of its own; sorting by order makes the installs repeat the original
    // sequence.
    std::sort(users.begin(), users.end(), [](auto* a, auto* b) { return a->order < b->order; });
    for (LayoutItem* item : items) impl_->adopt(*this, other, *item);
    for (UserRecord* moving : users) {
        NSLayoutConstraint& c = *moving->entry.user;
        // Extracting the node moves ownership without moving the record, so the other pointers in
        // users stay valid.
        auto node = from.users.extract(&c);
        UserRecord& rec = node.mapped();
        // An item may have expired since the constraint was installed. The record is then dropped,
        // after the constraint is unlinked from whichever engine's record holds the item at this
        // point.
        if (const std::string why = c.invalidReason(); !why.empty()) {
            Log::warning("Layout", "cannot install " + c.description() + ": " + why);
            for (LayoutItem* item : {rec.first, rec.second}) {
                Impl& holder = item && item->engine_ == &other ? from : *impl_;
                auto named = item ? holder.items.find(item) : holder.items.end();
                if (named == holder.items.end()) continue;
                auto& list = named->second.users;
                list.erase(std::remove(list.begin(), list.end(), &c), list.end());
            }
            c.engine_ = nullptr;
            c.active_ = false;
            continue;
        }
        // A constraint can name items missing from the caller's list; they move along with it.
        for (LayoutItem* item : {rec.first, rec.second}) {
            if (item) impl_->adopt(*this, other, *item);
        }
        rec.order = impl_->nextOrder++;
        Entry& e = rec.entry;
        // These flags describe the entry's state in the other engine, and install() would skip an
        // entry still marked as in the solver or pending.
        e.inSolver = e.broken = e.reported = e.pending = false;
        // A baseline offset is read when the constraint is built; it may have moved since.
        if (usesBaseline(c)) e.constraint = Impl::build(c);
        impl_->users.insert(std::move(node));
        c.engine_ = this;
        c.active_ = true;
        impl_->install(e);
    }
    // Reaches only what was not moved, since moved records have already left the other's maps.
    other.detachAll();
    from.clear();
}

void LayoutEngine::removeItem(LayoutItem& item) {
    auto it = impl_->items.find(&item);
    if (it == impl_->items.end()) return;
    if (impl_->lazy && !impl_->pending.empty()) impl_->materialize();  // the queue may name its entries
    // A copy, because removeUser edits the list in the record during the loop.
    const std::vector<NSLayoutConstraint*> named = it->second.users;
    for (NSLayoutConstraint* c : named) impl_->removeUser(c);
    ItemRecord& rec = it->second;
    // The record's entries must be out of the solver and the broken list before the record is
    // erased below.
    impl_->unpin(rec);
    for (auto& axis : rec.intrinsic) {
        impl_->uninstall(axis.hug);
        impl_->uninstall(axis.compress);
    }
    item.engine_ = nullptr;
    impl_->items.erase(it);
    auto& order = impl_->itemOrder;
    order.erase(std::find(order.begin(), order.end(), &item));
}

bool LayoutEngine::containsItem(const LayoutItem& item) const {
    return item.engine_ == this;
}

// True means installed, not satisfied: a constraint that conflicts is kept as broken and still
// returns true. Adding one that is already here changes nothing.
bool LayoutEngine::addConstraint(const Ref<NSLayoutConstraint>& constraint) {
    if (!constraint) return false;
    NSLayoutConstraint& c = *constraint;
    if (c.engine_ == this) return true;
    // Checked before the constraint leaves its present engine, so a rejected one stays installed
    // where it was.
    if (const std::string why = c.invalidReason(); !why.empty()) {
        Log::warning("Layout", "cannot install " + c.description() + ": " + why);
        return false;
    }
    if (c.engine_) c.engine_->removeConstraint(constraint);
    const Ref<LayoutItem> first = c.firstItem();
    const Ref<LayoutItem> second = c.secondItem();
    // Brings the items into this engine first, because record() below throws for an item without a
    // record. An item taken from another engine loses its constraints there.
    addItem(*first);
    if (second) addItem(*second);

    UserRecord& rec = impl_->users[&c];
    rec.ref = constraint;
    rec.first = first.get();
    rec.second = second && second != first ? second.get() : nullptr;
    rec.order = impl_->nextOrder++;
    rec.entry.kind = EntryKind::User;
    rec.entry.user = &c;
    rec.entry.constraint = Impl::build(c);
    impl_->record(*first).users.push_back(&c);
    if (rec.second) impl_->record(*second).users.push_back(&c);
    c.engine_ = this;
    c.active_ = true;
    impl_->install(rec.entry);
    return true;
}

void LayoutEngine::removeConstraint(const Ref<NSLayoutConstraint>& constraint) {
    if (constraint && constraint->engine_ == this) impl_->removeUser(constraint.get());
}

void LayoutEngine::addConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints) addConstraint(c);
}

void LayoutEngine::removeConstraints(const std::vector<Ref<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints) removeConstraint(c);
}

bool LayoutEngine::hasConstraint(const NSLayoutConstraint& constraint) const {
    return constraint.engine_ == this;
}

// Sorted by the order of addition, as the map yields them in no particular order.
std::vector<Ref<NSLayoutConstraint>> LayoutEngine::constraints() const {
    std::vector<const UserRecord*> records;
    records.reserve(impl_->users.size());
    for (const auto& [c, rec] : impl_->users) records.push_back(&rec);
    std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Ref<NSLayoutConstraint>> out;
    out.reserve(records.size());
    for (const auto* rec : records) out.push_back(rec->ref);
    return out;
}

// Queued entries haven't met the solver yet, so the queue is replayed first to get a real answer.
bool LayoutEngine::isBroken(const NSLayoutConstraint& constraint) const {
    impl_->materialize();
    auto it = impl_->users.find(const_cast<NSLayoutConstraint*>(&constraint));
    return it != impl_->users.end() && it->second.entry.broken;
}

// Inputs are brought up to date before the broken entries are retried, so the retries meet current
// constants. The variables are read back next, and heights are measured last because they need
// solved widths.
void LayoutEngine::solve() {
    Impl& d = *impl_;
    d.materialize();
    for (LayoutItem* item : d.itemOrder) {
        ItemRecord& rec = d.items.at(item);
        d.syncPins(rec);
        if (!rec.intrinsicDirty) continue;
        // Cleared before the item is asked for its metrics, so an invalidation raised during those
        // calls stays set for the next solve().
        rec.intrinsicDirty = false;
        d.applyIntrinsic(rec);
        d.refreshBaselines(rec);
    }
    d.retryBrokenEntries();
    d.solver.updateVariables();
    d.settleHeightsForWidths();
}

// Measures the item by adding a width and a height equality at the given priorities, solving, and
// taking them out again. A target height of 0 at priority 50 with a required height >= 80 gives
// 80. The item is registered if it wasn't, and stays so afterwards.
LayoutSize LayoutEngine::fittingSize(LayoutItem& item, LayoutSize target, LayoutPriority horizontalPriority,
                                     LayoutPriority verticalPriority) {
    Impl& d = *impl_;
    // Leaves lazy mode, so the queue can't end up holding pointers to the entries on this stack
    // frame.
    d.materialize();
    addItem(item);
    solve();
    // The required width and height pins would fix the size being measured, so they are lifted;
    // left and top remain. Suspending the pins keeps solve() from syncing them meanwhile.
    const bool lifted = d.record(item).pinned;
    if (lifted) {
        ItemRecord& rec = d.record(item);
        d.uninstall(rec.pins[2]);
        d.uninstall(rec.pins[3]);
        rec.pinsSuspended = true;
    }
    Entry fit[2];
    Entry* const outerFitting = d.fitting;  // a measurement from inside a hook nests
    d.fitting = fit;
    const double targets[2] = {std::isfinite(target.width) ? target.width : 0.0,
                               std::isfinite(target.height) ? target.height : 0.0};
    const double priorities[2] = {Strength(horizontalPriority).priority(), Strength(verticalPriority).priority()};
    for (int axis = 0; axis < 2; ++axis) {
        fit[axis].kind = axis == 0 ? EntryKind::FitWidth : EntryKind::FitHeight;
        fit[axis].item = &item;
        fit[axis].constraint =
            fixedValue(axis == 0 ? item.width_ : item.height_, targets[axis], Relation::Equal, priorities[axis]);
        d.install(fit[axis]);
    }
    solve();
    // Read while the fitting entries are in force, before they are uninstalled.
    const LayoutSize size = item.layoutFrame().size();
    // The entries live on the stack, so they must leave the solver and the broken list before the
    // function returns.
    for (Entry& e : fit) d.uninstall(e);
    d.fitting = outerFitting;
    if (lifted) {
        ItemRecord& rec = d.record(item);
        rec.pinsSuspended = false;
        d.install(rec.pins[2]);
        d.install(rec.pins[3]);
    }
    // Puts the variables back to the ordinary layout after the measurement.
    solve();
    return size;
}

std::vector<std::string> LayoutEngine::installedConstraintDescriptions() const {
    std::vector<const Entry*> entries;
    impl_->forEachEntry([&entries](const Entry& e) {
        // Includes queued and broken entries, so the list can be had without starting a lazy
        // engine's solver.
        if (e.inSolver || e.pending || e.broken) entries.push_back(&e);
    });
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->installedAt < b->installedAt; });
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const Entry* e : entries) out.push_back(Impl::describe(*e) + ": " + e->constraint.toString());
    return out;
}

std::size_t LayoutEngine::solverConstraintCount() const {
    impl_->materialize();
    return impl_->solver.constraintCount();
}

// The pins change at once; the intrinsic entries are added or dropped in the next solve(), through
// the dirty flag.
void LayoutEngine::itemTranslatesChanged(LayoutItem& item) {
    auto it = impl_->items.find(&item);
    if (it == impl_->items.end()) return;
    if (item.translatesAutoresizingMaskIntoConstraints())
        impl_->pin(it->second);
    else
        impl_->unpin(it->second);
    it->second.intrinsicDirty = true;
}

// Discards the height measured for the old content and marks the item dirty. Setting solvedWidth
// to NaN forces a new measurement even if the width comes out the same.
void LayoutEngine::itemLayoutMetricsInvalidated(LayoutItem& item) {
    auto it = impl_->items.find(&item);
    if (it == impl_->items.end()) return;
    it->second.intrinsicDirty = true;
    it->second.heightForWidth = LayoutNoIntrinsicMetric;
    it->second.solvedWidth = std::nan("");
}

// A strength change needs a reinstall, while a constant can be updated in place. If an item has
// expired there is nothing to build from, and the entry keeps its last constraint.
void LayoutEngine::constraintChanged(NSLayoutConstraint& constraint, bool priorityChanged) {
    auto it = impl_->users.find(&constraint);
    if (it == impl_->users.end()) return;
    const Constraint rebuilt = Impl::build(constraint);
    if (rebuilt.isNull()) return;
    if (priorityChanged)
        impl_->replace(it->second.entry, rebuilt);
    else
        impl_->changeConstant(it->second.entry, rebuilt);
}
