#pragma once
// An animated image: frames shown one after another over a duration. As an
// image it is its first frame (size, scale and pixels), so views that show
// still pictures show that.
#include <vector>

#include "uikit/UIImage.h"

class UIAnimatedImage : public UIImage {
public:
    // Null without frames or with a null frame.
    static Ref<UIAnimatedImage> animatedImageWithImages(std::vector<Ref<UIImage>> images, double duration);

    UIAnimatedImage(std::vector<Ref<UIImage>> images, double duration);

    const std::vector<Ref<UIImage>>& images() const { return images_; }
    double duration() const { return duration_; }
    // The same frames in reverse order over the same duration.
    Ref<UIAnimatedImage> reversed() const;

private:
    std::vector<Ref<UIImage>> images_;
    double duration_ = 0;
};
