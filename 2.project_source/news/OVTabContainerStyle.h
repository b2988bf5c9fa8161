#pragma once
// The dark title menu the news and TV tabs give their paged container:
// 15/18-pt titles on "0x1b2838", the selected title in the gradient of
// "text_gradu_color@2x", a gold indicator, no channel-order button; items as
// wide as their titles in the font they show (the selected one larger).
class OVScrollContainerViewController;
class UIColor;

#include "core/NSObject.h"

namespace OVTabContainerStyle {

void apply(OVScrollContainerViewController& container, const Ref<UIColor>& orderTextColor,
           const Ref<UIColor>& orderBackColor);

}  // namespace OVTabContainerStyle
