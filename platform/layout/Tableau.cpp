/*
 * Holds a simplex tableau in which each basic symbol is defined by a row over non-basic ones, with
 * one objective row per priority level in the same terms. rows_ and basics_ run in parallel, and
 * slots_ leads from a symbol's index to its place in them. The work rests on pivot, which swaps a
 * basic symbol with a non-basic one: the primal simplex uses it to improve the objective, the dual
 * simplex to lift rows noted as negative. Pivots can be logged and played backwards to restore the
 * earlier basis.
 */
#include "layout/Tableau.h"

#include <algorithm>
#include <cassert>

#include "core/Log.h"
#include "layout/NearZero.h"

using layout::kEpsilon;
using layout::nearZero;

namespace {
// A guard against cycling on degenerate tableaux; far above any real layout.
constexpr long kMaxIterations = 1000000;
constexpr std::size_t kTableauInitialRows = 32;
}  // namespace

// Numbering starts at 1, because index 0 with kind External would equal the invalid symbol.
Symbol Tableau::newSymbol(SymbolKind kind) {
    return Symbol(nextIndex_++, kind);
}

// The pointer can go stale at the next insertRow or extractRow, since both may move rows.
Row* Tableau::rowOf(Symbol symbol) {
    const int slot = slotOf(symbol);
    return slot < 0 ? nullptr : &rows_[static_cast<std::size_t>(slot)];
}

const Row* Tableau::rowOf(Symbol symbol) const {
    const int slot = slotOf(symbol);
    return slot < 0 ? nullptr : &rows_[static_cast<std::size_t>(slot)];
}

void Tableau::insertRow(Symbol basic, Row row) {
    // New slots hold -1, meaning not basic. The size at least doubles: with 10 slots, index 10
    // makes it 20.
    if (slots_.size() <= basic.index()) slots_.resize(std::max<std::size_t>(basic.index() + 1, slots_.size() * 2), -1);
    slots_[basic.index()] = static_cast<std::int32_t>(rows_.size());
    if (rows_.capacity() == 0) {
        // A view's tableau has dozens of rows at least: skip the first regrowths.
        rows_.reserve(kTableauInitialRows);
        basics_.reserve(kTableauInitialRows);
    }
    rows_.push_back(std::move(row));
    basics_.push_back(basic);
}

Row Tableau::extractRow(Symbol basic) {
    const int slot = slotOf(basic);
    assert(slot >= 0);
    const auto i = static_cast<std::size_t>(slot);
    Row row = std::move(rows_[i]);
    // The last row fills the gap, so its slot must be updated too; the order of rows is therefore
    // not stable.
    if (i + 1 != rows_.size()) {
        rows_[i] = std::move(rows_.back());
        basics_[i] = basics_.back();
        slots_[basics_[i].index()] = slot;
    }
    rows_.pop_back();
    basics_.pop_back();
    slots_[basic.index()] = -1;
    return row;
}

void Tableau::substitute(Symbol symbol, const Row& definition) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Variables may be negative, so only slack and error rows are noted for dualOptimize.
        if (rows_[i].substitute(symbol, definition) && basics_[i].pivotable() && rows_[i].constant() < -kEpsilon)
            infeasible_.push_back(basics_[i]);
    }
    substituteInObjective(symbol, definition);
}

void Tableau::substituteInObjective(Symbol symbol, const Row& definition) {
    for (auto& level : levels_) level.row.substitute(symbol, definition);
    // The temporary objective must follow each pivot as well, or it would go on naming symbols
    // that have become basic.
    if (artificial_) artificial_->substitute(symbol, definition);
}

// The row is out of the tableau while it is being substituted. With x entering, s = 6 - 2x becomes
// x = 3 - 0.5s.
void Tableau::pivot(Symbol entering, Symbol leaving) {
    Row row = extractRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    insertRow(entering, std::move(row));
    if (logging_) pivotLog_.emplace_back(entering, leaving);
}

void Tableau::removeColumn(Symbol symbol) {
    for (auto& row : rows_) row.remove(symbol);
    for (auto& level : levels_) level.row.remove(symbol);
}

Tableau::Level* Tableau::findLevel(double priority) {
    for (auto& level : levels_)
        if (level.priority == priority) return &level;
    return nullptr;
}

void Tableau::addObjectiveTerm(double priority, Symbol symbol, double weight) {
    Level* level = findLevel(priority);
    if (!level) {
        // Inserting before the first lower priority keeps the levels in descending order, which
        // both entering rules depend on.
        auto at = std::find_if(levels_.begin(), levels_.end(), [&](const Level& l) { return l.priority < priority; });
        level = &*levels_.insert(at, Level{priority, 0, Row()});
    }
    ++level->terms;
    // A basic symbol goes in as its row, so that the objective names non-basic symbols only.
    if (const Row* row = rowOf(symbol))
        level->row.addRow(*row, weight);
    else
        level->row.add(symbol, weight);
}

// Priority and weight must be those given to addObjectiveTerm, or the subtraction will not cancel
// the term.
void Tableau::removeObjectiveTerm(double priority, Symbol symbol, double weight) {
    Level* level = findLevel(priority);
    if (!level) return;
    if (--level->terms <= 0) {
        // Nothing else is weighted at this level: what is left is rounding noise.
        levels_.erase(levels_.begin() + (level - levels_.data()));
        return;
    }
    if (const Row* row = rowOf(symbol))
        level->row.addRow(*row, -weight);
    else
        level->row.add(symbol, -weight);
}

bool Tableau::optimize() {
    std::vector<Row*> objective;
    objective.reserve(levels_.size());
    for (auto& level : levels_) objective.push_back(&level.row);
    return runPrimal(objective);
}

bool Tableau::optimize(Row& objective) {
    artificial_ = &objective;
    const bool ok = runPrimal({&objective});
    artificial_ = nullptr;
    return ok;
}

bool Tableau::runPrimal(const std::vector<Row*>& objective) {
    // The objective is a weighted sum of non-negative errors, so it is bounded
    // below: a column that no row limits is a rounding artefact of a reduced
    // cost near the tolerance. It is skipped until the next pivot.
    std::vector<Symbol> skipped;
    for (long iteration = 0; iteration < kMaxIterations; ++iteration) {
        const Symbol entering = chooseEntering(objective, skipped);
        if (!entering.valid()) return true;
        const Symbol leaving = chooseLeaving(entering);
        if (!leaving.valid()) {
            skipped.push_back(entering);
            continue;
        }
        pivot(entering, leaving);
        // A pivot changes the rows and costs, so a skipped column may now have a limit.
        skipped.clear();
    }
    Log::error("Layout", "solver did not converge; keeping the last feasible solution");
    return false;
}

Symbol Tableau::chooseEntering(const std::vector<Row*>& objective, const std::vector<Symbol>& skipped) const {
    // Lexicographic: a column improves the objective when its first non-zero
    // entry, from the highest level down, is negative. Within a level the
    // smallest symbol wins (Bland's rule against cycling).
    for (std::size_t level = 0; level < objective.size(); ++level) {
        for (const auto& cell : objective[level]->cells()) {
            if (cell.symbol.kind() == SymbolKind::Dummy || cell.coefficient >= -kEpsilon) continue;
            if (std::find(skipped.begin(), skipped.end(), cell.symbol) != skipped.end()) continue;
            // A column with 2 at level 750 and -5 at level 250 is passed over, because its gain
            // below would be paid for above.
            bool higherLevelsNeutral = true;
            for (std::size_t higher = 0; higher < level && higherLevelsNeutral; ++higher)
                higherLevelsNeutral = nearZero(objective[higher]->coefficientOf(cell.symbol));
            if (higherLevelsNeutral) return cell.symbol;
        }
    }
    return Symbol();
}

Symbol Tableau::chooseLeaving(Symbol entering) const {
    // The restricted row that hits zero first as `entering` grows.
    Symbol best;
    double bestRatio = 0.0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!basics_[i].restricted()) continue;
        const double coefficient = rows_[i].coefficientOf(entering);
        // Rows that grow with the entering symbol set no limit. Of 6 - 2x and 4 - x, the first
        // reaches zero at x = 3 and the second at 4, so the first leaves.
        if (coefficient >= -kEpsilon) continue;
        const double ratio = -rows_[i].constant() / coefficient;
        // Ratios within the tolerance count as a tie, which goes to the smaller symbol.
        if (!best.valid() || ratio < bestRatio - kEpsilon ||
            (ratio <= bestRatio + kEpsilon && basics_[i] < best)) {
            best = basics_[i];
            bestRatio = ratio;
        }
    }
    return best;
}

void Tableau::noteInfeasible(Symbol basic) {
    infeasible_.push_back(basic);
}

Symbol Tableau::chooseDualEntering(const Row& row) const {
    // Among the columns that can raise the row, the one whose objective
    // ratio vector is lexicographically smallest keeps the objective optimal.
    Symbol best;
    std::vector<double> bestRatios, ratios;
    for (const auto& cell : row.cells()) {
        if (cell.symbol.kind() == SymbolKind::Dummy || cell.coefficient <= kEpsilon) continue;
        ratios.clear();
        // With objective entries 2 and 3 and row coefficients 1 and 3, the ratios are 2 and 1, so
        // the second column wins; lower levels only break ties.
        for (const auto& level : levels_) ratios.push_back(level.row.coefficientOf(cell.symbol) / cell.coefficient);
        bool better = !best.valid();
        for (std::size_t l = 0; !better && l < ratios.size(); ++l) {
            if (ratios[l] < bestRatios[l] - kEpsilon) better = true;
            else if (ratios[l] > bestRatios[l] + kEpsilon) break;
        }
        if (better) {
            best = cell.symbol;
            bestRatios.swap(ratios);
        }
    }
    return best;
}

bool Tableau::dualOptimize(Symbol* blocked, Row* blockingRow) {
    long iterations = 0;
    while (!infeasible_.empty()) {
        const Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        const Row* row = rowOf(leaving);
        // Entries can be stale or repeated: an earlier pivot may have repaired the row or made its
        // symbol non-basic.
        if (!row || row->constant() >= -kEpsilon) continue;
        const Symbol entering = chooseDualEntering(*row);
        // With no column able to raise it, the row cannot be repaired. It is copied out for the
        // conflict report and the remaining work is dropped.
        if (!entering.valid() || ++iterations > kMaxIterations) {
            if (blocked) *blocked = leaving;
            if (blockingRow) *blockingRow = *row;
            infeasible_.clear();
            return false;
        }
        // May note further negative rows, which the loop then picks up.
        pivot(entering, leaving);
    }
    return true;
}

void Tableau::startPivotLog() {
    pivotLog_.clear();
    logging_ = true;
}

void Tableau::undoPivotLog() {
    // Logging stops first, as the pivots below would otherwise append to the log being walked.
    // Each logged pair is swapped, newest first.
    logging_ = false;
    for (auto it = pivotLog_.rbegin(); it != pivotLog_.rend(); ++it) pivot(it->second, it->first);
    pivotLog_.clear();
}

void Tableau::stopPivotLog() {
    logging_ = false;
    pivotLog_.clear();
}

void Tableau::clear() {
    rows_.clear();
    basics_.clear();
    slots_.clear();
    levels_.clear();
    infeasible_.clear();
    pivotLog_.clear();
    logging_ = false;
    artificial_ = nullptr;
    nextIndex_ = 1;
    firstNewIndex_ = 1;
}
