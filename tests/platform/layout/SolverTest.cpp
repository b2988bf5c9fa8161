/*
 * Drives the constraint solver through its public calls and checks variable values, row and
 * constraint counts, and error codes against worked results. A typical test builds constraints
 * from variables, adds them to a Solver, calls updateVariables and then reads the variables, which
 * share their value with the copies held in constraints and vectors. Where an operation must leave
 * no trace, a snapshot is taken before and after it and the two are compared. The closing random
 * test has no worked answers: it holds one long-lived solver to the results of solvers built from
 * scratch after each step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "layout/Solver.h"

namespace {

// The three levels most tests use. All lie below 1000, where a strength becomes required, so
// constraints at these levels may be violated but are not refused.
Strength weak() { return Strength(250); }
Strength medium() { return Strength(750); }
Strength strong() { return Strength(999); }

// A failed ASSERT returns from this helper only, so the calling test carries on after it. The
// helper must return void for ASSERT to compile.
void add(Solver& solver, const Constraint& constraint) {
    const SolverResult result = solver.addConstraint(constraint);
    ASSERT_TRUE(result.ok()) << result.message();
}

// ---------------------------------------------------------------------------
// Basic simplex cases: a table of systems and the values they must give.

struct SolveCase {
    std::string name;
    // Called inside the test body with that test's own variables, so each run builds new
    // constraints and the table itself holds no solver state.
    std::function<std::vector<Constraint>(Variable& x, Variable& y, Variable& z)> build;
    // Expected values for all three variables. A case pins the ones it has no use for to 0,
    // otherwise their value would be left to the solver.
    double x, y, z;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class SolverBasicCases : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverBasicCases, GivesTheExpectedValues) {
    const SolveCase& c = GetParam();
    Variable x("x"), y("y"), z("z");
    Solver solver;
    for (const auto& constraint : c.build(x, y, z)) add(solver, constraint);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), c.x, 1e-9);
    EXPECT_NEAR(y.value(), c.y, 1e-9);
    EXPECT_NEAR(z.value(), c.z, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolverBasicCases,
    ::testing::Values(
        SolveCase{"equality", [](Variable& x, Variable& y, Variable& z) {
                      return std::vector<Constraint>{x == 10, y == x * 2 + 1, z == 0};
                  }, 10, 21, 0},
        SolveCase{"sum", [](Variable& x, Variable& y, Variable& z) {
                      return std::vector<Constraint>{x + y == 20, x == 5, z == x - y};
                  }, 5, 15, -10},
        SolveCase{"lowerBoundBeatsWeakPull", [](Variable& x, Variable& y, Variable& z) {
                      return std::vector<Constraint>{x >= 10, (x == 0).withStrength(weak()), y == 0, z == 0};
                  }, 10, 0, 0},
        SolveCase{"upperBoundBeatsWeakPull", [](Variable& x, Variable& y, Variable& z) {
                      // The bounds leave 5 to 10, and the pull towards 100 stops at the nearest
                      // end, 10.
                      return std::vector<Constraint>{x <= 10, x >= 5, (x == 100).withStrength(weak()), y == 0,
                                                     z == 0};
                  }, 10, 0, 0},
        SolveCase{"midpoint", [](Variable& l, Variable& r, Variable& m) {
                      // The medium pull puts r at 50, so l + 10 <= r caps l at 40 however hard the
                      // weak pull to 95 tries. The midpoint is then (40 + 50) / 2 = 45.
                      return std::vector<Constraint>{m * 2 == l + r, l + 10 <= r, r <= 100, l >= 0,
                                                     (l == 95).withStrength(weak()),
                                                     (r == 50).withStrength(medium())};
                  }, 40, 50, 45},
        SolveCase{"inequalitiesAddedWhileViolated", [](Variable& x, Variable& y, Variable& z) {
                      // Each bound is violated by the solution before it arrives (artificial phase).
                      return std::vector<Constraint>{(x == 0).withStrength(weak()), (y == 0).withStrength(weak()),
                                                     x >= 30, y >= x + 5, z == 0, x + y <= 100};
                  }, 30, 35, 0},
        SolveCase{"redundantRequiredEquality", [](Variable& x, Variable& y, Variable& z) {
                      // The third equality already follows from the first two, 10 + 20 = 30. It
                      // adds no information but must be accepted, since it contradicts nothing.
                      return std::vector<Constraint>{x == 10, y == 20, x + y == 30, z == y - x};
                  }, 10, 20, 10},
        SolveCase{"weightWithinOneLevel", [](Variable& x, Variable& y, Variable& z) {
                      // Both pulls share priority 500, so weights decide. At x = 0 the weighted
                      // error is 3 * 100 = 300, at x = 100 it is 1 * 100 = 100, so the heavier one
                      // wins outright with no compromise between.
                      return std::vector<Constraint>{(x == 0).withStrength(Strength(500, 1)),
                                                     (x == 100).withStrength(Strength(500, 3)), y == 0, z == 0};
                  }, 100, 0, 0}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Strength ordering: a higher priority dominates any number of lower ones.

// A constraint holds each variable once, in the order it first appears, with
// its coefficients summed: short expressions and long ones alike.
TEST(SolverConstraintTerms, TermsOfOneVariableAreMergedInFirstAppearanceOrder) {
    // With 0 extras the constraint ends up with 2 terms, with 30 it has 32.
    for (const int extra : {0, 30}) {
        Variable x("x"), y("y");
        std::vector<Variable> others;
        Expression e = Expression(x, 2.0) + Expression(y, -1.0) + Expression(x, 0.5);
        for (int i = 0; i < extra; ++i) {
            others.emplace_back("v" + std::to_string(i));
            e += Expression(others.back(), i + 1.0);
            // Repeating y between new variables makes the merge find a term far from the end of
            // the list.
            e += Expression(y, 0.25);
        }
        e += 3.0;
        const Constraint c = e == 0.0;
        const auto& terms = c.expression().terms();
        // An ASSERT, because the checks below index into terms.
        ASSERT_EQ(terms.size(), 2u + others.size()) << extra;
        EXPECT_TRUE(terms[0].variable.sameAs(x));
        EXPECT_DOUBLE_EQ(terms[0].coefficient, 2.5);
        EXPECT_TRUE(terms[1].variable.sameAs(y));
        // With 30 extras this is -1 + 0.25 * 30 = 6.5.
        EXPECT_DOUBLE_EQ(terms[1].coefficient, -1.0 + 0.25 * extra);
        for (std::size_t i = 0; i < others.size(); ++i) {
            EXPECT_TRUE(terms[2 + i].variable.sameAs(others[i]));
            EXPECT_DOUBLE_EQ(terms[2 + i].coefficient, i + 1.0);
        }
        EXPECT_DOUBLE_EQ(c.expression().constant(), 3.0);
    }
}

TEST(SolverStrength, HigherPriorityBeatsAnyNumberOfLowerOnes) {
    struct Case {
        double high, low;
        int lowCount;
        double lowWeight;
    };
    // The last three cases give the lower level large weights, up to 1e6 against a priority just
    // one step higher: weights count within a level and never carry over into the next.
    for (const Case& c : {Case{750, 250, 50, 1}, Case{999, 750, 200, 1000}, Case{251, 250, 10, 1e6},
                          Case{2, 1, 3, 1e3}}) {
        Variable x("x");
        Solver solver;
        add(solver, (x == 100).withStrength(Strength(c.high)));
        // The targets 0, -1, -2 and so on all lie below 100, so the low constraints pull the same
        // way and their errors add up rather than cancel.
        for (int i = 0; i < c.lowCount; ++i) add(solver, (x == -i).withStrength(Strength(c.low, c.lowWeight)));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), 100, 1e-9) << c.high << " vs " << c.lowCount << " x " << c.low;
    }
}

// The strong sum is met exactly. The medium bound then needs y >= 50, which leaves x at most 50,
// and the weak pull to 70 takes x as far as that allows.
TEST(SolverStrength, LowerLevelsStillDecideWhatHigherLevelsLeaveOpen) {
    Variable x("x"), y("y");
    Solver solver;
    add(solver, (x + y == 100).withStrength(strong()));
    add(solver, (x == 70).withStrength(weak()));
    add(solver, (y >= 50).withStrength(medium()));
    solver.updateVariables();
    EXPECT_NEAR(y.value(), 50, 1e-9);
    EXPECT_NEAR(x.value(), 50, 1e-9);
}

TEST(SolverStrength, RequiredBeatsEveryPriorityAndClampsOutOfRange) {
    EXPECT_TRUE(Strength(1000).isRequired());
    EXPECT_TRUE(Strength(5000).isRequired());
    EXPECT_FALSE(Strength(999.5).isRequired());
    // Priorities below 1 and NaN end up at 1, the lowest level, and a negative weight falls back
    // to 1, so bad input still gives a usable strength.
    EXPECT_EQ(Strength(0).priority(), 1);
    EXPECT_EQ(Strength(-3).priority(), 1);
    EXPECT_EQ(Strength(std::nan("")).priority(), 1);
    EXPECT_EQ(Strength(500, -2).weight(), 1);

    Variable x("x");
    Solver solver;
    // Even a weight of 1e9 at priority 999 moves a required value by nothing, hence the exact
    // comparison below.
    add(solver, (x == 5).withStrength(Strength(999, 1e9)));
    add(solver, x == 10);
    solver.updateVariables();
    EXPECT_EQ(x.value(), 10);
}

// ---------------------------------------------------------------------------
// Unsatisfiable required constraints are refused and change nothing.

struct Snapshot {
    std::vector<double> values;
    // Counts are kept beside the values because a refused add could leave stray rows behind
    // without moving any variable.
    std::size_t rows, constraints;
};

Snapshot snapshot(Solver& solver, const std::vector<Variable>& variables) {
    // Writes the solver's current solution into the variables before they are read, so taking a
    // snapshot also refreshes the caller's variables.
    solver.updateVariables();
    Snapshot s{{}, solver.rowCount(), solver.constraintCount()};
    for (const auto& v : variables) s.values.push_back(v.value());
    return s;
}

void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.constraints, b.constraints);
    // Must stop here on a mismatch, as the loop indexes both vectors by the size of the first.
    ASSERT_EQ(a.values.size(), b.values.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_NEAR(a.values[i], b.values[i], 1e-9) << "variable " << i;
}

// The weak y == x + 5 is in the solver too but takes no part in the contradiction, so exactly one
// conflict is expected. Once x may become 20, y follows to 25, which shows that the weak
// constraint survived the refusal.
TEST(SolverUnsatisfiable, ContradictoryRequiredEqualitiesAreRefusedWithTheConflict) {
    Variable x("x"), y("y");
    Solver solver;
    const Constraint first = x == 10;
    add(solver, first);
    add(solver, (y == x + 5).withStrength(weak()));
    const Snapshot before = snapshot(solver, {x, y});

    const Constraint second = x == 20;
    const SolverResult result = solver.addConstraint(second);
    EXPECT_EQ(result.code(), SolverErrorCode::UnsatisfiableConstraint);
    ASSERT_EQ(result.conflicts().size(), 1u);
    EXPECT_TRUE(result.conflicts()[0].sameAs(first));
    EXPECT_FALSE(solver.hasConstraint(second));
    expectSame(before, snapshot(solver, {x, y}));

    // Removing the first lets the second in.
    ASSERT_TRUE(solver.removeConstraint(first).ok());
    add(solver, second);
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 20, 1e-9);
    EXPECT_NEAR(y.value(), 25, 1e-9);
}

TEST(SolverUnsatisfiable, ConflictingInequalitiesLeaveTheSolverAsItWas) {
    Variable a("a"), b("b"), c("c");
    Solver solver;
    const Constraint lower = a >= 10;
    const Constraint gap = b >= a + 20;
    add(solver, lower);
    add(solver, gap);
    add(solver, (a == 0).withStrength(weak()));
    add(solver, (b == 0).withStrength(medium()));
    add(solver, (c == a + b).withStrength(strong()));
    const Snapshot before = snapshot(solver, {a, b, c});

    // a >= 10 and b >= a + 20 force b to at least 30, so b <= 15 cannot hold.
    const SolverResult result = solver.addConstraint(b <= 15);
    EXPECT_EQ(result.code(), SolverErrorCode::UnsatisfiableConstraint);
    EXPECT_FALSE(result.conflicts().empty());
    // The conflict may name one or both of the required constraints, but not the weak, medium or
    // strong ones, as those could simply give way.
    for (const auto& conflict : result.conflicts())
        EXPECT_TRUE(conflict.sameAs(lower) || conflict.sameAs(gap)) << conflict.toString();
    expectSame(before, snapshot(solver, {a, b, c}));

    // The solver still works incrementally afterwards.
    add(solver, a >= 40);
    // a moves up to 40, the gap forces b to 60, and the strong sum puts c at 100.
    solver.updateVariables();
    EXPECT_NEAR(a.value(), 40, 1e-9);
    EXPECT_NEAR(b.value(), 60, 1e-9);
    EXPECT_NEAR(c.value(), 100, 1e-9);
}

// The strong constraints contradict the required one and each other: x cannot be at least 30 and
// at most -30. Each is still accepted, and its violation is counted as error instead.
TEST(SolverUnsatisfiable, NonRequiredConstraintsNeverFail) {
    Variable x("x");
    Solver solver;
    add(solver, x == 10);
    add(solver, (x == 20).withStrength(strong()));
    add(solver, (x >= 30).withStrength(strong()));
    add(solver, (x <= -30).withStrength(strong()));
    solver.updateVariables();
    EXPECT_EQ(x.value(), 10);
}

TEST(SolverErrors, DuplicatesAndUnknownsAreErrorValues) {
    Variable x("x");
    Solver solver;
    const Constraint c = x == 1;
    add(solver, c);
    EXPECT_EQ(solver.addConstraint(c).code(), SolverErrorCode::DuplicateConstraint);
    // Constraints are matched by identity, not by content. This x == 1 is a new object, so the
    // solver does not know it, although an equal one is installed.
    EXPECT_EQ(solver.removeConstraint(x == 1).code(), SolverErrorCode::UnknownConstraint);
    EXPECT_EQ(solver.removeConstraint(Constraint()).code(), SolverErrorCode::UnknownConstraint);
    EXPECT_EQ(solver.addConstraint(Constraint()).code(), SolverErrorCode::UnknownConstraint);
    EXPECT_EQ(solver.updateConstant(x == 2, 3).code(), SolverErrorCode::UnknownConstraint);
    // An edit has to be able to yield when a suggestion cannot be met, so a required strength is
    // refused.
    EXPECT_EQ(solver.addEditVariable(x, Strength::required()).code(), SolverErrorCode::BadRequiredStrength);
    EXPECT_EQ(solver.suggestValue(x, 3).code(), SolverErrorCode::UnknownEditVariable);
    EXPECT_EQ(solver.removeEditVariable(x).code(), SolverErrorCode::UnknownEditVariable);
    ASSERT_TRUE(solver.addEditVariable(x, strong()).ok());
    EXPECT_EQ(solver.addEditVariable(x, strong()).code(), SolverErrorCode::DuplicateEditVariable);
    // An edit variable counts as a constraint: one for x == 1 and one for the edit. The refused
    // calls above add nothing.
    EXPECT_EQ(solver.constraintCount(), 2u);
}

// ---------------------------------------------------------------------------
// Edit variables and the dual simplex.

TEST(SolverEdit, SuggestedValuesFollowWithinRequiredLimits) {
    Variable x("x"), y("y");
    Solver solver;
    add(solver, x + y == 100);
    add(solver, y >= 0);
    add(solver, x >= 0);
    ASSERT_TRUE(solver.addEditVariable(x, strong()).ok());
    EXPECT_TRUE(solver.hasEditVariable(x));
    struct Step {
        double suggested, x, y;
    };
    // The steps go past both ends and come back. Suggesting 120 stops at x = 100 because y may not
    // drop below 0, -5 stops at 0, and 40 shows that the solver recovers afterwards.
    for (const Step& step : {Step{30, 30, 70}, Step{120, 100, 0}, Step{-5, 0, 100}, Step{40, 40, 60}}) {
        ASSERT_TRUE(solver.suggestValue(x, step.suggested).ok());
        solver.updateVariables();
        EXPECT_NEAR(x.value(), step.x, 1e-9) << "suggested " << step.suggested;
        EXPECT_NEAR(y.value(), step.y, 1e-9) << "suggested " << step.suggested;
    }
    ASSERT_TRUE(solver.removeEditVariable(x).ok());
    EXPECT_FALSE(solver.hasEditVariable(x));
    // Only the three constraints added by hand remain; the one behind the edit has gone with it.
    EXPECT_EQ(solver.constraintCount(), 3u);
}

TEST(SolverEdit, EditStartsAtTheCurrentValueAndCompetesByPriority) {
    // The starting value of 42 becomes the edit's first target without any suggestValue call, and
    // at medium it beats the weak pull to 0. Later the strong x == 7 beats the medium suggestion
    // of 500.
    Variable x("x", 42);
    Solver solver;
    add(solver, (x == 0).withStrength(weak()));
    ASSERT_TRUE(solver.addEditVariable(x, medium()).ok());
    solver.updateVariables();
    EXPECT_EQ(x.value(), 42);
    add(solver, (x == 7).withStrength(strong()));
    ASSERT_TRUE(solver.suggestValue(x, 500).ok());
    solver.updateVariables();
    EXPECT_EQ(x.value(), 7);
}

// The incremental dual simplex must land where a fresh solve lands.
TEST(SolverEdit, DualOptimisationMatchesAFreshSolve) {
    auto build = [](Solver& solver, const std::vector<Variable>& v) {
        // A row of four boxes between 0 and a movable right edge v[4].
        add(solver, v[0] >= 0);
        for (int i = 0; i < 3; ++i) {
            add(solver, v[i + 1] >= v[i] + 10);
            // Each gap gets its own priority, so when space runs short it is settled which gap
            // shrinks first. With equal priorities several layouts could tie, and the two solvers
            // might rightly pick different ones.
            add(solver, (v[i + 1] == v[i] + 40).withStrength(Strength(250 + i)));
        }
        add(solver, v[4] >= v[3] + 10);
        add(solver, (v[0] == 20).withStrength(Strength(300)));
    };
    std::vector<Variable> incremental{Variable("a"), Variable("b"), Variable("c"), Variable("d"), Variable("e")};
    Solver solver;
    build(solver, incremental);
    ASSERT_TRUE(solver.addEditVariable(incremental[4], strong()).ok());
    // At 90, v[3] can reach 80. v[0] keeps its 20 and the last gap, the strongest, its 40, which
    // leaves 10 for each of the others: 20, 30, 40, 80. At 35 and 0 the required spacing needs 40,
    // so the edge stops there.
    for (double edge : {200.0, 35.0, 90.0, 400.0, 0.0, 150.0}) {
        ASSERT_TRUE(solver.suggestValue(incremental[4], edge).ok());
        solver.updateVariables();

        std::vector<Variable> fresh{Variable("a"), Variable("b"), Variable("c"), Variable("d"), Variable("e")};
        Solver reference;
        build(reference, fresh);
        // A plain strong equality stands in for the edit, which should pull in the same way.
        add(reference, (fresh[4] == edge).withStrength(strong()));
        reference.updateVariables();
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(incremental[i].value(), fresh[i].value(), 1e-9) << "edge " << edge << " variable " << i;
    }
}

// ---------------------------------------------------------------------------
// Removal and constant changes.

TEST(SolverRemoval, RemovingAConstraintRestoresThePreviousSolution) {
    Variable left("left"), width("width"), right("right");
    Solver solver;
    add(solver, right == left + width);
    add(solver, left == 10);
    add(solver, (width == 100).withStrength(weak()));
    const Snapshot before = snapshot(solver, {left, width, right});
    EXPECT_NEAR(before.values[2], 110, 1e-9);

    // Each extra moves right away from 110 by another route: to 60, 310, 500 and 210. The required
    // ones override the weak width, the medium one outranks it.
    for (const Constraint& extra : {Constraint(right <= 60), (width == 300).withStrength(medium()),
                                    Constraint(right == 500), Constraint(width >= 200)}) {
        add(solver, extra);
        const Snapshot changed = snapshot(solver, {left, width, right});
        // Proves that the extra took effect; otherwise the comparison after its removal would pass
        // without testing anything.
        EXPECT_NE(changed.values[2], 110) << extra.toString();
        ASSERT_TRUE(solver.removeConstraint(extra).ok());
        expectSame(before, snapshot(solver, {left, width, right}));
    }
}

TEST(SolverRemoval, RemovingEverythingEmptiesTheTableau) {
    Variable x("x"), y("y");
    Solver solver;
    std::vector<Constraint> all{x >= 0, y == x + 3, (x == 5).withStrength(weak()), (y <= 2).withStrength(medium())};
    for (const auto& c : all) add(solver, c);
    // Removed in the order they were added, so the required ones leave first while the weaker ones
    // still depend on the same variables. No helper row may outlive its constraint.
    for (const auto& c : all) ASSERT_TRUE(solver.removeConstraint(c).ok());
    EXPECT_EQ(solver.rowCount(), 0u);
    EXPECT_EQ(solver.constraintCount(), 0u);
}

TEST(SolverConstant, UpdateConstantMovesTheSolutionIncrementally) {
    Variable left("left"), width("width");
    Solver solver;
    const Constraint leftPin = left == 10;
    const Constraint widthPin = (width == 50).withStrength(medium());
    add(solver, leftPin);
    add(solver, widthPin);
    add(solver, left + width <= 200);
    ASSERT_TRUE(solver.updateConstant(leftPin, -30).ok());  // left - 30 == 0
    // The argument is the constant of the expression, not the right-hand side, so a width of 120
    // is passed as -120. Together 30 + 120 stays within the 200 limit.
    ASSERT_TRUE(solver.updateConstant(widthPin, -120).ok());
    solver.updateVariables();
    EXPECT_NEAR(left.value(), 30, 1e-9);
    EXPECT_NEAR(width.value(), 120, 1e-9);
    // The test's own handle shows the new constant, so it shares its expression with the solver.
    EXPECT_EQ(leftPin.expression().constant(), -30);

    // With left at 150, the limit of 200 leaves 50 of the 120 wanted.
    ASSERT_TRUE(solver.updateConstant(leftPin, -150).ok());
    solver.updateVariables();
    EXPECT_NEAR(width.value(), 50, 1e-9);  // the medium width gives way to the required bound
}

TEST(SolverConstant, AConstantThatBreaksARequiredConstraintIsRefused) {
    Variable x("x"), y("y");
    Solver solver;
    const Constraint bound = x <= 100;
    const Constraint pin = x == 50;
    add(solver, bound);
    add(solver, pin);
    add(solver, (y == x * 2).withStrength(weak()));
    const Snapshot before = snapshot(solver, {x, y});
    // Would move the pin to x == 150, past the required x <= 100.
    const SolverResult result = solver.updateConstant(pin, -150);
    EXPECT_EQ(result.code(), SolverErrorCode::UnsatisfiableConstraint);
    // The list may hold other constraints too, so the test only looks for the bound in it.
    bool mentionsBound = false;
    for (const auto& c : result.conflicts()) mentionsBound = mentionsBound || c.sameAs(bound);
    EXPECT_TRUE(mentionsBound);
    // A refusal must also put back the constraint's own constant; otherwise the handle would
    // disagree with the solution.
    EXPECT_EQ(pin.expression().constant(), -50);
    expectSame(before, snapshot(solver, {x, y}));

    // A redundant required equality cannot move alone either.
    const Constraint twin = x == 50;
    // Same content as pin but a separate constraint, so it is accepted and not treated as a
    // duplicate.
    add(solver, twin);
    EXPECT_EQ(solver.updateConstant(twin, -60).code(), SolverErrorCode::UnsatisfiableConstraint);
    // While both are installed, each holds x at 50 against the other. Once the twin is gone, pin
    // moves to 80 and y follows to 160.
    ASSERT_TRUE(solver.removeConstraint(twin).ok());
    ASSERT_TRUE(solver.updateConstant(pin, -80).ok());
    solver.updateVariables();
    EXPECT_NEAR(y.value(), 160, 1e-9);
}

TEST(SolverReset, ForgetsEverything) {
    Variable x("x");
    Solver solver;
    add(solver, x == 3);
    // Leaves an edit as well as a constraint for reset to clear.
    ASSERT_TRUE(solver.addEditVariable(Variable("e"), weak()).ok());
    solver.reset();
    EXPECT_EQ(solver.constraintCount(), 0u);
    EXPECT_EQ(solver.rowCount(), 0u);
    // Would be refused if the required x == 3 had survived the reset.
    add(solver, x == 4);
    solver.updateVariables();
    EXPECT_EQ(x.value(), 4);
}

// ---------------------------------------------------------------------------
// Random sequences of adds, removals and constant changes against fresh solves:
// the required constraints must hold and each level's total error must match.

struct RandomSystem {
    std::vector<Variable> variables;
    std::vector<Constraint> constraints;
};

// Adds up weight times violation per priority level, skipping required constraints. An expression
// is read as compared with 0: x - 10 <= 0 at x = 13 is violated by 3, at x = 8 by nothing. It
// reads the variables as they stand, so updateVariables has to run first.
std::vector<double> levelErrors(const std::vector<Constraint>& constraints) {
    std::vector<double> errors(4, 0.0);  // priorities 999, 750, 250, 1
    const double priorities[] = {999, 750, 250, 1};
    for (const auto& c : constraints) {
        if (c.strength().isRequired()) continue;
        const double v = c.expression().value();
        const double violation = c.relation() == Relation::Equal ? std::fabs(v)
                                 : c.relation() == Relation::LessOrEqual ? std::max(0.0, v)
                                                                         : std::max(0.0, -v);
        // A priority outside this list would silently count nowhere, so the random test must draw
        // from these four values.
        for (int l = 0; l < 4; ++l)
            if (c.strength().priority() == priorities[l]) errors[l] += c.strength().weight() * violation;
    }
    return errors;
}

// Compares error totals per level and not the variables themselves, because two different
// solutions can be equally good and the solvers may settle on different ones.
TEST(SolverRandom, IncrementalChangesAgreeWithFreshSolves) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(12345);
    // Gives 0 to n - 1; n must be above 0.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const double priorities[] = {999, 750, 250, 1};
    int refusedAdds = 0, refusedConstants = 0;
    for (int round = 0; round < 20; ++round) {
        std::vector<Variable> v;
        for (int i = 0; i < 6; ++i) v.emplace_back("v" + std::to_string(i));
        Solver solver;
        std::vector<Constraint> installed;
        // Weak stays keep every optimum bounded.
        for (auto& var : v) {
            // These six stays fill the first six places in installed, which the removal step below
            // relies on.
            installed.push_back((var == pick(200)).withStrength(Strength(1)));
            add(solver, installed.back());
        }
        for (int step = 0; step < 40; ++step) {
            // 0 to 5 add, 6 and 7 remove, 8 and 9 change a constant. When only the stays are left,
            // 6 and 7 change a constant as well.
            const int action = pick(10);
            if (action < 6) {
                // The same variable may be drawn twice and the second coefficient may be 0, so
                // merged and vanishing terms get covered too.
                Expression e = Expression(v[pick(6)], 1 + pick(3)) - Expression(v[pick(6)], pick(3)) + (pick(200) - 100);
                // Relies on the three relations having the values 0 to 2.
                const Relation relation = static_cast<Relation>(pick(3));
                const bool required = pick(4) == 0;
                // One in four is required. The others draw from the first three priorities only,
                // which leaves level 1 to the stays.
                Constraint c(e, relation, required ? Strength::required() : Strength(priorities[pick(3)], 1 + pick(3)));
                const SolverResult result = solver.addConstraint(c);
                if (result.ok()) {
                    installed.push_back(c);
                } else {
                    // A refusal is a valid outcome here. The constraint is left out of installed,
                    // so the checks below also show that the refused add changed nothing.
                    ASSERT_EQ(result.code(), SolverErrorCode::UnsatisfiableConstraint);
                    ++refusedAdds;
                }
            } else if (action < 8 && installed.size() > 6) {
                // Starts at 6 so that no stay is removed.
                const std::size_t at = 6 + static_cast<std::size_t>(pick(static_cast<int>(installed.size() - 6)));
                ASSERT_TRUE(solver.removeConstraint(installed[at]).ok());
                installed.erase(installed.begin() + static_cast<long>(at));
            } else {
                const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(installed.size())));
                const SolverResult result = solver.updateConstant(installed[at], pick(200) - 100);
                if (!result.ok()) {
                    ASSERT_EQ(result.code(), SolverErrorCode::UnsatisfiableConstraint);
                    ++refusedConstants;
                }
            }
            solver.updateVariables();
            for (const auto& c : installed) {
                if (!c.strength().isRequired()) continue;
                const double value = c.expression().value();
                if (c.relation() == Relation::Equal) EXPECT_NEAR(value, 0, 1e-6) << c.toString();
                else if (c.relation() == Relation::LessOrEqual) EXPECT_LE(value, 1e-6) << c.toString();
                else EXPECT_GE(value, -1e-6) << c.toString();
            }
            // Must be taken before the fresh solve, which overwrites the same variables.
            const std::vector<double> incrementalErrors = levelErrors(installed);

            // Fresh copies share the variables; solving them writes the fresh optimum.
            Solver fresh;
            std::vector<Constraint> copies;
            for (const auto& c : installed) {
                copies.push_back(c.withStrength(c.strength()));
                // The long-lived solver holds all of these together, so a fresh one has to accept
                // them too.
                ASSERT_TRUE(fresh.addConstraint(copies.back()).ok());
            }
            fresh.updateVariables();
            const std::vector<double> freshErrors = levelErrors(copies);
            // The tolerance grows with the total: 5000 allows 0.005, while totals below 1 allow
            // 1e-6.
            for (std::size_t l = 0; l < 4; ++l)
                ASSERT_NEAR(incrementalErrors[l], freshErrors[l], 1e-6 * std::max(1.0, std::fabs(freshErrors[l])))
                    << "round " << round << " step " << step << " level " << l;
        }
    }
    // Both refusal paths were exercised.
    EXPECT_GT(refusedAdds, 0);
    EXPECT_GT(refusedConstants, 0);
}

}  // namespace
