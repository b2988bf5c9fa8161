#pragma once
// The smallest height a view's constraints allow at a given width: the
// compressed fitting size with the width held (what self-sizing headers and
// cells measure). Measuring at width 0 instead would break every row whose
// required widths add up to more than nothing.
#include "uikit/UIView.h"

inline CGFloat compressedFittingHeight(const UIView& view, CGFloat width) {
    return view.systemLayoutSizeFittingSize(CGSize{width, 0}, UILayoutPriorityRequired, UILayoutPriorityFittingSizeLevel)
        .height;
}
