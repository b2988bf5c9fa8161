/*
 * Looks up images in two resource bundles by prefixing the name with the bundle's path, and
 * redraws images on an OVImageCanvas as circles, stretched copies or upright copies. The lookups
 * return null for an empty name before asking for the bare bundle path. The two upright redraws
 * differ only in the scale of their canvas.
 */
#include "6_util/UIImage+Orvyn.h"

#include "6_util/OVImageCanvas.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"

namespace UIImage_Orvyn {

Ref<UIImage> ovImageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    return UIImage::imageNamed("OrvynFrameworks.bundle/" + name);
}

Ref<UIImage> chatImageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    return UIImage::imageNamed("OrvynChat.bundle/" + name);
}

Ref<UIImage> ovCircleImage(const Ref<UIImage>& image) {
    if (!image) return nullptr;
    const CGRect rect{{0, 0}, image->size()};
    return OVImageCanvas::draw(rect.size, UIScreen::mainScreen()->scale(), false, [&](OVImageCanvas& canvas) {
        canvas.drawImage(*image, rect);
        // The mask follows the drawing because it cuts what is already there. The oval fills the
        // whole rectangle, so only a square image gives a true circle; 100 × 60 gives an ellipse.
        canvas.maskToPath(*UIBezierPath::bezierPathWithOvalInRect(rect));
    });
}

Ref<UIImage> ovCircleImage(const std::string& name) { return ovCircleImage(UIImage::imageNamed(name)); }

Ref<UIImage> reSizeImage(const Ref<UIImage>& image, CGSize size) {
    if (!image) return nullptr;
    const CGFloat screenScale = UIScreen::mainScreen()->scale();
    return OVImageCanvas::draw(size, screenScale > 1 ? screenScale : 1, false,
                               [&](OVImageCanvas& canvas) { canvas.drawImage(*image, {{0, 0}, size}); });
}

// The image's point size at scale 1, upright.
Ref<UIImage> fixOrientation(const Ref<UIImage>& image) {
    if (!image) return nullptr;
    if (image->imageOrientation() == UIImageOrientation::Up) return image;
    const CGSize size = image->size();
    // Drawing bakes the orientation into the pixels. At scale 1 a turned photo of 100 × 200 points
    // and scale 2 becomes 100 × 200 pixels, where normalizedImage keeps 200 × 400.
    return OVImageCanvas::draw(size, 1, false, [&](OVImageCanvas& canvas) { canvas.drawImage(*image, {{0, 0}, size}); });
}

Ref<UIImage> normalizedImage(const Ref<UIImage>& image) {
    if (!image) return nullptr;
    if (image->imageOrientation() == UIImageOrientation::Up) return image;
    const CGSize size = image->size();
    return OVImageCanvas::draw(size, image->scale(), false,
                               [&](OVImageCanvas& canvas) { canvas.drawImage(*image, {{0, 0}, size}); });
}

}  // namespace UIImage_Orvyn
