#pragma once
// An incremental linear-constraint solver (the Cassowary method: a simplex
// tableau kept in solved form, slack variables for inequalities, error
// variables for non-required constraints, an incremental dual simplex for
// changed constants).
//
// - addConstraint: a duplicate, or a required constraint that cannot hold
//   together with the required constraints already there, is refused with an
//   error and leaves the solver exactly as it was.
// - Non-required constraints are satisfied as well as possible, priority level
//   by priority level (see Strength.h).
// - updateConstant / suggestValue move a constant without re-adding anything:
//   only the affected rows change and a dual simplex repairs feasibility.
// - Values reach the variables in updateVariables().
// Not thread-safe: one solver belongs to one thread.
#include <cstddef>
#include <memory>

#include "layout/Constraint.h"
#include "layout/SolverResult.h"
#include "layout/Strength.h"
#include "layout/Variable.h"

class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    SolverResult addConstraint(const Constraint& constraint);
    SolverResult removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    // Gives an installed constraint's expression a new constant. A required
    // constraint that the new constant would make unsatisfiable keeps its old
    // constant and the call fails (UnsatisfiableConstraint, with conflicts).
    SolverResult updateConstant(const Constraint& constraint, double expressionConstant);

    // An edit variable is held at a suggested value with a non-required
    // strength; it starts at the variable's current value.
    SolverResult addEditVariable(const Variable& variable, Strength strength);
    SolverResult removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    SolverResult suggestValue(const Variable& variable, double value);

    // Writes the current solution into the variables.
    void updateVariables();
    // Forgets every constraint, edit variable and variable.
    void reset();

    std::size_t constraintCount() const;
    std::size_t rowCount() const;  // tableau size, for tests and benchmarks

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
