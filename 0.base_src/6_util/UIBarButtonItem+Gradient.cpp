/*
 * Colours a bar button's title with an image pattern, so the letters show the image's gradient.
 */
#include "6_util/UIBarButtonItem+Gradient.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/NSTextAttributes.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"

namespace UIBarButtonItem_Gradient {

void setGradientTitle(UIBarButtonItem& item) {
    NSTextAttributes title;
    title.foregroundColor = UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x"));
    title.font = UIFont::systemFontOfSize(14);
    // Sets the normal state only; attributes for other states are not touched here.
    item.setTitleTextAttributes(title, UIControlStateNormal);
}

}  // namespace UIBarButtonItem_Gradient
