/*
 * Starts a web image load with a bundled placeholder and, on completion, replaces the view's
 * picture with a circle-cropped copy.
 */
#include "6_util/UIImageView+CirelImage.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace UIImageView_CirelImage {

void OV_setCircleImage(const Ref<UIImageView>& imageView, const std::string& url) {
    if (!imageView) return;
    const Ref<UIImage> placeholder = UIImage_Orvyn::ovImageNamed(kCircleImagePlaceholder);
    // Held weakly so that a pending load does not keep the view alive; the callback may find it
    // gone.
    Weak<UIImageView> weakView = imageView;
    UIImageView_WebCache::setImageWithURL(imageView, url, placeholder,
                                          [weakView](const Ref<UIImage>& image, const Ref<NSError>&) {
                                              auto view = weakView.lock();
                                              // A load without an image changes nothing here.
                                              if (view && image) view->setImage(UIImage_Orvyn::ovCircleImage(image));
                                          });
}

}  // namespace UIImageView_CirelImage
