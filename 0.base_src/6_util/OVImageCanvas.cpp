/*
 * Paints into an off-screen bitmap by putting a drawing block into a temporary view and rendering
 * that view. The block receives a canvas that wraps the render context and its cairo surface, and
 * must not keep it after it returns. Images that are not upright have their pixels rearranged
 * before they reach the context. Helpers that change cairo's operator or source do so between save
 * and restore, so later drawing in the same block is not affected.
 */
#include "6_util/OVImageCanvas.h"

#include <cairo.h>

#include <cmath>

#include "render/RenderContext.h"
#include "render/ViewRenderer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIView.h"

namespace {

// A view that only runs a drawing block: rendering it gives the bitmap.
class CanvasView : public UIView {
public:
    std::function<void(RenderContext&)> paint;
    void drawRect(const CGRect&) override {
        // With no current context the block is not called, and the view stays empty.
        if (RenderContext* context = RenderContext::current()) paint(*context);
    }
};

// Where the stored pixel of the upright pixel (x, y) is, for an image whose
// stored pixels are sw × sh.
void storedPixelOf(UIImageOrientation o, int x, int y, int sw, int sh, int& sx, int& sy) {
    // The outputs are stored coordinates, the inputs upright ones. For Right and 4 × 2 stored
    // pixels, the upright image is 2 × 4: its pixel (0, 0) comes from stored (0, 1) and its pixel
    // (1, 3) from stored (3, 0).
    switch (o) {
        case UIImageOrientation::Up: sx = x; sy = y; break;
        case UIImageOrientation::Down: sx = sw - 1 - x; sy = sh - 1 - y; break;
        // Stored turned 90° clockwise of upright: the upright image is the stored one turned back.
        case UIImageOrientation::Left: sx = sw - 1 - y; sy = x; break;
        case UIImageOrientation::Right: sx = y; sy = sh - 1 - x; break;
        case UIImageOrientation::UpMirrored: sx = sw - 1 - x; sy = y; break;
        case UIImageOrientation::DownMirrored: sx = x; sy = sh - 1 - y; break;
        case UIImageOrientation::LeftMirrored: sx = sw - 1 - y; sy = sh - 1 - x; break;
        case UIImageOrientation::RightMirrored: sx = y; sy = x; break;
    }
}

}  // namespace

Ref<UIImage> OVImageCanvas::draw(CGSize size, CGFloat scale, bool opaque, const Drawing& drawing) {
    // The negated comparisons refuse NaN as well as zero and negative sides.
    if (!(size.width > 0) || !(size.height > 0)) return nullptr;
    auto view = New<CanvasView>();
    view->setFrame({0, 0, size.width, size.height});
    // Captures the parameters by reference, so this block must not be run after draw() has
    // returned.
    view->paint = [&](RenderContext& context) {
        OVImageCanvas canvas(context, size);
        if (opaque) context.fillRect({0, 0, size.width, size.height}, UIColor::blackColor());
        if (drawing) drawing(canvas);
    };
    return ViewRenderer::renderToImage(view, scale);
}

Ref<UIImage> OVImageCanvas::uprightImage(const UIImage& image) {
    const UIImageOrientation o = image.imageOrientation();
    const int sw = image.pixelWidth(), sh = image.pixelHeight();
    const bool sideways = o == UIImageOrientation::Left || o == UIImageOrientation::Right ||
                          o == UIImageOrientation::LeftMirrored || o == UIImageOrientation::RightMirrored;
    // A quarter turn swaps the sides: 4 × 2 stored pixels become 2 × 4 upright ones.
    const int w = sideways ? sh : sw, h = sideways ? sw : sh;
    const auto& stored = image.pixels().rgba;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    // Walks the target pixels and looks up the source of each, so every target pixel is written
    // once. Both buffers are row by row with four bytes a pixel; the row offset uses the stored
    // width when reading and the upright width when writing.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sx = 0, sy = 0;
            storedPixelOf(o, x, y, sw, sh, sx, sy);
            const std::size_t from = (static_cast<std::size_t>(sy) * sw + sx) * 4;
            const std::size_t to = (static_cast<std::size_t>(y) * w + x) * 4;
            std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(from), 4, rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return UIImage::imageWithPixels(w, h, std::move(rgba), image.scale());
}

void OVImageCanvas::drawImage(const UIImage& image, const CGRect& rect) {
    // An image that is already upright skips the pixel copy.
    if (image.imageOrientation() == UIImageOrientation::Up) {
        context_.drawImage(image, rect);
        return;
    }
    if (auto upright = uprightImage(image)) context_.drawImage(*upright, rect);
}

void OVImageCanvas::fillRect(const CGRect& rect, const Ref<UIColor>& color, Blend blend) {
    cairo_t* cr = context_.cairo();
    cairo_save(cr);
    // Set after the save, so the restore brings back the previous operator.
    if (blend == Blend::SourceAtop) cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    context_.fillRect(rect, color);
    cairo_restore(cr);
}

void OVImageCanvas::maskToPath(const UIBezierPath& path) {
    cairo_t* cr = context_.cairo();
    cairo_save(cr);
    // Destination-in with an opaque fill keeps the pixels under the path and
    // clears the rest (an unbounded operator).
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    // Nothing lies inside an empty path, so a transparent source under destination-in clears the
    // whole canvas.
    if (path.isEmpty()) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
    } else {
        context_.fillPath(path, UIColor::blackColor());
    }
    cairo_restore(cr);
}

void OVImageCanvas::fillLinearGradient(const Ref<UIColor>& from, const Ref<UIColor>& to, CGPoint start, CGPoint end) {
    if (!from || !to) return;
    cairo_t* cr = context_.cairo();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    cairo_pattern_add_color_stop_rgba(pattern, 0, from->red(), from->green(), from->blue(), from->alpha());
    cairo_pattern_add_color_stop_rgba(pattern, 1, to->red(), to->green(), to->blue(), to->alpha());
    // Without extension the pattern is transparent before the start and beyond the end, so filling
    // the whole canvas colours only the band between them.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    cairo_save(cr);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 0, 0, size_.width, size_.height);
    cairo_fill(cr);
    cairo_restore(cr);
    // The context took its own reference when the pattern became its source; this gives up the one
    // from creation.
    cairo_pattern_destroy(pattern);
}
