#include "layout/Constraint.h"

#include <unordered_map>

namespace {
// Terms of one variable are merged so the solver sees each variable once.
Expression reduce(const Expression& expression) {
    std::vector<Term> terms;
    std::unordered_map<const void*, std::size_t> at;
    for (const auto& term : expression.terms()) {
        auto [it, inserted] = at.emplace(term.variable.id(), terms.size());
        if (inserted)
            terms.push_back(term);
        else
            terms[it->second].coefficient += term.coefficient;
    }
    return Expression(std::move(terms), expression.constant());
}
}  // namespace

Constraint::Constraint(Expression expression, Relation relation, Strength strength)
    : data_(std::make_shared<Data>(Data{reduce(expression), relation, strength})) {}

Constraint Constraint::withStrength(Strength strength) const {
    Constraint copy;
    copy.data_ = std::make_shared<Data>(Data{data_->expression, data_->relation, strength});
    return copy;
}

std::string Constraint::toString() const {
    if (!data_) return "(null)";
    static const char* const relations[] = {" <= 0", " == 0", " >= 0"};
    return data_->expression.toString() + relations[static_cast<int>(data_->relation)] + " @" +
           data_->strength.toString();
}
