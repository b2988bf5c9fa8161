#pragma once
// A linear expression: sum of coefficient * variable, plus a constant.
// Comparing expressions with ==, <= or >= builds a required Constraint.
#include <string>
#include <vector>

#include "layout/Variable.h"

class Constraint;

struct Term {
    Variable variable;
    double coefficient = 1.0;
};

class Expression {
public:
    Expression(double constant = 0.0) : constant_(constant) {}  // NOLINT: implicit on purpose
    Expression(const Variable& variable, double coefficient = 1.0)  // NOLINT: implicit on purpose
        : terms_{Term{variable, coefficient}} {}
    Expression(std::vector<Term> terms, double constant) : terms_(std::move(terms)), constant_(constant) {}

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }
    void setConstant(double constant) { constant_ = constant; }

    // The value with the variables' current values.
    double value() const;
    std::string toString() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);
    Expression& operator/=(double divisor);

private:
    std::vector<Term> terms_;
    double constant_ = 0.0;
};

Expression operator+(Expression a, const Expression& b);
Expression operator-(Expression a, const Expression& b);
Expression operator-(Expression a);
Expression operator*(Expression a, double factor);
Expression operator*(double factor, Expression a);
Expression operator/(Expression a, double divisor);

Constraint operator==(const Expression& a, const Expression& b);
Constraint operator<=(const Expression& a, const Expression& b);
Constraint operator>=(const Expression& a, const Expression& b);
