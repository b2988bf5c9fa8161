/*
 * Joins images into one RGBA bitmap in two passes: the first finds the common scale and measures
 * each part at it, the second copies the rows, picking the nearest earlier source pixel where
 * sizes differ. Measuring first lets the size limit be checked before the bitmap is allocated.
 */
#include "render/ImageStack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace image_stack {

Ref<UIImage> stackVertically(const std::vector<Ref<UIImage>>& images) {
    CGFloat scale = 0;
    for (const auto& image : images) {
        if (image && image->pixelWidth() > 0) scale = std::max(scale, image->scale());
    }
    // Still 0 when no image has pixels, which also keeps a zero scale out of the result.
    if (scale <= 0) return nullptr;
    struct Part {
        const UIImage::Pixels* pixels;
        int width;
        int height;
    };
    std::vector<Part> parts;
    int width = 0;
    int height = 0;
    for (const auto& image : images) {
        if (!image) continue;
        const auto& pixels = image->pixels();
        if (pixels.width <= 0 || pixels.height <= 0) continue;
        // A 100-pixel-wide image at scale 1 beside one at scale 3 gets factor 3 and becomes 300
        // wide.
        const double factor = scale / image->scale();
        const int w = static_cast<int>(std::lround(pixels.width * factor));
        const int h = static_cast<int>(std::lround(pixels.height * factor));
        if (w <= 0 || h <= 0) continue;
        parts.push_back({&pixels, w, h});
        width = std::max(width, w);
        height += h;
    }
    // Multiplied in 64 bits, as the product of two ints could overflow before the comparison.
    if (parts.empty() || static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) >
                             UIImage::kMaxDecodedPixels * 4) {
        return nullptr;
    }
    // Zero bytes are transparent, so the space right of a narrower part needs no further work.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    int top = 0;
    for (const auto& part : parts) {
        const auto& source = *part.pixels;
        for (int y = 0; y < part.height; ++y) {
            // For 50 source rows drawn as 150, rows 0 to 2 take source row 0 and row 149 takes row
            // 49.
            const int sy = std::min(source.height - 1, y * source.height / part.height);
            std::uint8_t* row = rgba.data() + (static_cast<std::size_t>(top + y) * width) * 4;
            // Equal widths need no horizontal sampling, so the whole row is copied at once.
            if (part.width == source.width) {
                std::memcpy(row, source.rgba.data() + static_cast<std::size_t>(sy) * source.width * 4,
                            static_cast<std::size_t>(source.width) * 4);
                continue;
            }
            for (int x = 0; x < part.width; ++x) {
                const int sx = std::min(source.width - 1, x * source.width / part.width);
                std::memcpy(row + static_cast<std::size_t>(x) * 4,
                            source.rgba.data() + (static_cast<std::size_t>(sy) * source.width + sx) * 4, 4);
            }
        }
        top += part.height;
    }
    return UIImage::imageWithPixels(width, height, std::move(rgba), scale);
}

}  // namespace image_stack
