#pragma once
// Reading colours off a rendered view: how many pixels of a rectangle are
// close to a colour. Link ov_render.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/ViewRenderer.h"
#include "uikit/Geometry.h"
#include "uikit/UIImage.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UIView.h"

// Pixels of `rect` (in the image's points at `scale`) within `tolerance` of
// the opaque colour 0xRRGGBB on every channel.
inline int pixelsNear(const Ref<UIImage>& image, const CGRect& rect, std::uint32_t rgb, int tolerance = 24,
                      CGFloat scale = 1) {
    if (!image) return 0;
    const int x0 = std::max(0, static_cast<int>(rect.minX() * scale));
    const int y0 = std::max(0, static_cast<int>(rect.minY() * scale));
    const int x1 = std::min(image->pixelWidth(), static_cast<int>(rect.maxX() * scale));
    const int y1 = std::min(image->pixelHeight(), static_cast<int>(rect.maxY() * scale));
    const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = image->pixelAt(x, y);
            const int got[3] = {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                                static_cast<int>((p >> 8) & 0xFF)};
            if ((p & 0xFF) < 200) continue;
            if (std::abs(got[0] - want[0]) <= tolerance && std::abs(got[1] - want[1]) <= tolerance &&
                std::abs(got[2] - want[2]) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// The opaque colour 0xRRGGBB of the pixel at `point` (in points at `scale`).
inline std::uint32_t pixelAt(const Ref<UIImage>& image, CGPoint point, CGFloat scale = 1) {
    if (!image) return 0;
    const int x = std::clamp(static_cast<int>(point.x * scale), 0, image->pixelWidth() - 1);
    const int y = std::clamp(static_cast<int>(point.y * scale), 0, image->pixelHeight() - 1);
    return image->pixelAt(x, y) >> 8;
}

// How far apart two colours 0xRRGGBB are in lightness: the ratio of their
// relative luminances, each plus 0.05 (1 for the same colour, 21 for black
// on white).
inline double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const auto luminance = [](std::uint32_t rgb) {
        const auto channel = [](std::uint32_t c) {
            const double v = static_cast<double>(c & 0xFF) / 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
    };
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The view drawn alone at scale 1.
inline Ref<UIImage> renderedAlone(const Ref<UIView>& view) { return ViewRenderer::renderToImage(view, 1); }

// The segments (by index) that carry a stripe of `rgb` along their bottom:
// the row above the bar's last one (a stripe is 2 points high or more),
// across the segment (or only the middle `stripeWidth` points of it, the
// bar's `background` beside), and the background above the stripe (no fill).
inline std::vector<int> stripedSegments(const Ref<UIImage>& image, const std::vector<CGRect>& segments,
                                        std::uint32_t rgb, CGFloat stripeWidth = 0,
                                        std::uint32_t background = 0xffffff) {
    std::vector<int> striped;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CGRect f = segments[i];
        const CGFloat margin = stripeWidth > 0 ? (f.width() - stripeWidth) / 2 : 0;
        // Whole pixels only, so that the count of all is exact.
        const CGFloat left = std::ceil(f.minX() + margin + 2);
        const CGFloat right = std::floor(f.maxX() - margin - 2);
        const CGFloat top = std::floor(f.maxY()) - 2;
        const CGRect stripe{left, top, right - left, 1};
        const int all = static_cast<int>(right - left);
        const bool plainBeside = margin < 4 || (pixelsNear(image, {f.minX() + 1, top, 2, 1}, background, 8) == 2 &&
                                                pixelsNear(image, {f.maxX() - 3, top, 2, 1}, background, 8) == 2);
        if (pixelsNear(image, stripe, rgb) == all && plainBeside &&
            pixelsNear(image, {f.minX() + 1, f.minY() + 1, 2, 2}, background, 8) == 4) {
            striped.push_back(static_cast<int>(i));
        }
    }
    return striped;
}

// What is wrong with a bar of `background` that marks its chosen segment
// with a stripe of `stripe` under a title in `selectedTitle`, the other
// titles in `normalTitle`, when each of `chosen` is selected in turn: one
// line per fault, none when the bar looks right.
inline std::vector<std::string> stripeBarFaults(UISegmentedControl& bar, std::uint32_t stripe,
                                                std::uint32_t selectedTitle, std::uint32_t normalTitle,
                                                const std::vector<int>& chosen, CGFloat stripeWidth = 0,
                                                std::uint32_t background = 0xffffff) {
    std::vector<std::string> faults;
    const auto frames = bar.segmentFrames();
    const auto ref = bar.selfRef<UIView>();
    for (const int index : chosen) {
        bar.setSelectedSegmentIndex(index);
        const auto image = renderedAlone(ref);
        const std::string at = " with segment " + std::to_string(index) + " chosen";
        if (stripedSegments(image, frames, stripe, stripeWidth, background) != std::vector<int>{index}) {
            faults.push_back("the stripe is not under the chosen segment alone" + at);
        }
        const CGRect chosenTitle{frames[index].minX(), frames[index].minY() + 1, frames[index].width(),
                                 frames[index].height() - 5};
        if (pixelsNear(image, chosenTitle, selectedTitle, 40) == 0) faults.push_back("no chosen title" + at);
        if (pixelsNear(image, chosenTitle, background, 8) == 0) {
            faults.push_back("the chosen title is not on the bar's colour" + at);
        }
        const int other = index == 0 ? 1 : 0;
        const CGRect otherTitle{frames[other].minX(), frames[other].minY() + 1, frames[other].width(),
                                frames[other].height() - 5};
        if (pixelsNear(image, otherTitle, normalTitle, 40) == 0) faults.push_back("no other title" + at);
    }
    return faults;
}
