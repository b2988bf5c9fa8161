/*
 * Gives system fonts by text style: each named function passes its style constant and the caller's
 * size to one shared function, which turns the style into a weight.
 */
#include "6_util/OVFontUtil.h"

#include "uikit/UIFont.h"

Ref<UIFont> OVFontUtil::headLineFontOfSize(double size) { return fontWithDescriptor(kTextStyleHeadline, size); }
Ref<UIFont> OVFontUtil::bodyFontOfSize(double size) { return fontWithDescriptor(kTextStyleBody, size); }
Ref<UIFont> OVFontUtil::subheadlineFontOfSize(double size) { return fontWithDescriptor(kTextStyleSubheadline, size); }
Ref<UIFont> OVFontUtil::footnoteFontOfSize(double size) { return fontWithDescriptor(kTextStyleFootnote, size); }
Ref<UIFont> OVFontUtil::caption1FontOfSize(double size) { return fontWithDescriptor(kTextStyleCaption1, size); }
Ref<UIFont> OVFontUtil::caption2FontOfSize(double size) { return fontWithDescriptor(kTextStyleCaption2, size); }

Ref<UIFont> OVFontUtil::fontWithDescriptor(const std::string& textStyle, double size) {
    // Compares the text itself, not pointers: the headline constant at size 17 gives semibold 17,
    // while any other string gives regular 17.
    const CGFloat weight = textStyle == kTextStyleHeadline ? UIFontWeight::Semibold : UIFontWeight::Regular;
    return UIFont::systemFontOfSize(size, weight);
}
