/*
 * Makes a vertical gradient usable as a colour by drawing it into an image and wrapping that as a
 * pattern.
 */
#include "6_util/UIColor+Gradient.h"

#include "6_util/OVImageCanvas.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

namespace UIColor_Gradient {

Ref<UIColor> gradientFromColor(const Ref<UIColor>& from, const Ref<UIColor>& to, int height) {
    if (!from || !to || height <= 0) return nullptr;
    const CGFloat h = height;
    // One point of width is enough, since the colour changes only with y and the pattern repeats
    // sideways.
    auto image = OVImageCanvas::draw({1, h}, UIScreen::mainScreen()->scale(), false, [&](OVImageCanvas& canvas) {
        canvas.fillLinearGradient(from, to, {0, 0}, {0, h});
    });
    return image ? UIColor::colorWithPatternImage(image) : nullptr;
}

}  // namespace UIColor_Gradient
