#include "container/OVSegmentStripeStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UISegmentedControl.h"

namespace {

std::uint8_t stripeChannel(CGFloat value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp<CGFloat>(value, 0, 1) * 255));
}

// White rows above `points` points of the colour, at scale 2; only the white
// part stretches, and it is tall enough that no colour bleeds into it.
Ref<UIImage> stripeImage(const Ref<UIColor>& color, int points) {
    constexpr int kWhiteRows = 16;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kWhiteRows; ++i) pixels.insert(pixels.end(), {255, 255, 255, 255});
    for (int i = 0; i < 2 * points; ++i) {
        pixels.insert(pixels.end(), {stripeChannel(color->red()), stripeChannel(color->green()),
                                     stripeChannel(color->blue()), stripeChannel(color->alpha())});
    }
    auto image = UIImage::imageWithPixels(1, kWhiteRows + 2 * points, std::move(pixels), 2);
    return image->resizableImageWithCapInsets(UIEdgeInsets{0, 0, static_cast<CGFloat>(points), 0},
                                              UIImageResizingMode::Stretch);
}

}  // namespace

namespace OVSegmentStripeStyle {

void apply(UISegmentedControl& bar, const Ref<UIColor>& color, CGFloat stripeHeight, const NSTextAttributes& normal,
           const NSTextAttributes& selected) {
    bar.setBackgroundColor(UIColor::whiteColor());
    bar.setTintColor(color);
    bar.setBackgroundImage(stripeImage(UIColor::whiteColor(), 0), UIControlStateNormal);
    bar.setBackgroundImage(stripeImage(color, static_cast<int>(std::lround(stripeHeight))), UIControlStateSelected);
    bar.setTitleTextAttributes(normal, UIControlStateNormal);
    bar.setTitleTextAttributes(selected, UIControlStateSelected);
}

}  // namespace OVSegmentStripeStyle
