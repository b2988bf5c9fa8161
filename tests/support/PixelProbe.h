#pragma once
// Reading colours off a rendered view: how many pixels of a rectangle are
// close to a colour. Link ov_render.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/ViewRenderer.h"
#include "uikit/Geometry.h"
#include "uikit/UIImage.h"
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

// The view drawn alone at scale 1.
inline Ref<UIImage> renderedAlone(const Ref<UIView>& view) { return ViewRenderer::renderToImage(view, 1); }

// The segments (by index) that carry a stripe of `rgb` along their bottom:
// the two rows above the bar's last one, across the segment, and white
// above the stripe (no fill).
inline std::vector<int> stripedSegments(const Ref<UIImage>& image, const std::vector<CGRect>& segments,
                                        std::uint32_t rgb) {
    std::vector<int> striped;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CGRect f = segments[i];
        // Whole pixels only, so that the count of all is exact.
        const CGFloat left = std::ceil(f.minX() + 2);
        const CGFloat right = std::floor(f.maxX() - 2);
        const CGRect stripe{left, std::floor(f.maxY()) - 3, right - left, 2};
        const int all = static_cast<int>(right - left) * 2;
        if (pixelsNear(image, stripe, rgb) == all && pixelsNear(image, {f.minX() + 1, f.minY() + 1, 2, 2}, 0xffffff, 8) == 4) {
            striped.push_back(static_cast<int>(i));
        }
    }
    return striped;
}
