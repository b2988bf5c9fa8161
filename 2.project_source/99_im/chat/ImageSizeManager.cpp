/*
 * Remembers one height-to-width ratio per source, filled by saveImage and read through
 * sizeOfImage, and turns ratios into display sizes within the given limits.
 */
#include "99_im/chat/ImageSizeManager.h"

#include <algorithm>

#include "uikit/UIImage.h"

Ref<ImageSizeManager> ImageSizeManager::shareManager() {
    static const Ref<ImageSizeManager> shared = New<ImageSizeManager>();
    return shared;
}

void ImageSizeManager::saveImage(const std::optional<std::string>& src, CGSize size) {
    // Zero width would make the division below meaningless. A known source keeps its first ratio:
    // 200 by 100 stores 0.5, and a later size changes nothing.
    if (!src || size.width == 0 || imageSizeDict_.count(*src)) return;
    imageSizeDict_[*src] = static_cast<float>(size.height / size.width);
}

float ImageSizeManager::sizeOfImage(const std::optional<std::string>& src) const {
    if (!src) return 1;
    const auto it = imageSizeDict_.find(*src);
    return it == imageSizeDict_.end() ? 1.0f : it->second;
}

bool ImageSizeManager::hasSrc(const std::optional<std::string>& src) const {
    return src && imageSizeDict_.count(*src) > 0;
}

CGSize ImageSizeManager::sizeWithImageH_W(double ratio, double width) { return {width, ratio * width}; }

CGSize ImageSizeManager::sizeWithSrc(const std::optional<std::string>& src, double width, double maxHeight) const {
    // Only the height is limited: ratio 2 at width 100 with a limit of 150 gives 100 by 150.
    return {width, std::min<double>(sizeOfImage(src) * width, maxHeight)};
}

CGSize ImageSizeManager::sizeWithImage(const Ref<UIImage>& image, double width, double maxHeight) {
    const CGSize size = image ? image->size() : CGSize{};
    const double ratio = size.width > 0 ? size.height / size.width : 1;
    return {width, std::min(ratio * width, maxHeight)};
}

CGSize ImageSizeManager::sizeWithSrc(const std::optional<std::string>& src, double width, double maxHeight,
                                     double minWidth) const {
    double w = width;
    double h = sizeOfImage(src) * width;
    // Shrinks both sides together, unlike the overload without minWidth: ratio 2, width 100 and
    // limit 150 scale by 0.75 to 75 by 150. A minWidth of 80 then widens it to 80 by 150.
    if (h > 0) {
        const double scale = maxHeight / h;
        if (scale < 1) {
            w *= scale;
            h *= scale;
        }
    }
    return {std::max(w, minWidth), h};
}
