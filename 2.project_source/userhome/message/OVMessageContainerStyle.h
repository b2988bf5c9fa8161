#pragma once
// The look both notice containers share: grey page, a white 30-point bar
// with blue selection, and a blue line along the bar's bottom edge.
class OVSegmentPageViewController;

namespace OVMessageContainerStyle {

inline constexpr double kMessageSegmentHeight = 30;
// At creation: no header, the bar height.
void configure(OVSegmentPageViewController& container);
// After the container's view loaded.
void apply(OVSegmentPageViewController& container);

}  // namespace OVMessageContainerStyle
