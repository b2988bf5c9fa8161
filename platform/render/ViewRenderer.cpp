/*
 * Paints a layer tree with cairo and turns the pixels into a straight-alpha image, a PNG file, or
 * one PNG of several views composed on a shared canvas. The drawing entry points check scale and
 * size, scale a cairo context to points and pass the root layer to drawLayer, which recurses
 * through the sublayers; drawLayerBody and drawView add what a layer and its view show. Painters
 * and missing-image marks sit in one registry that is filled with the built-ins on first use. The
 * composition canvas outlives a call, and only the handover of its prepared memory is guarded by a
 * lock.
 */
#include "render/ViewRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "render/OpaquePNGEncoder.h"
#include "render/PixelMemory.h"
#include "render/StandardPainters.h"
#include "uikit/CAGradientLayer.h"
#include "uikit/CALayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

namespace {

constexpr CGFloat kMaxScale = 4;
// Limit per side, in pixels. At four bytes a pixel the largest picture takes 16384 × 16384 × 4
// bytes, which is 1 GiB.
constexpr int kMaxPixels = 16384;

// Painters are kept in registration order, which painterFor relies on. Marks are keyed by address,
// and the weak reference beside each name tells whether the marked view still lives there.
struct Registry {
    std::vector<std::pair<std::function<bool(UIView&)>, ViewRenderer::Painter>> painters;
    std::map<const UIView*, std::pair<Weak<UIView>, std::string>> missingNames;
};

// Whichever call comes first, even one adding a custom painter, registers the built-ins before it
// gets the registry back. Custom painters therefore land after them and win the backwards search
// in painterFor.
Registry& registry() {
    static Registry instance;
    // Rendering runs on the main thread; the flag is set first because the
    // built-ins register through this very function.
    static bool ready = false;
    if (!ready) {
        ready = true;
        registerStandardPainters();
    }
    return instance;
}

// Maps a layer's bounds coordinates into its parent's. Cairo applies the last call to a point
// first: the origin and anchor are subtracted, then the transform acts about the anchor, then the
// position is added. With bounds of 100 × 40 at origin zero, anchor (0.5, 0.5), position (80, 30)
// and no transform, the top left corner lands at (30, 10).
void applyGeometry(cairo_t* cr, const CALayer& layer) {
    const CGRect bounds = layer.bounds();
    const CGAffineTransform& t = layer.affineTransform();
    cairo_translate(cr, layer.position().x, layer.position().y);
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &m);
    cairo_translate(cr, -layer.anchorPoint().x * bounds.size.width, -layer.anchorPoint().y * bounds.size.height);
    // Children and content are in bounds coordinates (a scrolled origin shifts them).
    cairo_translate(cr, -bounds.origin.x, -bounds.origin.y);
}

// Start and end points are fractions of the bounds. The whole rectangle is filled without regard
// to the corner radius; rounding comes from the clip drawLayer sets when the layer masks to its
// bounds.
void drawGradient(const CAGradientLayer& layer, cairo_t* cr) {
    const auto& colors = layer.colors();
    if (colors.empty()) return;
    const CGRect b = layer.bounds();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(
        b.origin.x + layer.startPoint().x * b.size.width, b.origin.y + layer.startPoint().y * b.size.height,
        b.origin.x + layer.endPoint().x * b.size.width, b.origin.y + layer.endPoint().y * b.size.height);
    const auto& locations = layer.locations();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (!colors[i]) continue;
        // Locations count only when there is one per colour; otherwise stops are spread evenly, so
        // three colours sit at 0, 0.5 and 1. A lone colour gets 0, which avoids dividing by zero.
        // A null colour is skipped without shifting the others.
        double at = locations.size() == colors.size() ? locations[i]
                    : colors.size() > 1              ? static_cast<double>(i) / static_cast<double>(colors.size() - 1)
                                                     : 0.0;
        cairo_pattern_add_color_stop_rgba(pattern, at, colors[i]->red(), colors[i]->green(), colors[i]->blue(),
                                          colors[i]->alpha());
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check makes a write that fails only when the buffer is emptied count as
    // a failure too.
    return static_cast<bool>(out.flush());
}

}  // namespace

void ViewRenderer::addPainter(Matcher matcher, Painter painter) {
    registry().painters.emplace_back(std::move(matcher), std::move(painter));
}

// Searches backwards so that the latest matching registration wins. The painter is returned as a
// copy, so it stays valid if the list grows while it runs.
ViewRenderer::Painter ViewRenderer::painterFor(UIView& view) {
    auto& painters = registry().painters;
    for (auto it = painters.rbegin(); it != painters.rend(); ++it) {
        if (it->first(view)) return it->second;
    }
    return nullptr;
}

void ViewRenderer::setMissingImageName(const Ref<UIView>& view, const std::string& name) {
    if (!view) return;
    // Image views keep the name themselves.
    if (auto imageView = as<UIImageView>(view)) {
        imageView->setMissingImageName(name);
        return;
    }
    auto& names = registry().missingNames;
    // Drop marks of views that are gone (their addresses may be reused).
    std::erase_if(names, [](const auto& entry) { return entry.second.first.expired(); });
    if (name.empty()) {
        names.erase(view.get());
    } else {
        // Replaces any earlier name for this view. The stored reference is weak, so a mark does
        // not keep its view alive.
        names[view.get()] = {view, name};
    }
}

std::string ViewRenderer::missingImageName(const UIView& view) {
    if (const auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
        return imageView->displayedImage() ? std::string() : imageView->missingImageName();
    }
    auto& names = registry().missingNames;
    auto found = names.find(&view);
    if (found == names.end()) return {};
    auto alive = found->second.first.lock();
    // An entry left by a destroyed view whose address now belongs to another locks to null, so the
    // newcomer does not inherit the old name.
    if (alive.get() != &view) return {};
    return found->second.second;
}

Ref<UIImage> ViewRenderer::renderToImage(const Ref<UIView>& view, CGFloat scale) {
    // Written as a negated comparison so that a NaN scale is refused as well. Fractions such as
    // 0.5 are accepted.
    if (!view || !(scale > 0) || scale > kMaxScale) return nullptr;
    const CGRect bounds = view->bounds();
    // Partial pixels round up, so 33.5 points at scale 3 give 101 pixels. The small tolerance
    // keeps floating-point noise from adding a row or column: 300.0000000001 stays 300.
    const double w = std::ceil(bounds.width() * scale - 1e-6), h = std::ceil(bounds.height() * scale - 1e-6);
    if (!(w >= 1 && h >= 1) || w > kMaxPixels || h > kMaxPixels) return nullptr;
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface rather than a null pointer, so it is
        // still released here. A surface made successfully starts out fully transparent.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    {
        RenderContext context(cr, scale);
        drawLayer(*view->layer(), context, true);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);

    // Premultiplied native ARGB to straight RGBA.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are located by cairo's stride, which may include padding, while the output is
        // packed tightly at four bytes a pixel.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            if (a == 255) {  // most pixels: nothing to undo
                out[0] = static_cast<std::uint8_t>(p >> 16);
                out[1] = static_cast<std::uint8_t>(p >> 8);
                out[2] = static_cast<std::uint8_t>(p);
                out[3] = 255;
                continue;
            }
            // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 gives (64
            // × 255 + 64) / 128 = 128. Zero alpha yields 0 instead of a division by zero, and the
            // cap keeps a channel larger than its alpha from wrapping around in a byte.
            auto un = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
            out[0] = static_cast<std::uint8_t>(un((p >> 16) & 0xFF));
            out[1] = static_cast<std::uint8_t>(un((p >> 8) & 0xFF));
            out[2] = static_cast<std::uint8_t>(un(p & 0xFF));
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return UIImage::imageWithPixels(width, height, std::move(rgba), scale);
}

namespace {

// A canvas's memory made and touched by prepareComposeCanvas, waiting for the
// first composition of its size (which takes it under the lock, so the
// preparing thread's writes are seen).
std::mutex gPreparedCanvasMutex;
std::unique_ptr<PixelMemory> gPreparedCanvasMemory;

// Shared by the preparing and the composing side so that their sizes agree. Cairo returns a
// negative stride for a width it can't handle; that becomes 0, which both callers treat as
// failure.
std::size_t composeCanvasBytes(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    return stride <= 0 ? 0 : static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
}

// The screen's canvas, kept from one composition to the next of the same size:
// a screenshot does not pay for a fresh canvas each time.
cairo_surface_t* composeCanvas(int width, int height) {
    static cairo_surface_t* canvas = nullptr;
    // The canvas only borrows this memory, so the surface has to be destroyed before the memory is
    // reset or replaced. No lock covers these two statics: compositions must not run concurrently.
    static std::unique_ptr<PixelMemory> memory;
    if (canvas && cairo_image_surface_get_width(canvas) == width && cairo_image_surface_get_height(canvas) == height) {
        return canvas;
    }
    if (canvas) cairo_surface_destroy(canvas);
    canvas = nullptr;
    memory.reset();
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const std::size_t bytes = composeCanvasBytes(width, height);
    if (bytes == 0) return nullptr;
    {
        std::lock_guard<std::mutex> lock(gPreparedCanvasMutex);
        // Only the byte count has to match, since the stride is worked out here. A block of
        // another size stays put for a later composition.
        if (gPreparedCanvasMemory && gPreparedCanvasMemory->size() == bytes) memory = std::move(gPreparedCanvasMemory);
    }
    if (!memory) memory = std::make_unique<PixelMemory>(bytes);
    if (!memory->data()) return nullptr;
    canvas = cairo_image_surface_create_for_data(memory->data(), CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(canvas) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(canvas);
        canvas = nullptr;
    }
    return canvas;
}

}  // namespace

void ViewRenderer::prepareComposeCanvas(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxPixels || height > kMaxPixels) return;
    const std::size_t bytes = composeCanvasBytes(width, height);
    if (bytes == 0) return;
    // Allocating and touching happen before the lock is taken, so a composition starting meanwhile
    // waits only for the pointer swap. A block prepared earlier and not yet taken is replaced.
    auto memory = std::make_unique<PixelMemory>(bytes);
    if (!memory->data()) return;
    // Every page touched here; the composition paints it black anyway.
    std::memset(memory->data(), 0, bytes);
    std::lock_guard<std::mutex> lock(gPreparedCanvasMutex);
    gPreparedCanvasMemory = std::move(memory);
}

Bytes ViewRenderer::composeToPNG(const std::vector<Placement>& views, int width, int height, CGFloat scale) {
    if (!(scale > 0) || scale > kMaxScale || width < 1 || height < 1 || width > kMaxPixels || height > kMaxPixels)
        return {};
    cairo_surface_t* surface = composeCanvas(width, height);
    if (!surface) return {};
    cairo_t* cr = cairo_create(surface);
    // The reused canvas still holds the previous picture, so all of it is covered first. Opaque
    // black also sets alpha to 255, and drawing with OVER on an opaque backdrop keeps it there.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (const Placement& placed : views) {
        if (!placed.view) continue;
        const double opacity = std::clamp(static_cast<double>(placed.opacity), 0.0, 1.0);
        cairo_save(cr);
        // Origins snap to whole pixels so that a view's edges don't blur across two: 10.25 points
        // at scale 3 is 30.75, placed at 31.
        cairo_translate(cr, std::round(placed.origin.x * scale), std::round(placed.origin.y * scale));
        cairo_scale(cr, scale, scale);
        // A translucent view is drawn whole into a group and faded once, so its overlapping parts
        // don't show through each other. The layer's own opacity applies as well: 0.5 on both
        // gives 0.25.
        if (opacity < 1) cairo_push_group(cr);
        {
            RenderContext context(cr, scale);
            drawLayer(*placed.view->layer(), context, true);
        }
        if (opacity < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, opacity);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The surface is not destroyed after encoding, because composeCanvas keeps it for the next
    // call.
    return OpaquePNGEncoder::encode(cairo_image_surface_get_data(surface), width, height,
                                    cairo_image_surface_get_stride(surface));
}

bool ViewRenderer::renderToPNG(const Ref<UIView>& view, const std::string& path, CGFloat scale) {
    Ref<UIImage> image = renderToImage(view, scale);
    if (!image) return false;
    Bytes png = UIImagePNGRepresentation(image);
    // The file is opened only once there are encoded bytes, so a failed render leaves an existing
    // file untouched.
    return !png.empty() && writeFile(path, png);
}

// Paints from back to front: contents, gradient, shape, then the owning view's content. The caller
// has already set the geometry and clips, and its restore undoes the line cap and join set here.
void ViewRenderer::drawLayerBody(CALayer& layer, RenderContext& context) {
    const CGRect bounds = layer.bounds();
    if (layer.contents()) context.drawImage(*layer.contents(), bounds);
    if (auto* gradient = dynamic_cast<CAGradientLayer*>(&layer)) drawGradient(*gradient, context.cairo());
    if (auto* shape = dynamic_cast<CAShapeLayer*>(&layer); shape && shape->path()) {
        context.fillPath(*shape->path(), shape->fillColor(), shape->fillsEvenOdd());
        cairo_set_line_cap(context.cairo(), shape->lineCap() == "round"    ? CAIRO_LINE_CAP_ROUND
                                            : shape->lineCap() == "square" ? CAIRO_LINE_CAP_SQUARE
                                                                           : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(context.cairo(), shape->lineJoin() == "round"   ? CAIRO_LINE_JOIN_ROUND
                                             : shape->lineJoin() == "bevel" ? CAIRO_LINE_JOIN_BEVEL
                                                                            : CAIRO_LINE_JOIN_MITER);
        const auto& dash = shape->lineDashPattern();
        // An empty pattern passes a count of 0, which cairo takes as a solid line.
        cairo_set_dash(context.cairo(), dash.data(), static_cast<int>(dash.size()), 0);
        context.strokePath(*shape->path(), shape->strokeColor(), shape->lineWidth(), shape->strokeStart(),
                           shape->strokeEnd());
        // The view's painter draws next on the same context, so the dashes are cleared to keep
        // them out of its strokes.
        cairo_set_dash(context.cairo(), nullptr, 0, 0);
    }
    if (UIView* view = layer.owningView()) drawView(*view, context, false);
}

// The placeholder covers what the painter drew, and the view's own drawRect comes last, on top of
// both.
void ViewRenderer::drawView(UIView& view, RenderContext& context, bool /*root*/) {
    if (Painter painter = painterFor(view)) painter(view, context);
    std::string missing = missingImageName(view);
    if (!missing.empty()) context.drawPlaceholder(view.bounds(), missing);
    view.drawRect(view.bounds());
}

// Draws one layer and, recursively, everything below it. The opacity cutoff applies to the root
// too, so a root below 0.01 leaves its background blank.
void ViewRenderer::drawLayer(CALayer& layer, RenderContext& context, bool root) {
    // The root is drawn even when hidden: windows start hidden.
    if ((layer.isHidden() && !root) || layer.opacity() < 0.01) return;
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    if (root) {
        // The root ignores its position, anchor and transform: the top left of its bounds goes to
        // the current origin, so a rotated view is drawn upright and fills the picture.
        cairo_translate(cr, -layer.bounds().origin.x, -layer.bounds().origin.y);
    } else {
        applyGeometry(cr, layer);
    }
    const bool group = layer.opacity() < 1;
    // Opened after the geometry is set, so that shadow, background, content, sublayers and border
    // are faded together as one picture.
    if (group) cairo_push_group(cr);

    const CGRect bounds = layer.bounds();
    const CGFloat radius = layer.cornerRadius();
    // Shadow: the shape (shadow path, else the background's rounded bounds)
    // offset and filled flat; no blur.
    if (layer.shadowOpacity() > 0 && layer.shadowColor() && (layer.shadowPath() || context.isVisible(layer.backgroundColor()))) {
        // Drawn before any clip of this layer is set, so masking to bounds does not cut off its
        // own shadow.
        cairo_save(cr);
        cairo_translate(cr, layer.shadowOffset().width, layer.shadowOffset().height);
        // The two alphas multiply: a colour of alpha 0.5 with shadow opacity 0.4 is filled at 0.2.
        Ref<UIColor> shadow = layer.shadowColor()->colorWithAlphaComponent(layer.shadowColor()->alpha() *
                                                                            layer.shadowOpacity());
        if (layer.shadowPath()) {
            context.fillPath(*layer.shadowPath(), shadow);
        } else {
            context.fillRect(bounds, shadow, radius);
        }
        cairo_restore(cr);
    }
    context.fillRect(bounds, layer.backgroundColor(), radius);

    // Confines the clips below to content and sublayers; the matching restore lifts them before
    // the border is stroked.
    cairo_save(cr);
    if (layer.masksToBounds()) context.clipToRect(bounds, radius);
    if (const Ref<CALayer>& mask = layer.mask()) {
        cairo_save(cr);
        // The mask's geometry is relative to this layer, like a sublayer's. Only its outline is
        // used: the shape's path, or else its rounded bounds.
        applyGeometry(cr, *mask);
        auto* shape = dynamic_cast<CAShapeLayer*>(mask.get());
        if (shape && shape->path()) {
            context.addBezierPath(*shape->path());
        } else {
            cairo_new_path(cr);
            RenderContext::addRoundedRect(cr, mask->bounds(), mask->cornerRadius());
        }
        cairo_restore(cr);  // the path stays in device space; the clip applies below
        // Intersects with the bounds clip, if one was set, and uses up the path.
        cairo_clip(cr);
    }
    drawLayerBody(layer, context);
    // Sorting a copy leaves the tree's order alone. Equal zPosition values keep their sublayer
    // order: values 0, 1, 0 draw the first, the third, then the second.
    std::vector<Ref<CALayer>> sublayers = layer.sublayers();
    std::stable_sort(sublayers.begin(), sublayers.end(),
                     [](const Ref<CALayer>& a, const Ref<CALayer>& b) { return a->zPosition() < b->zPosition(); });
    for (const auto& sub : sublayers) drawLayer(*sub, context, false);
    cairo_restore(cr);

    // The border lies above the content and sublayers.
    context.strokeRect(bounds, layer.borderColor() ? layer.borderColor() : UIColor::blackColor(),
                       layer.borderWidth(), radius);

    if (group) {
        // The group must be closed before the outer restore, mirroring the order in which the two
        // were opened.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, layer.opacity());
    }
    cairo_restore(cr);
}
