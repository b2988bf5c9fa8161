#pragma once
// One linear row of the tableau: constant + sum of coefficient * symbol, the
// cells kept sorted by symbol in a flat vector (rows are short, so merging two
// sorted vectors beats any node-based map).
//
// A basic row reads "basic = constant + cells"; a row being built reads
// "0 = constant + cells".
//
// Tableau scans ask every row "do you mention s?"; a 64-bit mask of the
// symbols present (by index modulo 64) answers most of them with one AND.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/Symbol.h"

class Row {
public:
    struct Cell {
        Symbol symbol;
        double coefficient;
    };

    Row() = default;
    explicit Row(double constant) : constant_(constant) {}

    double constant() const { return constant_; }
    void setConstant(double value) { constant_ = value; }
    void addToConstant(double delta) { constant_ += delta; }
    const std::vector<Cell>& cells() const { return cells_; }
    bool empty() const { return cells_.empty(); }
    // Room for `cells` cells, so that a row built cell by cell grows once.
    void reserve(std::size_t cells) { cells_.reserve(cells); }

    bool mayContain(Symbol symbol) const { return (mask_ & bit(symbol)) != 0; }
    double coefficientOf(Symbol symbol) const;
    // Adds coefficient * symbol; a cell that cancels out is dropped.
    void add(Symbol symbol, double coefficient);
    // this += factor * other (constant included).
    void addRow(const Row& other, double factor);
    void remove(Symbol symbol);
    void negate();
    // "0 = constant + cells" → "symbol = ...": symbol leaves the cells.
    void solveFor(Symbol symbol);
    // "lhs = ..." → "rhs = ...": rhs must be in the cells.
    void solveFor(Symbol lhs, Symbol rhs);
    // Replaces symbol by its definition; false when the symbol was not there.
    bool substitute(Symbol symbol, const Row& definition);

private:
    static std::uint64_t bit(Symbol symbol) { return std::uint64_t{1} << (symbol.index() & 63u); }
    void recomputeMask();
    // cells_ := cells_ without `skip` + factor * other.cells_ (merge of two sorted runs).
    void merge(const Row& other, double factor, Symbol skip);

    double constant_ = 0.0;
    std::vector<Cell> cells_;
    std::uint64_t mask_ = 0;  // may over-approximate, never under
};
