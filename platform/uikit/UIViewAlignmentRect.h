#pragma once
// A view whose picture does not fill its frame says so by the insets of the
// rectangle layout should line up instead (its alignment rect). The
// navigation bar places bar-button custom views by it, so a gear with empty
// margins can sit nearer the bar's edge than its frame.
#include "uikit/Geometry.h"

class UIViewAlignmentRect {
public:
    virtual ~UIViewAlignmentRect() = default;
    virtual UIEdgeInsets alignmentRectInsets() const = 0;
};
