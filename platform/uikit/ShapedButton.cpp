/*
 * Decides whether a touch hits a button from the alpha of the image pixel under it, once the base
 * class has accepted the point.
 */
#include "uikit/ShapedButton.h"

#include <cmath>

#include "uikit/UIImage.h"

bool ShapedButton::pointInside(CGPoint point, UIEvent* event) const {
    if (!UIButton::pointInside(point, event)) return false;
    const auto image = currentImage();
    const CGRect area = bounds();
    if (!image || image->pixelWidth() <= 0 || image->pixelHeight() <= 0 || area.width() <= 0 || area.height() <= 0) {
        return true;
    }
    // The picture fills the button.
    const int x = static_cast<int>(std::floor((point.x - area.minX()) / area.width() * image->pixelWidth()));
    // With a 50-point height and a 100-pixel image, y = 10.3 gives 20.6 and so row 20.
    const int y = static_cast<int>(std::floor((point.y - area.minY()) / area.height() * image->pixelHeight()));
    return (image->pixelAt(x, y) & 0xFF) >= kAlphaThreshold;
}
