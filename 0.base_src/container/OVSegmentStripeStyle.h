#pragma once
// The look of a segment bar whose selection is a stripe along the bottom of
// the selected segment (team pages, message pages): white segments, titles in
// their own colours, no tint frame.
#include "uikit/Geometry.h"
#include "uikit/NSTextAttributes.h"

class UIColor;
class UISegmentedControl;

namespace OVSegmentStripeStyle {

// Styles `bar`: white segments, the selected one with a stripe of `color`
// `stripeHeight` points high along its bottom edge; titles in `normal` and
// `selected`.
void apply(UISegmentedControl& bar, const Ref<UIColor>& color, CGFloat stripeHeight, const NSTextAttributes& normal,
           const NSTextAttributes& selected);

}  // namespace OVSegmentStripeStyle
