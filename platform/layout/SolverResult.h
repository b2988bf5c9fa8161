#pragma once
// What a solver call returns: success, or an error (domain "LayoutSolver",
// a code, a message and, for an unsatisfiable constraint, the required
// constraints it conflicts with). Nothing in the solver throws.
#include <string>
#include <vector>

#include "layout/Constraint.h"

enum class SolverErrorCode {
    None = 0,
    DuplicateConstraint,
    UnknownConstraint,
    UnsatisfiableConstraint,
    DuplicateEditVariable,
    UnknownEditVariable,
    BadRequiredStrength,  // edit variables must not be required
    InternalError,
};

class SolverResult {
public:
    static constexpr const char* kDomain = "LayoutSolver";

    SolverResult() = default;
    SolverResult(SolverErrorCode code, std::string message, std::vector<Constraint> conflicts = {})
        : code_(code), message_(std::move(message)), conflicts_(std::move(conflicts)) {}

    bool ok() const { return code_ == SolverErrorCode::None; }
    SolverErrorCode code() const { return code_; }
    const std::string& message() const { return message_; }
    const std::vector<Constraint>& conflicts() const { return conflicts_; }

private:
    SolverErrorCode code_ = SolverErrorCode::None;
    std::string message_;
    std::vector<Constraint> conflicts_;
};
