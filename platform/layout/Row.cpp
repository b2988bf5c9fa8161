/*
 * Implements a linear expression, a constant plus coefficient times symbol, as cells sorted by
 * symbol. Sorting allows binary search for single symbols and a linear walk when two rows are
 * merged. A bit mask over the symbols lets lookups give up early. It may keep bits of symbols that
 * are gone, but must cover those present, or lookups would miss them.
 */
#include "layout/Row.h"

#include <algorithm>

#include "core/ThreadScratch.h"
#include "layout/NearZero.h"

namespace {
// Finds the match or the place to insert, so callers must check both for the end and for an equal
// symbol.
auto lowerBound(std::vector<Row::Cell>& cells, Symbol symbol) {
    return std::lower_bound(cells.begin(), cells.end(), symbol,
                            [](const Row::Cell& cell, Symbol s) { return cell.symbol < s; });
}
auto lowerBound(const std::vector<Row::Cell>& cells, Symbol symbol) {
    return std::lower_bound(cells.begin(), cells.end(), symbol,
                            [](const Row::Cell& cell, Symbol s) { return cell.symbol < s; });
}
}  // namespace

double Row::coefficientOf(Symbol symbol) const {
    if (!mayContain(symbol)) return 0.0;
    auto it = lowerBound(cells_, symbol);
    return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0.0;
}

void Row::add(Symbol symbol, double coefficient) {
    auto it = lowerBound(cells_, symbol);
    if (it != cells_.end() && it->symbol == symbol) {
        it->coefficient += coefficient;
        // Terms that cancel, such as 2 and -2, leave no cell. The mask keeps its old bit, which
        // costs at most a needless search.
        if (layout::nearZero(it->coefficient)) cells_.erase(it);
    } else if (!layout::nearZero(coefficient)) {
        cells_.insert(it, Cell{symbol, coefficient});
        mask_ |= bit(symbol);
    }
}

// Rebuilding from the remaining cells keeps bits that another cell still needs.
void Row::recomputeMask() {
    mask_ = 0;
    for (const auto& cell : cells_) mask_ |= bit(cell.symbol);
}

void Row::addRow(const Row& other, double factor) {
    constant_ += factor * other.constant_;
    // The default Symbol stands for "skip nothing", so it must not occur as a cell in this row.
    merge(other, factor, Symbol());
}

void Row::remove(Symbol symbol) {
    if (!mayContain(symbol)) return;
    auto it = lowerBound(cells_, symbol);
    if (it == cells_.end() || !(it->symbol == symbol)) return;
    cells_.erase(it);
    recomputeMask();
}

void Row::negate() {
    constant_ = -constant_;
    for (auto& cell : cells_) cell.coefficient = -cell.coefficient;
}

// Reads the row as equal to zero and isolates the symbol, which must be present. 0 = 6 + 2x - 4y
// has scale -0.5 and becomes x = -3 + 2y.
void Row::solveFor(Symbol symbol) {
    auto it = lowerBound(cells_, symbol);
    const double scale = -1.0 / it->coefficient;
    cells_.erase(it);
    constant_ *= scale;
    for (auto& cell : cells_) cell.coefficient *= scale;
    recomputeMask();
}

// Here the row is the value of lhs. x = 4 + 2y becomes 0 = 4 + 2y - x, then y = -2 + 0.5x.
void Row::solveFor(Symbol lhs, Symbol rhs) {
    add(lhs, -1.0);
    solveFor(rhs);
}

// Replacing x by 2 + y in 1 + 3x gives 7 + 3y. The result tells whether the row held the symbol.
bool Row::substitute(Symbol symbol, const Row& definition) {
    if (!mayContain(symbol)) return false;
    auto it = lowerBound(cells_, symbol);
    if (it == cells_.end() || !(it->symbol == symbol)) return false;
    // Copied before merge, which swaps the cells away.
    const double factor = it->coefficient;
    constant_ += factor * definition.constant_;
    merge(definition, factor, symbol);
    return true;
}

// Combines only cells; callers update the constant themselves. This row's own cell for skip is
// dropped.
void Row::merge(const Row& other, double factor, Symbol skip) {
    // The scratch buffer swaps with cells_, so steady-state merges allocate nothing.
    auto& scratch = ThreadScratch<std::vector<Cell>>::current();
    scratch.clear();
    scratch.reserve(cells_.size() + other.cells_.size());
    auto a = cells_.begin();
    auto b = other.cells_.begin();
    std::uint64_t mask = 0;
    auto push = [&mask, &scratch](Symbol s, double c) {
        if (layout::nearZero(c)) return;
        scratch.push_back(Cell{s, c});
        mask |= bit(s);
    };
    while (a != cells_.end() || b != other.cells_.end()) {
        if (b == other.cells_.end() || (a != cells_.end() && a->symbol < b->symbol)) {
            if (!(a->symbol == skip)) {
                scratch.push_back(*a);
                mask |= bit(a->symbol);
            }
            ++a;
        } else if (a == cells_.end() || b->symbol < a->symbol) {
            push(b->symbol, factor * b->coefficient);
            ++b;
        } else {
            // For skip, the old coefficient is replaced, not summed: its term has been substituted
            // away.
            push(a->symbol, a->symbol == skip ? factor * b->coefficient : a->coefficient + factor * b->coefficient);
            ++a;
            ++b;
        }
    }
    cells_.swap(scratch);
    mask_ = mask;
}
