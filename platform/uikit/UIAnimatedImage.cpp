/*
 * Builds multi-frame images that borrow the first frame's pixels, so the factory turns away empty
 * lists and null frames before the constructor reads the front one.
 */
#include "uikit/UIAnimatedImage.h"

#include <algorithm>

Ref<UIAnimatedImage> UIAnimatedImage::animatedImageWithImages(std::vector<Ref<UIImage>> images, double duration) {
    if (images.empty() || std::any_of(images.begin(), images.end(), [](const Ref<UIImage>& i) { return !i; })) {
        return nullptr;
    }
    return New<UIAnimatedImage>(std::move(images), duration);
}

// The base is initialised before images_ takes the vector, so front() still sees the first frame.
UIAnimatedImage::UIAnimatedImage(std::vector<Ref<UIImage>> images, double duration)
    // The first frame's pixels, shared with it rather than copied.
    : UIImage(std::shared_ptr<const Pixels>(images.front(), &images.front()->pixels()), images.front()->scale()),
      images_(std::move(images)),
      duration_(duration) {}

Ref<UIAnimatedImage> UIAnimatedImage::reversed() const {
    return New<UIAnimatedImage>(std::vector<Ref<UIImage>>(images_.rbegin(), images_.rend()), duration_);
}
