/*
 * Loads the picture at path_ when called and, for the thumbnail, samples it down to a smaller RGBA
 * buffer that keeps the proportions.
 */
#include "uikit/PhotoLibraryAsset.h"

#include <algorithm>
#include <vector>

#include "uikit/UIImage.h"

Ref<UIImage> PhotoLibraryAsset::fullResolutionImage() const { return UIImage::imageWithContentsOfFile(path_.string()); }

Ref<UIImage> PhotoLibraryAsset::thumbnail() const {
    auto full = fullResolutionImage();
    if (!full) return nullptr;
    const int width = full->pixelWidth();
    const int height = full->pixelHeight();
    const int longer = std::max(width, height);
    // A picture that already fits is returned as it is, which also keeps a zero-sized one away
    // from the divisions by longer.
    if (longer <= kThumbnailSide) return full;
    // Nearest-neighbour is enough for a grid tile.
    const int outWidth = std::max(1, width * kThumbnailSide / longer);
    // A 600 by 400 picture becomes 150 by 100. The floor of 1 is for very thin pictures: 10 * 150
    // / 4000 rounds down to 0.
    const int outHeight = std::max(1, height * kThumbnailSide / longer);
    const auto& source = full->pixels().rgba;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        const int sy = y * height / outHeight;
        for (int x = 0; x < outWidth; ++x) {
            const int sx = x * width / outWidth;
            const auto* from = &source[(static_cast<std::size_t>(sy) * width + sx) * 4];
            std::copy(from, from + 4, &rgba[(static_cast<std::size_t>(y) * outWidth + x) * 4]);
        }
    }
    return UIImage::imageWithPixels(outWidth, outHeight, std::move(rgba));
}
