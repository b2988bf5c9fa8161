#pragma once
// The one tolerance of the layout solver: values closer to zero than this are
// zero (coefficients, constants, objective entries and feasibility checks).
#include <cmath>

namespace layout {
inline constexpr double kEpsilon = 1.0e-8;
inline bool nearZero(double value) { return std::fabs(value) < kEpsilon; }
}  // namespace layout
