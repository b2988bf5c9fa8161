#pragma once
// Tinted and one-colour images, pie-sector crops, view snapshots and scaled
// copies (category OVTinted on UIImage). Every operation answers null for a
// null image or view.
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIColor;
class UIImage;
class UIScrollView;
class UIView;

namespace UIImage_OVTinted {

// Every non-transparent pixel painted in the colour (shape kept), same size and scale.
Ref<UIImage> tintedImageWithColor(const Ref<UIImage>& image, const Ref<UIColor>& color);
Ref<UIImage> tintedImage(const Ref<UIImage>& image, const Ref<UIColor>& color);
// The image drawn twice over itself; the colour is made current but never
// filled, so the result looks like the image.
Ref<UIImage> tintedImageWithOverlapColor(const Ref<UIImage>& image, const Ref<UIColor>& color);
// The image clipped to the pie sector from straight up (-pi/2) clockwise to
// `endAngle` (radians) about its centre: -pi/2 leaves nothing, 0 a quarter,
// pi/2 a half, 3*pi/2 the whole image.
Ref<UIImage> cutImageForCircleArc(const Ref<UIImage>& image, double endAngle);

// A 1 × 1 point image of the colour (scale 1).
Ref<UIImage> createImageWithColor(const Ref<UIColor>& color);
// An image of `size` points filled with the colour (scale 1).
Ref<UIImage> createImageWithColor(const Ref<UIColor>& color, CGSize size);
// createImageWithColor of the clear colour.
Ref<UIImage> clearImage();

// An opaque snapshot of the view at the screen's scale, the size of its frame.
Ref<UIImage> ConvertViewToPngImage(const Ref<UIView>& view);
// The whole content of a scroll view: its bounds' width by its content
// height, at the screen's scale; offset and frame are restored afterwards.
Ref<UIImage> captureScrollView(const Ref<UIScrollView>& scrollView);

// A copy scaled by the larger of the two side ratios, never enlarged (so it
// covers the box without cropping); the image itself when the size is equal.
Ref<UIImage> scaledToSize(const Ref<UIImage>& image, CGSize size);
// scaledToSize with the size doubled when highQuality is set.
Ref<UIImage> scaledToSize(const Ref<UIImage>& image, CGSize size, bool highQuality);
// A copy that fits the longer side into the box, at the screen's scale; the
// image itself when it would have to grow.
Ref<UIImage> scaledToMaxSize(const Ref<UIImage>& image, CGSize size);

}  // namespace UIImage_OVTinted
