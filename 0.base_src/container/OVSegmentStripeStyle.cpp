/*
 * Draws the bar's segment backgrounds as small stretchable images, so the selection shows as a
 * coloured stripe instead of the control's own fill. The public styling functions differ only in
 * background and side margin and all end in applyStripe, which sets one image and one set of title
 * attributes per state. Functions that measure titles read them from the bar, so its segments must
 * be in place first.
 */
#include "container/OVSegmentStripeStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UISegmentedControl.h"

namespace {

// Clamping first keeps the cast from wrapping: 1.2 becomes 255, and 0.4 becomes 102.
std::uint8_t stripeChannel(CGFloat value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp<CGFloat>(value, 0, 1) * 255));
}

std::vector<std::uint8_t> stripeRGBA(const Ref<UIColor>& color) {
    return {stripeChannel(color->red()), stripeChannel(color->green()), stripeChannel(color->blue()),
            stripeChannel(color->alpha())};
}

// At scale 2: rows of the background above `points` points of the colour,
// with `margin` points of background on either side of the colour; only the
// background rows and the colour's middle columns stretch. The background
// part is tall and the colour's middle wide enough that no colour bleeds
// into the background, nor the background into the colour, when they are
// stretched.
Ref<UIImage> stripeImage(const Ref<UIColor>& background, const Ref<UIColor>& color, int points, int margin = 0) {
    constexpr int kWhiteRows = 16;
    constexpr int kMiddleColumns = 8;
    const int marginPixels = 2 * margin;
    // Sizes are in pixels, two per point. A margin of 10 points gives 20 + 8 + 20 = 48 columns;
    // without a margin one column is enough, since the whole width stretches alike.
    const int width = 2 * marginPixels + (margin > 0 ? kMiddleColumns : 1);
    const std::vector<std::uint8_t> plain = stripeRGBA(background);
    const std::vector<std::uint8_t> coloured = stripeRGBA(color);
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < kWhiteRows + 2 * points; ++row) {
        for (int column = 0; column < width; ++column) {
            // For a margin of 10 and 3 points of stripe, the colour fills columns 20 to 27 in rows
            // 16 to 21.
            const bool stripe = row >= kWhiteRows && column >= marginPixels && column < width - marginPixels;
            pixels.insert(pixels.end(), stripe ? coloured.begin() : plain.begin(), stripe ? coloured.end() : plain.end());
        }
    }
    auto image = UIImage::imageWithPixels(width, kWhiteRows + 2 * points, std::move(pixels), 2);
    const auto side = static_cast<CGFloat>(margin);
    // The caps are in points and do not stretch: the bottom one holds the stripe at its height and
    // the side ones hold the margins, while the top cap of 0 lets the background take up the
    // remaining height.
    return image->resizableImageWithCapInsets(UIEdgeInsets{0, side, static_cast<CGFloat>(points), side},
                                              UIImageResizingMode::Stretch);
}

void applyStripe(UISegmentedControl& bar, const Ref<UIColor>& background, const Ref<UIColor>& color,
                 CGFloat stripeHeight, int margin, const NSTextAttributes& normal, const NSTextAttributes& selected) {
    bar.setBackgroundColor(background);
    bar.setTintColor(color);
    // Zero points of stripe leave a plain background image. The normal state needs it too, so that
    // unselected segments do not fall back to the control's own look.
    bar.setBackgroundImage(stripeImage(background, background, 0), UIControlStateNormal);
    // The image is built from whole points, so a height of 2.5 is rounded to 3.
    bar.setBackgroundImage(stripeImage(background, color, static_cast<int>(std::lround(stripeHeight)), margin),
                           UIControlStateSelected);
    bar.setTitleTextAttributes(normal, UIControlStateNormal);
    bar.setTitleTextAttributes(selected, UIControlStateSelected);
}

}  // namespace

namespace OVSegmentStripeStyle {

void apply(UISegmentedControl& bar, const Ref<UIColor>& color, CGFloat stripeHeight, const NSTextAttributes& normal,
           const NSTextAttributes& selected) {
    applyStripe(bar, UIColor::whiteColor(), color, stripeHeight, 0, normal, selected);
}

void applyOnBackground(UISegmentedControl& bar, const Ref<UIColor>& background, const Ref<UIColor>& color,
                       CGFloat stripeHeight, const NSTextAttributes& normal, const NSTextAttributes& selected) {
    applyStripe(bar, background, color, stripeHeight, 0, normal, selected);
}

void applyUnderTitles(UISegmentedControl& bar, CGFloat barWidth, const Ref<UIColor>& color, CGFloat stripeHeight,
                      const NSTextAttributes& normal, const NSTextAttributes& selected) {
    const std::size_t count = bar.numberOfSegments();
    // Titles are measured in the selected font, because any of them may become the selected one;
    // 13 points stands in when the attributes name no font.
    const Ref<UIFont> font = selected.font ? selected.font : UIFont::systemFontOfSize(13);
    CGFloat widest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        widest = std::max(widest, TextMetrics::sizeOfText(bar.titleForSegmentAtIndex(i), font).width);
    }
    const CGFloat segment = count > 0 ? barWidth / static_cast<CGFloat>(count) : 0;
    // Three segments on 375 points are 125 wide; with a widest title of 60 the margin is 32.5,
    // floored to 32, and the stripe is 61 wide. A title wider than its segment would give a
    // negative margin, which becomes 0 and so a full-width stripe.
    const int margin = static_cast<int>(std::max<CGFloat>(0, std::floor((segment - widest) / 2)));
    applyStripe(bar, UIColor::whiteColor(), color, stripeHeight, margin, normal, selected);
}

CGFloat fittingTitleSize(const UISegmentedControl& bar, CGFloat barWidth, CGFloat size) {
    // The control keeps a title 4 points clear of either side of its segment.
    constexpr CGFloat kTitleInset = 4;
    const std::size_t count = bar.numberOfSegments();
    if (count == 0 || barWidth <= 0) return size;
    // Four segments on 320 points leave 80 - 8 = 72 points for each title.
    const CGFloat room = barWidth / static_cast<CGFloat>(count) - 2 * kTitleInset;
    // Shared by all titles and only ever lowered, so titles checked earlier still fit at the final
    // size.
    CGFloat fitting = size;
    for (std::size_t i = 0; i < count; ++i) {
        while (fitting > 1 &&
               TextMetrics::sizeOfText(bar.titleForSegmentAtIndex(i), UIFont::systemFontOfSize(fitting)).width > room) {
            // Steps down to the next half point: 14 gives 27 / 2 = 13.5, and an uneven 13.7 gives
            // 26 / 2 = 13. The loop stops at 1 point even if a title is still too wide.
            fitting = std::floor(fitting * 2 - 1) / 2;
        }
    }
    return fitting;
}

void addBaseLine(UISegmentedControl& bar, const Ref<UIColor>& color) {
    const CGRect b = bar.bounds();
    // On a 44-point bar the line starts at y 43. The flexible top margin and width keep it on the
    // bottom edge when the bar gets its size later. Each call adds a new line view and removes
    // none.
    auto line = New<UIView>(CGRect{0, b.height() - 1, b.width(), 1});
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    line->setBackgroundColor(color);
    bar.addSubview(line);
}

}  // namespace OVSegmentStripeStyle
