#pragma once
// How strongly the solver holds a constraint.
//
// A strength is a priority in (0, 1000] plus a weight. Priority 1000 is
// required: the solver satisfies it or refuses it. Every other priority is a
// level of its own in a lexicographic objective: the solver first minimises
// the weighted errors of the highest level in use, then, without giving any of
// that back, the next level, and so on. So a 999 beats any number of 750s and
// a 750 any number of 250s, which no finite set of plain weights guarantees.
// The weight only trades off constraints within one level (default 1).
#include <string>

using LayoutPriority = float;
inline constexpr LayoutPriority LayoutPriorityRequired = 1000.0f;
inline constexpr LayoutPriority LayoutPriorityDefaultHigh = 750.0f;
inline constexpr LayoutPriority LayoutPriorityDefaultLow = 250.0f;
inline constexpr LayoutPriority LayoutPriorityFittingSizeLevel = 50.0f;

class Strength {
public:
    static constexpr double kRequiredPriority = 1000.0;

    // Priorities outside (0, 1000] (and NaN) are clamped to [1, 1000]; a
    // weight that is not positive becomes 1.
    explicit Strength(double priority = kRequiredPriority, double weight = 1.0);

    static Strength required() { return Strength(); }

    double priority() const { return priority_; }
    double weight() const { return weight_; }
    bool isRequired() const { return priority_ >= kRequiredPriority; }

    static bool isValidPriority(double priority) { return priority > 0.0 && priority <= kRequiredPriority; }
    std::string toString() const;

    friend bool operator==(const Strength& a, const Strength& b) {
        return a.priority_ == b.priority_ && a.weight_ == b.weight_;
    }

private:
    double priority_;
    double weight_;
};
