#include "layout/Constraint.h"

#include <algorithm>
#include <unordered_map>

namespace {
// Expressions of views' constraints have a handful of terms: up to this many
// a scan of the merged terms finds a variable faster than a hash table.
constexpr std::size_t kConstraintReduceScanLimit = 16;

// Terms of one variable are merged so the solver sees each variable once, in
// the order of their first appearance.
Expression reduce(Expression&& expression) {
    const auto& input = expression.terms();
    if (input.size() <= kConstraintReduceScanLimit) {
        bool repeats = false;
        for (std::size_t i = 1; i < input.size() && !repeats; ++i) {
            for (std::size_t j = 0; j < i && !repeats; ++j) repeats = input[j].variable.sameAs(input[i].variable);
        }
        // Nothing to merge (the usual case): the terms stay as they are.
        if (!repeats) return std::move(expression);
    }
    std::vector<Term> terms;
    terms.reserve(input.size());
    if (input.size() <= kConstraintReduceScanLimit) {
        for (const auto& term : input) {
            auto same = std::find_if(terms.begin(), terms.end(),
                                     [&](const Term& merged) { return merged.variable.sameAs(term.variable); });
            if (same == terms.end())
                terms.push_back(term);
            else
                same->coefficient += term.coefficient;
        }
        return Expression(std::move(terms), expression.constant());
    }
    std::unordered_map<const void*, std::size_t> at;
    for (const auto& term : input) {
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
    : data_(std::make_shared<Data>(Data{reduce(std::move(expression)), relation, strength})) {}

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
