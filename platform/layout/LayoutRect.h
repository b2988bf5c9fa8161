#pragma once
// An origin and a size in points, in one engine's coordinate space.
#include "layout/LayoutSize.h"

struct LayoutRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    LayoutSize size() const { return {width, height}; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }

    friend bool operator==(const LayoutRect& a, const LayoutRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};
