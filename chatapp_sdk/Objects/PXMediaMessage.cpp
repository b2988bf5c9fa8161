#include "Objects/PXMediaMessage.h"

#include "uikit/UIImage.h"

const std::vector<double>& PXMediaMessage::thumbnailQualities() {
    // Start at single-precision 0.6, step down by 0.1 in double arithmetic and
    // stop after the first quality at or below single-precision 0.1.
    static const std::vector<double> qualities = [] {
        std::vector<double> list;
        const double floor = static_cast<double>(0.1f);
        double quality = static_cast<double>(0.6f);
        for (;;) {
            list.push_back(quality);
            if (quality <= floor) break;
            quality -= 0.1;
        }
        return list;
    }();
    return qualities;
}

void PXMediaMessage::setThumbImage(const Ref<UIImage>& image) {
    if (!image) return;
    Bytes encoded;
    for (const double quality : thumbnailQualities()) {
        encoded = UIImageJPEGRepresentation(image, static_cast<CGFloat>(quality));
        if (encoded.size() <= kThumbnailLimit) break;
    }
    thumbData = std::move(encoded);
}
