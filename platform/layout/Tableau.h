#pragma once
// The simplex tableau of the layout solver: basic rows addressed by their
// basic symbol, and a lexicographic objective of one row per priority level
// (a higher level is minimised before any lower one is looked at).
//
// Invariants kept between public calls: every row and every objective row is
// written in non-basic symbols only; every restricted basic symbol has a
// non-negative constant (except while a dual optimisation is pending on the
// rows listed as infeasible); the objective is optimal.
#include <cstdint>
#include <utility>
#include <vector>

#include "layout/Row.h"
#include "layout/Symbol.h"

class Tableau {
public:
    Symbol newSymbol(SymbolKind kind);

    bool isBasic(Symbol symbol) const { return slotOf(symbol) >= 0; }
    Row* rowOf(Symbol symbol);
    const Row* rowOf(Symbol symbol) const;
    void insertRow(Symbol basic, Row row);
    Row extractRow(Symbol basic);
    std::size_t rowCount() const { return rows_.size(); }

    template <class F>
    void forEachRow(F&& visit) {
        for (std::size_t i = 0; i < rows_.size(); ++i) visit(basics_[i], rows_[i]);
    }

    // Replaces a symbol by its definition in every row and objective row.
    void substitute(Symbol symbol, const Row& definition);
    // The same for a symbol no row can contain yet (made by the current add):
    // only the objective needs it.
    void substituteInObjective(Symbol symbol, const Row& definition);
    // Symbols made from now on count as new for isNew().
    void markNewSymbols() { firstNewIndex_ = nextIndex_; }
    bool isNew(Symbol symbol) const { return symbol.index() >= firstNewIndex_; }
    // Makes `entering` basic in place of `leaving`.
    void pivot(Symbol entering, Symbol leaving);
    // Drops a non-basic column everywhere (the artificial variable once it is zero).
    void removeColumn(Symbol symbol);

    // The weighted error symbols of each priority level.
    void addObjectiveTerm(double priority, Symbol symbol, double weight);
    void removeObjectiveTerm(double priority, Symbol symbol, double weight);
    std::size_t levelCount() const { return levels_.size(); }

    // Primal simplex on the objective; false only when it does not converge.
    bool optimize();
    // Primal simplex on a single objective row (the artificial phase).
    bool optimize(Row& objective);

    // Records a restricted basic row whose constant went negative.
    void noteInfeasible(Symbol basic);
    // Dual simplex until every restricted basic row is non-negative again.
    // On failure `blocked` and `blockingRow` receive the row that cannot be
    // repaired.
    bool dualOptimize(Symbol* blocked = nullptr, Row* blockingRow = nullptr);
    void discardInfeasible() { infeasible_.clear(); }

    // Pivots made between start and undo can be reverted exactly in order to
    // leave the tableau as it was (rolling back a failed change).
    void startPivotLog();
    void undoPivotLog();
    void stopPivotLog();

    void clear();

private:
    struct Level {
        double priority;
        int terms;
        Row row;
    };

    int slotOf(Symbol symbol) const {
        const auto index = symbol.index();
        return index < slots_.size() ? slots_[index] : -1;
    }
    Level* findLevel(double priority);
    bool runPrimal(const std::vector<Row*>& objective);
    Symbol chooseEntering(const std::vector<Row*>& objective, const std::vector<Symbol>& skipped) const;
    Symbol chooseLeaving(Symbol entering) const;
    Symbol chooseDualEntering(const Row& row) const;

    std::vector<Row> rows_;
    std::vector<Symbol> basics_;
    std::vector<std::int32_t> slots_;  // by symbol index: position in rows_, or -1
    std::vector<Level> levels_;        // highest priority first
    Row* artificial_ = nullptr;        // the extra objective row during optimize(Row&)
    std::vector<Symbol> infeasible_;
    bool logging_ = false;
    std::vector<std::pair<Symbol, Symbol>> pivotLog_;  // (entering, leaving)
    std::uint32_t nextIndex_ = 1;
    std::uint32_t firstNewIndex_ = 1;
};
