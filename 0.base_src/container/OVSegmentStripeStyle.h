#pragma once
// The look of a segment bar whose selection is a stripe along the bottom of
// the selected segment (team pages, message pages, the esports detail pages,
// rankings, boards, the hero tabs): plain segments, titles in their own colours, no tint
// frame or fill, so a selected title in the stripe's colour stays legible.
#include "uikit/Geometry.h"
#include "uikit/NSTextAttributes.h"

class UIColor;
class UISegmentedControl;

namespace OVSegmentStripeStyle {

// Styles `bar`: white segments, the selected one with a stripe of `color`
// `stripeHeight` points high along its bottom edge, as wide as the segment;
// titles in `normal` and `selected`.
void apply(UISegmentedControl& bar, const Ref<UIColor>& color, CGFloat stripeHeight, const NSTextAttributes& normal,
           const NSTextAttributes& selected);

// The same on segments of `background` instead of white.
void applyOnBackground(UISegmentedControl& bar, const Ref<UIColor>& background, const Ref<UIColor>& color,
                       CGFloat stripeHeight, const NSTextAttributes& normal, const NSTextAttributes& selected);

// The same with the stripe only as wide as the widest selected title,
// centred in each segment of a bar `barWidth` points wide.
void applyUnderTitles(UISegmentedControl& bar, CGFloat barWidth, const Ref<UIColor>& color, CGFloat stripeHeight,
                      const NSTextAttributes& normal, const NSTextAttributes& selected);

// The largest font size up to `size` (in half points) at which every title
// of the bar fits its segment, the segments sharing `barWidth` equally: a
// narrow screen shrinks titles that a wider one shows at `size`.
CGFloat fittingTitleSize(const UISegmentedControl& bar, CGFloat barWidth, CGFloat size);

// A 1-point line of `color` along the bar's left, right and bottom edges,
// kept there when the bar is resized.
void addBaseLine(UISegmentedControl& bar, const Ref<UIColor>& color);

}  // namespace OVSegmentStripeStyle
