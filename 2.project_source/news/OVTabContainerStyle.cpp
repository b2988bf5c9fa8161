/*
 * Gives a paged container the common look of the tabs by writing its fonts, colours and shadow
 * settings; it keeps nothing itself. The two order colours come from the caller, so they can
 * differ between tabs. The TV tab applies it after creating the container and before asking for
 * its view.
 */
#include "news/OVTabContainerStyle.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "container/OVScrollContainerViewController.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

namespace OVTabContainerStyle {

void apply(OVScrollContainerViewController& container, const Ref<UIColor>& orderTextColor,
           const Ref<UIColor>& orderBackColor) {
    using UIColor_HexString::colorWithHexString;
    container.menuItemFont = UIFont::systemFontOfSize(15);
    container.menuItemSelectedFont = UIFont::systemFontOfSize(18);
    // Items as wide as their titles, measured in the font they show, so a
    // selected title in its larger font is never cut.
    container.isVariableWidthForItem = true;
    container.menuBackGroudColor = colorWithHexString("0x1b2838");
    container.menuItemTitleColor = colorWithHexString("0xefefef");
    // The gradient image is used as a pattern colour; if it cannot be loaded, the title falls back
    // to the plain colour that the indicator also uses.
    if (auto gradient = UIImage_Orvyn::ovImageNamed("text_gradu_color@2x")) {
        container.menuItemSelectedTitleColor = UIColor::colorWithPatternImage(gradient);
    } else {
        container.menuItemSelectedTitleColor = colorWithHexString("0xe8b20c");
    }
    container.menuIndicatorColor = colorWithHexString("0xe8b20c");
    // Clear backgrounds let the menu's own colour show behind selected and unselected titles
    // alike.
    container.titleSelectedBackColor = UIColor::clearColor();
    container.titleunSelectedBackColor = UIColor::clearColor();
    // The shadow view is switched on but kept clear and 1 point high, so its background adds no
    // colour.
    container.setShowShadowView(true);
    container.setShadowBackColor(UIColor::clearColor());
    container.setShadowViewHeight(1);
    container.hideChooseItem = true;
    container.titleOrderTextColor = orderTextColor;
    container.orderCollectBackColor = orderBackColor;
    container.containerBackColor = colorWithHexString("0xe2e2e2");
}

}  // namespace OVTabContainerStyle
