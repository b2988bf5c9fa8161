#pragma once
// The attributes, relations and axes of layout constraints.
#include <string>

enum class NSLayoutAttribute {
    Left,
    Right,
    Top,
    Bottom,
    Leading,   // = Left: layouts run left to right
    Trailing,  // = Right
    Width,
    Height,
    CenterX,
    CenterY,
    FirstBaseline,
    LastBaseline,
    NotAnAttribute,
};

enum class NSLayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

namespace layout {
const char* attributeName(NSLayoutAttribute attribute);
const char* relationSymbol(NSLayoutRelation relation);
bool isDimension(NSLayoutAttribute attribute);                 // width, height
bool isLocation(NSLayoutAttribute attribute);                  // edges, centres, baselines
LayoutAxis axisOf(NSLayoutAttribute attribute);                // NotAnAttribute → Horizontal
std::string formatNumber(double value);                        // "10", "0.5", "-3.25"
}  // namespace layout
