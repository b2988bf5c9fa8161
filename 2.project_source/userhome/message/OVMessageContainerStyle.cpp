/*
 * Gives the segmented containers of the notice lists one common look, in two steps. configure sets
 * only the sizes, while apply colours the page and its segment bar and so needs the views to
 * exist.
 */
#include "userhome/message/OVMessageContainerStyle.h"

#include "6_util/UIColor+HexString.h"
#include "container/OVSegmentPageViewController.h"
#include "container/OVSegmentStripeStyle.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UISegmentedControl.h"

namespace OVMessageContainerStyle {

namespace {
constexpr CGFloat kMessageStripeHeight = 3;
}  // namespace

void configure(OVSegmentPageViewController& container) {
    container.setHeaderHeight(0);
    container.setSegmentHeight(kMessageSegmentHeight);
}

void apply(OVSegmentPageViewController& container) {
    container.view()->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    const auto& bar = container.segmentControl();
    // Without a bar only the page background is set, and the styling below is skipped.
    if (!bar) return;
    const auto blue = UIColor_HexString::colorWithHexString("0x36a6fa");
    NSTextAttributes normal;
    normal.font = UIFont::systemFontOfSize(16);
    normal.foregroundColor = UIColor_HexString::colorWithHexString("0x333333");
    // Starts as a copy, so both states share the font and selecting a segment changes only its
    // colour.
    NSTextAttributes selected = normal;
    selected.foregroundColor = blue;
    OVSegmentStripeStyle::apply(*bar, blue, kMessageStripeHeight, normal, selected);
    OVSegmentStripeStyle::addBaseLine(*bar, blue);
}

}  // namespace OVMessageContainerStyle
