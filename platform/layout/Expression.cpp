/*
 * Does the arithmetic on linear expressions and turns a comparison of two of them into a
 * constraint. The free operators take their left operand by value, change it with the matching
 * compound operator and hand it back. The comparisons bring both sides to the left, so the
 * resulting Constraint relates one expression to zero.
 */
#include "layout/Expression.h"

#include <cstdio>

#include "layout/Constraint.h"

double Expression::value() const {
    double sum = constant_;
    for (const auto& term : terms_) sum += term.coefficient * term.variable.value();
    return sum;
}

// The terms 2*a and -1*b with constant -5 give "2*a - b - 5": a coefficient of magnitude 1 is left
// out, and a zero constant shows up only when there are no terms.
std::string Expression::toString() const {
    std::string out;
    char buffer[64];
    for (const auto& term : terms_) {
        const bool negative = term.coefficient < 0;
        const double magnitude = negative ? -term.coefficient : term.coefficient;
        if (!out.empty()) out += negative ? " - " : " + ";
        else if (negative) out += "-";
        if (magnitude != 1.0) {
            std::snprintf(buffer, sizeof buffer, "%g*", magnitude);
            out += buffer;
        }
        out += term.variable.name().empty() ? "?" : term.variable.name();
    }
    if (constant_ != 0.0 || out.empty()) {
        if (out.empty()) std::snprintf(buffer, sizeof buffer, "%g", constant_);
        else std::snprintf(buffer, sizeof buffer, " %c %g", constant_ < 0 ? '-' : '+', constant_ < 0 ? -constant_ : constant_);
        out += buffer;
    }
    return out;
}

// Terms are appended, not merged: a + a holds two terms for the same variable, which value() adds
// up.
Expression& Expression::operator+=(const Expression& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    for (const auto& term : other.terms_) terms_.push_back(Term{term.variable, -term.coefficient});
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (auto& term : terms_) term.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

Expression& Expression::operator/=(double divisor) {
    return *this *= 1.0 / divisor;
}

// `a` is returned by name so that it moves out instead of being copied.
Expression operator+(Expression a, const Expression& b) {
    a += b;
    return a;
}
Expression operator-(Expression a, const Expression& b) {
    a -= b;
    return a;
}
Expression operator-(Expression a) {
    a *= -1.0;
    return a;
}
Expression operator*(Expression a, double factor) {
    a *= factor;
    return a;
}
Expression operator*(double factor, Expression a) {
    a *= factor;
    return a;
}
Expression operator/(Expression a, double divisor) {
    a /= divisor;
    return a;
}

// width == 100 becomes width - 100 with Relation::Equal, so the stored constant is -100. The
// strength is the default, required.
Constraint operator==(const Expression& a, const Expression& b) { return Constraint(a - b, Relation::Equal); }
Constraint operator<=(const Expression& a, const Expression& b) { return Constraint(a - b, Relation::LessOrEqual); }
Constraint operator>=(const Expression& a, const Expression& b) { return Constraint(a - b, Relation::GreaterOrEqual); }
