#include "community/neighbours/UIImageView+VideoThumbnail.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/ImageCache.h"
#include "uikit/UIImageView.h"

namespace UIImageView_VideoThumbnail {

void ov_setThumbnailWithVideoURL(const Ref<UIImageView>& imageView, const std::string& videoURL) {
    if (!imageView) return;
    Ref<UIImage> frame = videoURL.empty() ? nullptr : ImageCache_WebImage::imageFromCacheForKey(videoURL);
    imageView->setImage(frame ? frame : UIImage_Orvyn::ovImageNamed(kVideoThumbnailPlaceholder));
}

}  // namespace UIImageView_VideoThumbnail
