/*
 * Makes new images by drawing into an OVImageCanvas: size, scale and opacity are chosen first,
 * then a callback paints. Tints, sector crops and scaled copies start from an image; the snapshots
 * first render a view with ViewRenderer and then paint that picture onto a canvas of the wanted
 * size. The scaling functions hand back the source image when no copy is needed or the canvas
 * yields none.
 */
#include "6_util/UIImage+OVTinted.h"

#include <cmath>

#include "6_util/OVImageCanvas.h"
#include "render/ViewRenderer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"

namespace UIImage_OVTinted {
namespace {
CGFloat screenScale() { return UIScreen::mainScreen()->scale(); }
CGRect fullRect(CGSize size) { return {0, 0, size.width, size.height}; }
}  // namespace

Ref<UIImage> tintedImageWithColor(const Ref<UIImage>& image, const Ref<UIColor>& color) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    return OVImageCanvas::draw(size, image->scale(), false, [&](OVImageCanvas& canvas) {
        canvas.drawImage(*image, fullRect(size));
        // Source-atop paints only where the canvas already has coverage, so the image has to be
        // drawn first; on an empty canvas the fill would leave nothing. A null colour gives a
        // plain copy.
        if (color) canvas.fillRect(fullRect(size), color, OVImageCanvas::Blend::SourceAtop);
    });
}

Ref<UIImage> tintedImage(const Ref<UIImage>& image, const Ref<UIColor>& color) {
    return tintedImageWithColor(image, color);
}

Ref<UIImage> tintedImageWithOverlapColor(const Ref<UIImage>& image, const Ref<UIColor>&) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    return OVImageCanvas::draw(size, image->scale(), false, [&](OVImageCanvas& canvas) {
        canvas.drawImage(*image, fullRect(size));
        canvas.drawImage(*image, fullRect(size));
    });
}

Ref<UIImage> cutImageForCircleArc(const Ref<UIImage>& image, double endAngle) {
    if (!image) return nullptr;
    const CGSize size = image->size();
    const CGFloat w = size.width, h = size.height;
    return OVImageCanvas::draw(size, image->scale(), false, [&](OVImageCanvas& canvas) {
        auto sector = UIBezierPath::bezierPath();
        const CGPoint centre{w / 2, h / 2};
        sector->moveToPoint(centre);
        // The longer side as radius puts the arc beyond every corner: in a 100 × 60 image the
        // radius is 100 and a corner lies about 58 from the centre. At -pi/2 or below no arc is
        // added, and the path encloses no area.
        if (endAngle > -M_PI_2) sector->addArcWithCenter(centre, std::max(w, h), -M_PI_2, endAngle, true);
        sector->closePath();
        canvas.drawImage(*image, fullRect(size));
        // Masking comes last because it cuts what is already on the canvas.
        canvas.maskToPath(*sector);
    });
}

Ref<UIImage> createImageWithColor(const Ref<UIColor>& color) { return createImageWithColor(color, {1, 1}); }

Ref<UIImage> createImageWithColor(const Ref<UIColor>& color, CGSize size) {
    return OVImageCanvas::draw(size, 1, false, [&](OVImageCanvas& canvas) {
        // With a null colour the canvas stays unpainted, but an image of the asked size is still
        // made.
        if (color) canvas.fillRect(fullRect(size), color);
    });
}

Ref<UIImage> clearImage() { return createImageWithColor(UIColor::clearColor()); }

Ref<UIImage> ConvertViewToPngImage(const Ref<UIView>& view) {
    if (!view) return nullptr;
    const CGSize size = view->frame().size;
    auto snapshot = ViewRenderer::renderToImage(view, screenScale());
    // The second drawing puts the snapshot on an opaque canvas; a null snapshot leaves that canvas
    // unpainted instead of making the result null.
    return OVImageCanvas::draw(size, screenScale(), true, [&](OVImageCanvas& canvas) {
        if (snapshot) canvas.drawImage(*snapshot, fullRect(snapshot->size()));
    });
}

Ref<UIImage> captureScrollView(const Ref<UIScrollView>& scrollView) {
    if (!scrollView) return nullptr;
    const CGSize content = scrollView->contentSize();
    const CGPoint savedOffset = scrollView->contentOffset();
    const CGRect savedFrame = scrollView->frame();
    // Scrolled to the start and enlarged to its content, the view renders everything at once.
    // Offset and frame were saved above, since both change here, and are put back as soon as the
    // rendering is done.
    scrollView->setContentOffset({0, 0});
    scrollView->setFrame({0, 0, content.width, content.height});
    auto whole = ViewRenderer::renderToImage(scrollView, screenScale());
    scrollView->setContentOffset(savedOffset);
    scrollView->setFrame(savedFrame);
    // The width is that of the saved frame: a 320-wide view with content of 640 × 2000 gives 320 ×
    // 2000, and what lies further right falls outside the canvas.
    return OVImageCanvas::draw({savedFrame.size.width, content.height}, screenScale(), false,
                               [&](OVImageCanvas& canvas) {
                                   if (whole) canvas.drawImage(*whole, fullRect(whole->size()));
                               });
}

Ref<UIImage> scaledToSize(const Ref<UIImage>& image, CGSize size) {
    if (!image) return nullptr;
    const CGSize own = image->size();
    if (own.width == size.width && own.height == size.height) return image;
    // 400 × 200 for a box of 100 × 100 has the ratios 0.25 and 0.5; the larger one gives 200 ×
    // 100. The cap at 1 means a small image is copied at its own size.
    const double factor = std::min(1.0, std::max(size.width / own.width, size.height / own.height));
    const CGSize target{std::floor(own.width * factor), std::floor(own.height * factor)};
    // Drawn rounded up on a canvas rounded down, so that the last row and column are fully
    // covered: 101 × 51 at factor 0.5 is drawn 51 × 26 on a canvas of 50 × 25.
    const CGRect drawn{0, 0, std::ceil(own.width * factor), std::ceil(own.height * factor)};
    auto scaled = OVImageCanvas::draw(target, 1, false, [&](OVImageCanvas& canvas) { canvas.drawImage(*image, drawn); });
    return scaled ? scaled : image;
}

Ref<UIImage> scaledToSize(const Ref<UIImage>& image, CGSize size, bool highQuality) {
    return scaledToSize(image, highQuality ? CGSize{size.width * 2, size.height * 2} : size);
}

Ref<UIImage> scaledToMaxSize(const Ref<UIImage>& image, CGSize size) {
    if (!image) return nullptr;
    const CGSize own = image->size();
    // Only the longer side decides: 400 × 200 in a box of 100 × 100 has factor 0.25 and becomes
    // 100 × 50. A square image goes by the heights.
    const double factor = own.width > own.height ? size.width / own.width : size.height / own.height;
    // A factor of exactly 1 goes on and is redrawn at the screen's scale.
    if (factor > 1) return image;
    const CGSize target{own.width * factor, own.height * factor};
    auto scaled = OVImageCanvas::draw(target, screenScale(), false,
                                      [&](OVImageCanvas& canvas) { canvas.drawImage(*image, fullRect(target)); });
    return scaled ? scaled : image;
}

}  // namespace UIImage_OVTinted
