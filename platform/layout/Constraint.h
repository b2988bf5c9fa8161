#pragma once
// "expression  relation  0" held at a strength. Copies are handles to the same
// constraint; the solver knows constraints by that identity.
#include <memory>
#include <string>

#include "layout/Expression.h"
#include "layout/Strength.h"

enum class Relation { LessOrEqual, Equal, GreaterOrEqual };

class Constraint {
public:
    Constraint() = default;  // a null constraint
    Constraint(Expression expression, Relation relation, Strength strength = Strength::required());

    // The same expression and relation at another strength (a new constraint).
    Constraint withStrength(Strength strength) const;

    bool isNull() const { return !data_; }
    const Expression& expression() const { return data_->expression; }
    Relation relation() const { return data_->relation; }
    Strength strength() const { return data_->strength; }
    const void* id() const { return data_.get(); }
    bool sameAs(const Constraint& other) const { return data_ == other.data_; }

    std::string toString() const;

private:
    friend class Solver;  // moves the constant in Solver::updateConstant

    struct Data {
        Expression expression;
        Relation relation;
        Strength strength;
    };
    std::shared_ptr<Data> data_;
};
