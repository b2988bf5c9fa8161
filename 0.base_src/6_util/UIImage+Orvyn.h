#pragma once
// Images of the framework's resource bundles, circle crops, stretching and
// upright redraws of photos (category Orvyn on UIImage).
#include <string>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIImage;

namespace UIImage_Orvyn {

// The image "OrvynFrameworks.bundle/<name>" of the main bundle (named-image
// cache); null when the bundle has no such image.
Ref<UIImage> ovImageNamed(const std::string& name);
// The same in "OrvynChat.bundle".
Ref<UIImage> chatImageNamed(const std::string& name);

// The image clipped to the ellipse inscribed in its bounds, transparent
// outside, at the screen's scale; null for a null image.
Ref<UIImage> ovCircleImage(const Ref<UIImage>& image);
// The main bundle's image of that name passed through ovCircleImage.
Ref<UIImage> ovCircleImage(const std::string& name);

// The image stretched to exactly `size` points, at the screen's scale when
// that is above 1, else at scale 1.
Ref<UIImage> reSizeImage(const Ref<UIImage>& image, CGSize size);

// The pixels redrawn upright (scale 1, orientation up); the image itself when
// it is already up.
Ref<UIImage> fixOrientation(const Ref<UIImage>& image);
// The image itself when up; otherwise redrawn upright at its size and scale.
Ref<UIImage> normalizedImage(const Ref<UIImage>& image);

}  // namespace UIImage_Orvyn
