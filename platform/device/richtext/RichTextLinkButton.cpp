/*
 * Widens the touch area of a small link button evenly around its centre.
 */
#include "device/richtext/RichTextLinkButton.h"

#include <algorithm>

bool RichTextLinkButton::pointInside(CGPoint point, UIEvent* /*event*/) const {
    const CGRect b = bounds();
    // A 10 × 40 button with a 25 × 25 minimum accepts x from -7.5 up to 17.5, while its height
    // stays 40.
    const CGFloat w = std::max(b.size.width, minimumHitSize_.width);
    const CGFloat h = std::max(b.size.height, minimumHitSize_.height);
    const CGFloat x = b.origin.x + (b.size.width - w) / 2;
    const CGFloat y = b.origin.y + (b.size.height - h) / 2;
    return point.x >= x && point.x < x + w && point.y >= y && point.y < y + h;
}
