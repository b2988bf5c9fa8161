/*
 * Brings out-of-range strengths into range and formats them as text.
 */
#include "layout/Strength.h"

#include <cstdio>

// NaN fails both comparisons and becomes 1, as 0 does; 1200 becomes 1000.
Strength::Strength(double priority, double weight)
    : priority_(isValidPriority(priority) ? priority : (priority > kRequiredPriority ? kRequiredPriority : 1.0)),
      weight_(weight > 0.0 ? weight : 1.0) {}

std::string Strength::toString() const {
    char buffer[48];
    if (weight_ == 1.0)
        std::snprintf(buffer, sizeof buffer, "%g", priority_);
    else
        std::snprintf(buffer, sizeof buffer, "%g*%g", priority_, weight_);
    return buffer;
}
