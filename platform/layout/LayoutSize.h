#pragma once
// A width and height in points. A negative metric means "no intrinsic metric".

inline constexpr double LayoutNoIntrinsicMetric = -1.0;

struct LayoutSize {
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const LayoutSize& a, const LayoutSize& b) {
        return a.width == b.width && a.height == b.height;
    }
};
