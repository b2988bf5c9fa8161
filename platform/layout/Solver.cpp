/*
 * Turns constraints into rows of a simplex tableau and keeps that tableau solved as constraints
 * come, go or change constant. An add builds a row over the non-basic symbols, picks a symbol to
 * solve it for, substitutes the result into the tableau and re-optimises. A removal takes one row
 * out; a changed constant shifts the affected row constants and lets the dual simplex repair them.
 * The maps are keyed by object id, and ownerOfMarker leads from a symbol back to its constraint
 * for conflict reports. Solutions stay in the row constants until updateVariables copies them out.
 */
#include "layout/Solver.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "layout/NearZero.h"
#include "layout/Tableau.h"

using layout::nearZero;

// Named: the solver's state keeps these as members.
namespace solver_records {

// What is needed later to take an installed constraint out or move its constant, since pivots
// spread its original row over the tableau.
struct Record {
    Constraint constraint;
    Symbol marker;                   // the symbol that identifies the constraint's row
    Symbol other;                    // the second error (or the error of a non-required inequality)
    double markerCoefficient = 1.0;  // the marker's coefficient in the constraint's own row
};

struct VariableEntry {
    Variable variable;
    Symbol symbol;
    // Counts terms of installed constraints, not constraints; releaseVariables drops the entry at
    // zero.
    int uses = 0;
};

// The constraint made by addEditVariable, kept so that suggestValue and removeEditVariable can
// reach it from the variable alone.
struct EditEntry {
    Constraint constraint;
};

}  // namespace solver_records

using solver_records::Record;
using solver_records::VariableEntry;
using solver_records::EditEntry;

// A non-null slot in ownerOfMarker must have its key in constraints, because the conflict reports
// look it up with at(), which throws on a missing key.
struct Solver::Impl {
    Tableau tableau;
    std::unordered_map<const void*, Record> constraints;
    std::unordered_map<const void*, VariableEntry> variables;
    std::unordered_map<const void*, EditEntry> edits;
    // By symbol index (unique across kinds): the constraint a marker belongs to.
    std::vector<const void*> ownerOfMarker;

    // Null for variables, second errors and a marker whose add is still under way: their slot is
    // empty or past the end of the table.
    const void* ownerOf(Symbol symbol) const {
        return symbol.index() < ownerOfMarker.size() ? ownerOfMarker[symbol.index()] : nullptr;
    }

    // A new entry starts with zero uses; the releaseVariables call in addConstraint then either
    // counts it or, after a refusal, drops it.
    Symbol symbolFor(const Variable& variable) {
        auto [it, inserted] = variables.try_emplace(variable.id());
        if (inserted) {
            it->second.variable = variable;
            it->second.symbol = tableau.newSymbol(SymbolKind::External);
        }
        return it->second.symbol;
    }

    // Drops variables that no constraint mentions any more.
    void releaseVariables(const Expression& expression, int delta) {
        // A delta of 0, used after a refused add, sweeps out the entries that add created and
        // leaves those in use alone. Terms are counted one by one, so a variable listed twice
        // gains two uses and later loses two.
        for (const auto& term : expression.terms()) {
            auto it = variables.find(term.variable.id());
            // An earlier term of the same expression may already have erased the entry.
            if (it == variables.end()) continue;
            it->second.uses += delta;
            if (it->second.uses > 0) continue;
            // A basic row of a variable that nothing constrains defines only itself.
            if (tableau.isBasic(it->second.symbol)) tableau.extractRow(it->second.symbol);
            variables.erase(it);
        }
    }

    // The required constraints whose markers appear in a row that cannot be satisfied.
    std::vector<Constraint> conflictsIn(const Row& row) const {
        std::vector<Constraint> out;
        for (const auto& cell : row.cells()) {
            const void* owner = ownerOf(cell.symbol);
            if (!owner) continue;
            const Constraint& constraint = constraints.at(owner).constraint;
            // A non-required constraint can give way through its errors, so it is not a cause of
            // the conflict.
            if (!constraint.strength().isRequired()) continue;
            if (std::none_of(out.begin(), out.end(), [&](const Constraint& c) { return c.sameAs(constraint); }))
                out.push_back(constraint);
        }
        return out;
    }

    // Writes the constraint as "0 = constant + cells" and fills the record with its new symbols.
    // Objective terms are added here, before the outcome is known. They never need taking back: a
    // non-required row has two restricted symbols of opposite sign, so chooseSubject finds one and
    // the add is not refused.
    Row buildRow(const Constraint& constraint, Record& record) {
        const Expression& expression = constraint.expression();
        Row row(expression.constant());
        row.reserve(expression.terms().size() + 2);  // the terms, a marker and an error
        for (const auto& term : expression.terms()) {
            const Symbol symbol = symbolFor(term.variable);
            // Rows mention non-basic symbols only, so a basic variable is replaced by its
            // definition, constant included: with x = 5 + s, the term 2x adds 10 + 2s.
            if (const Row* basic = tableau.rowOf(symbol))
                row.addRow(*basic, term.coefficient);
            else
                row.add(symbol, term.coefficient);
        }
        const Strength strength = constraint.strength();
        if (constraint.relation() == Relation::Equal) {
            if (strength.isRequired()) {
                // The dummy adds nothing to the equation, as it stays at zero, but its column
                // shows where this constraint has gone, for conflict reports, removal and constant
                // changes.
                record.marker = tableau.newSymbol(SymbolKind::Dummy);
                record.markerCoefficient = 1.0;
                row.add(record.marker, 1.0);
            } else {
                // expression = plus - minus, both weighted.
                record.marker = tableau.newSymbol(SymbolKind::Error);
                record.other = tableau.newSymbol(SymbolKind::Error);
                record.markerCoefficient = -1.0;
                // For x - 10 == 0, x = 13 means plus = 3 and minus = 0, while x = 7 means plus = 0
                // and minus = 3; either way the miss costs 3 times the weight.
                row.add(record.marker, -1.0);
                row.add(record.other, 1.0);
                tableau.addObjectiveTerm(strength.priority(), record.marker, strength.weight());
                tableau.addObjectiveTerm(strength.priority(), record.other, strength.weight());
            }
        } else {
            // expression >= 0  ⇔  expression - slack = 0; <= flips the sign.
            const double sign = constraint.relation() == Relation::LessOrEqual ? 1.0 : -1.0;
            record.marker = tableau.newSymbol(SymbolKind::Slack);
            record.markerCoefficient = sign;
            row.add(record.marker, sign);
            if (!strength.isRequired()) {
                record.other = tableau.newSymbol(SymbolKind::Error);
                // For x <= 10 the row is 0 = x - 10 + slack - error, so x = 13 needs an error of 3
                // and x = 7 a slack of 3.
                row.add(record.other, -sign);
                tableau.addObjectiveTerm(strength.priority(), record.other, strength.weight());
            }
        }
        // chooseSubject and addWithArtificial both need a constant that is not negative. Negating
        // the whole equation does not change its meaning, so markerCoefficient keeps the sign from
        // before.
        if (row.constant() < 0.0) row.negate();
        return row;
    }

    // Picks a symbol that the row can define without breaking a sign rule, or an invalid symbol if
    // there is none. Variables come first because they may take either sign. With the constant
    // non-negative, 0 = 4 - 2s gives s = 2, whereas 0 = 4 + 2s would give s = -2.
    static Symbol chooseSubject(const Row& row, const Record& record) {
        for (const auto& cell : row.cells())
            if (cell.symbol.kind() == SymbolKind::External) return cell.symbol;
        // A restricted symbol with a negative coefficient stays >= 0 once solved for.
        if (record.marker.pivotable() && row.coefficientOf(record.marker) < 0.0) return record.marker;
        if (record.other.valid() && record.other.pivotable() && row.coefficientOf(record.other) < 0.0)
            return record.other;
        return Symbol();
    }

    // Phase one with an artificial variable: minimise it; the row is
    // satisfiable when it reaches zero. On failure every pivot is undone.
    bool addWithArtificial(const Row& row, std::vector<Constraint>& conflicts) {
        const Symbol artificial = tableau.newSymbol(SymbolKind::Slack);
        // The artificial starts at the row's constant, which buildRow made non-negative, so the
        // simplex begins from a feasible tableau.
        tableau.insertRow(artificial, row);
        // The artificial's own definition is the objective; optimize keeps this copy in step with
        // the tableau through the pivots.
        Row objective = row;
        tableau.startPivotLog();
        const bool optimized = tableau.optimize(objective);
        if (!optimized || !nearZero(objective.constant())) {
            // The artificial cannot reach zero, and the markers left in the objective name the
            // constraints that hold it up. The new constraint has no owner slot yet, so it is not
            // in the list.
            conflicts = conflictsIn(objective);
            // Has to precede extractRow: a pivot may have made the artificial non-basic, and
            // extractRow asserts that it is basic.
            tableau.undoPivotLog();
            tableau.extractRow(artificial);
            tableau.discardInfeasible();
            return false;
        }
        tableau.stopPivotLog();
        // The artificial can end at zero and still be basic. Its row then still ties other symbols
        // together, so one of them takes the row over. With a constant of about zero, the sign of
        // that symbol's coefficient does not matter: its value is about zero too.
        if (tableau.isBasic(artificial)) {
            Row artificialRow = tableau.extractRow(artificial);
            Symbol entering;
            for (const auto& cell : artificialRow.cells()) {
                if (cell.symbol.pivotable()) {
                    entering = cell.symbol;
                    break;
                }
                if (!entering.valid() && cell.symbol.kind() == SymbolKind::External) entering = cell.symbol;
            }
            // Only dummies left: "0 = dummies" holds by itself.
            if (entering.valid()) {
                artificialRow.solveFor(artificial, entering);
                tableau.substitute(entering, artificialRow);
                tableau.insertRow(entering, std::move(artificialRow));
            }
        }
        // Once non-basic the artificial is zero, so its cells can go. This comes last because the
        // substitution above may write it into further rows.
        tableau.removeColumn(artificial);
        return true;
    }

    // The row to drop when removing a constraint whose marker is not basic:
    // a restricted row that limits the marker first, then any restricted row,
    // then an unrestricted one.
    Symbol leavingForRemoval(Symbol marker) {
        // Picks by smallest ratio so that the other restricted rows of the same group stay
        // non-negative. Rows 6 - 2m and 4 - m have ratios 3 and 4: solving the first gives m = 3
        // and leaves the second at 1, while solving the second gives m = 4 and leaves the first at
        // -2. An invalid result means that no row mentions the marker.
        Symbol first, second, third;
        double firstRatio = 0.0, secondRatio = 0.0;
        tableau.forEachRow([&](Symbol basic, Row& row) {
            const double coefficient = row.coefficientOf(marker);
            if (coefficient == 0.0) return;
            if (basic.kind() == SymbolKind::External) {
                if (!third.valid()) third = basic;
            } else if (coefficient < 0.0) {
                const double ratio = -row.constant() / coefficient;
                if (!first.valid() || ratio < firstRatio) first = basic, firstRatio = ratio;
            } else {
                const double ratio = row.constant() / coefficient;
                if (!second.valid() || ratio < secondRatio) second = basic, secondRatio = ratio;
            }
        });
        return first.valid() ? first : second.valid() ? second : third;
    }

    // Moves the constraint's constant: marker = marker' + shift. Returns the
    // basic dummy (a redundant required equality) that would become non-zero,
    // if any; the shift is applied in full either way.
    Symbol shiftMarker(Symbol marker, double shift) {
        if (Row* row = tableau.rowOf(marker)) {
            // The equation solved for the new marker is marker' = marker - shift, and a basic
            // symbol is in no other row.
            row->addToConstant(-shift);
            if (marker.kind() == SymbolKind::Dummy) return nearZero(row->constant()) ? Symbol() : marker;
            // Only noted here; dualOptimize does the repair and ignores values within the
            // tolerance.
            if (row->constant() < 0.0) tableau.noteInfeasible(marker);
            return Symbol();
        }
        Symbol inconsistent;
        tableau.forEachRow([&](Symbol basic, Row& row) {
            const double coefficient = row.coefficientOf(marker);
            if (coefficient == 0.0) return;
            // A row 10 + m with a shift of 5 becomes 15 + m'.
            row.addToConstant(coefficient * shift);
            // A basic dummy has to stay at zero, and the dual simplex does not look at one, so the
            // caller must refuse the new constant.
            if (basic.kind() == SymbolKind::Dummy) {
                if (!nearZero(row.constant())) inconsistent = basic;
            } else if (basic.restricted() && row.constant() < 0.0) {
                tableau.noteInfeasible(basic);
            }
        });
        return inconsistent;
    }

    // The conflicts of a row that cannot be satisfied, its own constraint first.
    std::vector<Constraint> conflictsOfRow(Symbol basic, const Row& row) const {
        // The basic symbol is not among the cells of its own row, so conflictsIn alone would miss
        // its constraint.
        std::vector<Constraint> out;
        if (const void* owner = ownerOf(basic)) {
            const Constraint& constraint = constraints.at(owner).constraint;
            if (constraint.strength().isRequired()) out.push_back(constraint);
        }
        for (auto& constraint : conflictsIn(row))
            if (std::none_of(out.begin(), out.end(), [&](const Constraint& c) { return c.sameAs(constraint); }))
                out.push_back(constraint);
        return out;
    }
};

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;

// The record, the owner slot and the use counts are written only once the row is in the tableau,
// so a refusal has just the new variable entries left to drop.
SolverResult Solver::addConstraint(const Constraint& constraint) {
    if (constraint.isNull()) return {SolverErrorCode::UnknownConstraint, "null constraint"};
    Impl& d = *impl_;
    if (d.constraints.count(constraint.id()))
        return {SolverErrorCode::DuplicateConstraint, "constraint already added: " + constraint.toString()};

    Record record;
    record.constraint = constraint;
    // Must come before buildRow, so that isNew below can tell the symbols made by this call.
    d.tableau.markNewSymbols();
    Row row = d.buildRow(constraint, record);
    Symbol subject = Impl::chooseSubject(row, record);
    std::vector<Constraint> conflicts;
    bool satisfiable = true;
    // Dummies are zero, so the constant alone decides such a row. After a required x == 5, adding
    // 2x == 10 leaves 0 and is redundant; adding x == 6 leaves 1 and is contradictory.
    if (!subject.valid() && std::all_of(row.cells().begin(), row.cells().end(), [](const Row::Cell& cell) {
            return cell.symbol.kind() == SymbolKind::Dummy;
        })) {
        // Only required equalities are involved: redundant or contradictory.
        if (nearZero(row.constant())) {
            // Keeping the redundant equality as a basic dummy at zero lets shiftMarker notice when
            // a later constant makes it false.
            subject = record.marker;
        } else {
            satisfiable = false;
            conflicts = d.conflictsIn(row);
        }
    }
    if (satisfiable && !subject.valid()) {
        satisfiable = d.addWithArtificial(row, conflicts);
    } else if (satisfiable) {
        // Even a new subject needs substituting in the objective, because buildRow may already
        // have given it a weighted term there.
        row.solveFor(subject);
        // A symbol made by this add (a new variable, the slack or an error) is in no row yet.
        if (d.tableau.isNew(subject))
            d.tableau.substituteInObjective(subject, row);
        else
            d.tableau.substitute(subject, row);
        d.tableau.insertRow(subject, std::move(row));
    }
    if (!satisfiable) {
        d.releaseVariables(constraint.expression(), 0);
        return {SolverErrorCode::UnsatisfiableConstraint, "unsatisfiable required constraint: " + constraint.toString(),
                std::move(conflicts)};
    }

    // The marker's index is read before the record is moved into the map.
    if (d.ownerOfMarker.size() <= record.marker.index()) d.ownerOfMarker.resize(record.marker.index() + 1, nullptr);
    d.ownerOfMarker[record.marker.index()] = constraint.id();
    d.constraints.emplace(constraint.id(), std::move(record));
    d.releaseVariables(constraint.expression(), +1);
    // The new row or its error terms can leave a column that still improves the objective.
    if (!d.tableau.optimize()) return {SolverErrorCode::InternalError, "optimisation failed"};
    return {};
}

SolverResult Solver::removeConstraint(const Constraint& constraint) {
    Impl& d = *impl_;
    auto it = constraint.isNull() ? d.constraints.end() : d.constraints.find(constraint.id());
    if (it == d.constraints.end())
        return {SolverErrorCode::UnknownConstraint, "constraint not in the solver: " + constraint.toString()};
    // Moved out before the erase destroys it. The owner slot is cleared along with it, so that no
    // conflict report looks up a constraint that is gone.
    const Record record = std::move(it->second);
    d.constraints.erase(it);
    d.ownerOfMarker[record.marker.index()] = nullptr;

    const Strength strength = constraint.strength();
    // Runs while the rows are still in place: a basic error is subtracted from the objective
    // through its row, and without that row the bare symbol would be subtracted instead.
    for (Symbol error : {record.marker, record.other})
        if (error.valid() && error.kind() == SymbolKind::Error)
            d.tableau.removeObjectiveTerm(strength.priority(), error, strength.weight());

    if (d.tableau.isBasic(record.marker)) {
        d.tableau.extractRow(record.marker);
    } else if (const Symbol leaving = d.leavingForRemoval(record.marker); leaving.valid()) {
        Row row = d.tableau.extractRow(leaving);
        // The marker takes the place of the leaving symbol, and its row is then not put back.
        // Dropping that row is what removes the constraint's equation.
        row.solveFor(leaving, record.marker);
        d.tableau.substitute(record.marker, row);
    }
    // The other error only ever appeared in this constraint's row.
    if (record.other.valid() && d.tableau.isBasic(record.other)) d.tableau.extractRow(record.other);
    d.releaseVariables(constraint.expression(), -1);
    if (!d.tableau.optimize()) return {SolverErrorCode::InternalError, "optimisation failed"};
    return {};
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return !constraint.isNull() && impl_->constraints.count(constraint.id()) != 0;
}

SolverResult Solver::updateConstant(const Constraint& constraint, double expressionConstant) {
    Impl& d = *impl_;
    auto it = constraint.isNull() ? d.constraints.end() : d.constraints.find(constraint.id());
    if (it == d.constraints.end())
        return {SolverErrorCode::UnknownConstraint, "constraint not in the solver: " + constraint.toString()};
    const Record& record = it->second;
    const double delta = expressionConstant - constraint.expression().constant();
    if (delta == 0.0) return {};
    // Take x - 10 == 0 moved to 15, with a marker coefficient of -1: delta is -15 + 10 = -5 and
    // the shift is 5, so a row x = 10 + plus - minus becomes x = 15 + plus - minus.
    const double shift = delta / record.markerCoefficient;

    d.tableau.startPivotLog();
    Symbol blocked = d.shiftMarker(record.marker, shift);
    Row blocking;
    // Copied, because the undo below changes the tableau before the conflicts are read.
    if (blocked.valid()) blocking = *d.tableau.rowOf(blocked);
    else if (!d.tableau.dualOptimize(&blocked, &blocking) && !blocked.valid()) blocked = record.marker;
    if (blocked.valid()) {
        // The pivots go back first, so that the opposite shift meets the same rows as the first
        // one and cancels it.
        d.tableau.undoPivotLog();
        d.shiftMarker(record.marker, -shift);
        d.tableau.discardInfeasible();
        std::vector<Constraint> conflicts = d.conflictsOfRow(blocked, blocking);
        if (std::none_of(conflicts.begin(), conflicts.end(), [&](const Constraint& c) { return c.sameAs(constraint); }))
            conflicts.insert(conflicts.begin(), constraint);
        return {SolverErrorCode::UnsatisfiableConstraint,
                "new constant makes a required constraint unsatisfiable: " + constraint.toString(),
                std::move(conflicts)};
    }
    d.tableau.stopPivotLog();
    // Written only on success: the next delta is measured from this constant, so it must match
    // what the tableau holds.
    constraint.data_->expression.setConstant(expressionConstant);
    return {};
}

SolverResult Solver::addEditVariable(const Variable& variable, Strength strength) {
    Impl& d = *impl_;
    if (strength.isRequired()) return {SolverErrorCode::BadRequiredStrength, "edit variables cannot be required"};
    if (d.edits.count(variable.id()))
        return {SolverErrorCode::DuplicateEditVariable, "edit variable already added: " + variable.name()};
    Constraint constraint(Expression(variable) - variable.value(), Relation::Equal, strength);
    SolverResult result = addConstraint(constraint);
    // Registered only once the constraint is accepted, so suggestValue finds no edit for a refused
    // one.
    if (result.ok()) d.edits.emplace(variable.id(), EditEntry{constraint});
    return result;
}

SolverResult Solver::removeEditVariable(const Variable& variable) {
    Impl& d = *impl_;
    auto it = d.edits.find(variable.id());
    if (it == d.edits.end()) return {SolverErrorCode::UnknownEditVariable, "not an edit variable: " + variable.name()};
    // Copied before the erase destroys the entry that holds it.
    const Constraint constraint = it->second.constraint;
    d.edits.erase(it);
    return removeConstraint(constraint);
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return impl_->edits.count(variable.id()) != 0;
}

// Changes the tableau only; the variables show the result after updateVariables.
SolverResult Solver::suggestValue(const Variable& variable, double value) {
    auto it = impl_->edits.find(variable.id());
    if (it == impl_->edits.end())
        return {SolverErrorCode::UnknownEditVariable, "not an edit variable: " + variable.name()};
    // The edit constraint reads "variable - value == 0".
    return updateConstant(it->second.constraint, -value);
}

void Solver::updateVariables() {
    for (auto& [id, entry] : impl_->variables) {
        // A non-basic symbol is zero in the current solution, so a variable without a row gets 0.
        const Row* row = impl_->tableau.rowOf(entry.symbol);
        const double value = row ? row->constant() : 0.0;
        entry.variable.setValue(nearZero(value) ? 0.0 : value);
    }
}

// All parts must go together: the cleared tableau numbers its symbols from 1 again, so a symbol
// kept from before would name a new column. The variables keep the values last written to them.
void Solver::reset() {
    impl_->tableau.clear();
    impl_->constraints.clear();
    impl_->variables.clear();
    impl_->edits.clear();
    impl_->ownerOfMarker.clear();
}

std::size_t Solver::constraintCount() const {
    return impl_->constraints.size();
}

std::size_t Solver::rowCount() const {
    return impl_->tableau.rowCount();
}
