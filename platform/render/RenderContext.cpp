/*
 * Draws shapes, pictures and attributed text onto a cairo context, in points, for whichever
 * RenderContext is current on the calling thread. The shape methods check visibility, build a
 * path, set the source colour and then fill or stroke. Pictures pass through a process-wide cache
 * of premultiplied surfaces, filled by a draw or ahead of time by preparePicture, and reach the
 * canvas through paintSurface. Text is placed by a TextLayout computed beforehand; drawText walks
 * its lines and hands each run to drawTextRun, which shapes it with the one Pango layout the
 * context owns.
 */
#include "render/RenderContext.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "render/FontConfiguration.h"
#include "render/RenderWarmUp.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

namespace {

// One per thread, so threads can render at the same time without seeing each other's context.
thread_local RenderContext* gCurrent = nullptr;

}  // namespace

// Contexts nest: the one current before is remembered and put back by the destructor, so they must
// end in reverse order on the thread that made them. gCurrent is set last, because a constructor
// that throws gets no destructor call and would leave a dangling pointer behind. No reference to
// `cr` is taken, so it has to outlive this object.
RenderContext::RenderContext(cairo_t* cr, CGFloat scale) : cr_(cr), scale_(scale), previous_(gCurrent) {
    RenderWarmUp::finish();
    FontConfiguration::install();
    layout_ = createLayout(cr_);
    gCurrent = this;
}

// The caller owns the returned layout and releases it with g_object_unref.
PangoLayout* RenderContext::createLayout(cairo_t* cr) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // Unhinted outlines so that glyph positions scale exactly with the scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Pango copies the options, so they can be destroyed right after. Single paragraph mode keeps
    // a line break inside a run from starting a second line, since lines are already laid out by
    // the time text gets here.
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    return layout;
}

RenderContext::~RenderContext() {
    gCurrent = previous_;
    g_object_unref(layout_);
}

RenderContext* RenderContext::current() { return gCurrent; }

void RenderContext::save() { cairo_save(cr_); }
void RenderContext::restore() { cairo_restore(cr_); }

// Appends to the current path without clearing it, which strokeRect needs to put two outlines into
// one path. The radius is cut to half the shorter side: 15 on a rect of 100 by 20 becomes 10,
// giving round ends.
void RenderContext::addRoundedRect(cairo_t* cr, const CGRect& r, CGFloat radius) {
    CGRect rect = r.standardized();
    radius = std::min({radius, rect.size.width / 2, rect.size.height / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        return;
    }
    double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // Without a new sub-path cairo would draw a line from the previous current point to the first
    // arc. With y growing downward the angles run clockwise, from the top right corner round to
    // the top left, and cairo_arc joins the corners with straight edges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The new clip is intersected with the one in force, so it can only shrink; widening it again
// takes a restore() to a state saved before.
void RenderContext::clipToRect(const CGRect& rect, CGFloat cornerRadius) {
    cairo_new_path(cr_);
    addRoundedRect(cr_, rect, cornerRadius);
    cairo_clip(cr_);
}

// Also the null check for setSourceColor, which dereferences the colour. A pattern colour counts
// as visible whatever its alpha.
bool RenderContext::isVisible(const Ref<UIColor>& color) const {
    return color && (color->patternImage() || color->alpha() > 0);
}

// `extraAlpha` applies to plain colours only; a pattern image is painted as it is.
void RenderContext::setSourceColor(const Ref<UIColor>& color, CGFloat extraAlpha) {
    if (color->patternImage()) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surfaceOf(*color->patternImage()));
        cairo_matrix_t m;
        // A pattern matrix maps drawing coordinates to pattern pixels, the reverse of a drawing
        // scale. An image 40 pixels wide at scale 2 is therefore repeated every 20 points.
        cairo_matrix_init_scale(&m, color->patternImage()->scale(), color->patternImage()->scale());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr_, pattern);
        // Drops only this function's reference; the context keeps its own through
        // cairo_set_source.
        cairo_pattern_destroy(pattern);
        return;
    }
    cairo_set_source_rgba(cr_, color->red(), color->green(), color->blue(), color->alpha() * extraAlpha);
}

void RenderContext::fillRect(const CGRect& rect, const Ref<UIColor>& color, CGFloat cornerRadius) {
    if (!isVisible(color) || rect.isEmpty()) return;
    cairo_new_path(cr_);
    addRoundedRect(cr_, rect, cornerRadius);
    setSourceColor(color);
    cairo_fill(cr_);
}

void RenderContext::strokeRect(const CGRect& rect, const Ref<UIColor>& color, CGFloat lineWidth,
                               CGFloat cornerRadius) {
    if (!isVisible(color) || lineWidth <= 0 || rect.isEmpty()) return;
    // Outer rounded rect minus the inner one: the border stays inside the bounds.
    CGRect outer = rect.standardized();
    cairo_new_path(cr_);
    addRoundedRect(cr_, outer, cornerRadius);
    CGRect inner = outer.inset(lineWidth, lineWidth);
    // The inner radius shrinks by the line width so that the border is equally thick round the
    // corners: radius 8 and width 2 give 6 inside. If the lines use up the whole rect there is no
    // inner outline and the shape is filled solid.
    if (!inner.isEmpty()) addRoundedRect(cr_, inner, std::max<CGFloat>(0, cornerRadius - lineWidth));
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    setSourceColor(color);
    cairo_fill(cr_);
    // The winding rule is put back because fillRect and fillEllipse fill without setting a rule
    // themselves.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void RenderContext::fillEllipse(const CGRect& rect, const Ref<UIColor>& color) {
    // An empty rect must stop here: a scale of zero below would put the cairo context into an
    // error state that ends all further drawing on it.
    if (!isVisible(color) || rect.isEmpty()) return;
    CGRect r = rect.standardized();
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_translate(cr_, r.midX(), r.midY());
    cairo_scale(cr_, r.size.width / 2, r.size.height / 2);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    // Cairo keeps path points already transformed, and the path is not part of the saved state, so
    // the unit circle stays an ellipse. The scale has to be gone before the source is set, or a
    // pattern colour would be stretched with it.
    cairo_restore(cr_);
    setSourceColor(color);
    cairo_fill(cr_);
}

// Replaces the current path. A curve element holds its two control points first and the end point
// last.
void RenderContext::addBezierPath(const UIBezierPath& path) {
    cairo_new_path(cr_);
    for (const auto& e : path.elements()) {
        switch (e.type) {
            case UIBezierPath::ElementType::MoveTo: cairo_move_to(cr_, e.points[0].x, e.points[0].y); break;
            case UIBezierPath::ElementType::LineTo: cairo_line_to(cr_, e.points[0].x, e.points[0].y); break;
            case UIBezierPath::ElementType::CurveTo:
                cairo_curve_to(cr_, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case UIBezierPath::ElementType::Close: cairo_close_path(cr_); break;
        }
    }
}

void RenderContext::fillPath(const UIBezierPath& path, const Ref<UIColor>& color) {
    fillPath(path, color, path.usesEvenOddFillRule());
}

// `evenOdd` overrides the rule stored in the path; the overload without it passes the path's own.
void RenderContext::fillPath(const UIBezierPath& path, const Ref<UIColor>& color, bool evenOdd) {
    if (!isVisible(color) || path.isEmpty()) return;
    addBezierPath(path);
    cairo_set_fill_rule(cr_, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSourceColor(color);
    cairo_fill(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

// `start` and `end` are fractions of the path's whole length, counted over all its sub-paths; an
// empty or reversed interval draws nothing.
void RenderContext::strokePath(const UIBezierPath& path, const Ref<UIColor>& color, CGFloat lineWidth,
                               CGFloat start, CGFloat end) {
    if (!isVisible(color) || path.isEmpty() || lineWidth <= 0 || end <= start) return;
    addBezierPath(path);
    cairo_set_line_width(cr_, lineWidth);
    setSourceColor(color);
    if (start <= 0 && end >= 1) {
        cairo_stroke(cr_);
        return;
    }
    // A partial stroke: walk the flattened path and keep the part between
    // start and end of its total length.
    cairo_path_t* flat = cairo_copy_path_flat(cr_);
    struct Segment {
        double x0, y0, x1, y1, length;
        bool move;
    };
    // The segments are collected before anything is drawn, because the total length must be known
    // to turn the fractions into distances.
    std::vector<Segment> segments;
    double total = 0, cx = 0, cy = 0, sx = 0, sy = 0;
    // Cairo stores an element as a header followed by its points, and header.length counts both,
    // so it is the step to the next header and d[1] is the first point.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        if (d->header.type == CAIRO_PATH_MOVE_TO) {
            cx = sx = d[1].point.x;
            cy = sy = d[1].point.y;
            segments.push_back({cx, cy, cx, cy, 0, true});
        } else {
            // A close element carries no point; it leads back to where the sub-path began, kept in
            // sx and sy.
            double nx = d->header.type == CAIRO_PATH_CLOSE_PATH ? sx : d[1].point.x;
            double ny = d->header.type == CAIRO_PATH_CLOSE_PATH ? sy : d[1].point.y;
            double len = std::hypot(nx - cx, ny - cy);
            segments.push_back({cx, cy, nx, ny, len, false});
            total += len;
            cx = nx;
            cy = ny;
        }
    }
    cairo_path_destroy(flat);
    cairo_new_path(cr_);
    // `at` is the length walked so far. With two lines of 100 each, 0.25 to 0.75 becomes 50 to
    // 150: the first line is drawn from t0 = 0.5 to 1, the second from 0 to t1 = 0.5.
    double from = start * total, to = end * total, at = 0;
    bool drawing = false;
    for (const auto& s : segments) {
        if (s.move) {
            // The next kept piece must start with its own move, or a line would bridge the gap
            // between two sub-paths.
            drawing = false;
            continue;
        }
        double a = std::max(from, at), b = std::min(to, at + s.length);
        if (b > a && s.length > 0) {
            double t0 = (a - at) / s.length, t1 = (b - at) / s.length;
            double px = s.x0 + (s.x1 - s.x0) * t0, py = s.y0 + (s.y1 - s.y0) * t0;
            // Pieces that follow on from each other share one sub-path, so cairo joins them at the
            // corners instead of ending each with a cap.
            if (!drawing) cairo_move_to(cr_, px, py);
            cairo_line_to(cr_, s.x0 + (s.x1 - s.x0) * t1, s.y0 + (s.y1 - s.y0) * t1);
            drawing = true;
        } else {
            drawing = false;
        }
        at += s.length;
    }
    cairo_stroke(cr_);
}

void RenderContext::drawLine(CGPoint from, CGPoint to, const Ref<UIColor>& color, CGFloat lineWidth) {
    if (!isVisible(color) || lineWidth <= 0) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    cairo_set_line_width(cr_, lineWidth);
    setSourceColor(color);
    cairo_stroke(cr_);
}

// --- Images ------------------------------------------------------------------

namespace {

// Pictures converted to cairo's format once and kept with their image, across
// renderings: an entry holds its image weakly and goes when the image has gone
// (swept as the cache grows) or its address is reused by another image.
//
// A conversion runs outside the lock, marked by an entry without a surface, so
// that a worker converting ahead (preparePicture) does not hold up a draw of
// other pictures, and a draw of the same picture waits instead of converting
// it again. An entry being converted always belongs to a live image: the
// converting thread holds it, so its address cannot be reused meanwhile, and
// the sweep leaves such entries alone. The surface is published under the
// lock, which orders the converter's writes before any reader's use.
struct ConvertedPicture {
    // Weak, so that the cache does not keep pictures alive. It also tells whether the address used
    // as key still belongs to the image that was converted.
    Weak<const UIImage> image;
    cairo_surface_t* surface = nullptr;  // null while a thread converts it
};

// `mutex` guards all the other fields. `conversions` counts conversions begun, including those
// that then throw, and `waits` counts the times a caller had to wait for another thread's
// conversion.
struct ConvertedPictureCache {
    std::mutex mutex;
    std::condition_variable converted;
    std::unordered_map<const UIImage*, ConvertedPicture> entries;
    std::size_t sweepAt = 256;
    std::size_t conversions = 0;
    std::size_t waits = 0;
    std::function<void()> beforeConversion;

    // The caller holds `mutex`. The next sweep is due at twice what remains, but not below 256:
    // 300 entries left give 600, 100 left give 256. This spreads the cost of walking the map over
    // many insertions.
    void sweep() {
        for (auto it = entries.begin(); it != entries.end();) {
            if (!it->second.surface || it->second.image.lock()) {
                ++it;
            } else {
                cairo_surface_destroy(it->second.surface);
                it = entries.erase(it);
            }
        }
        sweepAt = std::max<std::size_t>(256, entries.size() * 2);
    }
};

ConvertedPictureCache& convertedPictures() {
    // Never destroyed: the surfaces die with the process.
    static auto* cache = new ConvertedPictureCache;
    return *cache;
}

// Runs without the cache's lock. The caller gets its own reference to the surface, which
// convertedSurface hands on to the cache.
cairo_surface_t* convertPicture(const UIImage& image) {
    const int width = image.pixelWidth(), height = image.pixelHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data) return surface;  // cairo's error surface: draws nothing
    // The straight pixels land in the surface's own memory (a named picture is
    // decoded right there) in cairo's byte order, so opaque pixels are already
    // what cairo wants; the rest are premultiplied in place. No second buffer.
    static_assert(std::endian::native == std::endian::little, "cairo's ARGB32 is blue first in memory");
    image.copyPixelsBlueFirstInto(data, static_cast<std::size_t>(stride));
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which cairo chooses and which may exceed width * 4. The
        // widening cast keeps the offset of a late row in a large picture from overflowing int.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t a = pixel >> 24;
            if (a == 255) continue;
            if (a == 0) {
                // Premultiplied colour may not exceed its alpha, so the colour left in a fully
                // transparent pixel has to go.
                row[x] = 0;
                continue;
            }
            // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25727 / 255 = 100, and
            // full colour, 255, gives exactly the alpha.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((pixel >> 16) & 0xFF) << 16) | (pre((pixel >> 8) & 0xFF) << 8) | pre(pixel & 0xFF);
        }
    }
    // The pixels were written behind cairo's back; this makes it drop anything it derived from the
    // old ones.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

namespace {

// The picture's surface, converted on this thread unless another thread is
// converting it: then waits for that one, or with `wait` false returns null.
cairo_surface_t* convertedSurface(const UIImage& image, bool wait) {
    // The surface returned belongs to the cache, and callers must not destroy it. It stays valid
    // while the caller keeps the image alive, since sweep() only frees surfaces whose image has
    // gone.
    auto& cache = convertedPictures();
    std::unique_lock<std::mutex> lock(cache.mutex);
    for (;;) {
        auto found = cache.entries.find(&image);
        if (found == cache.entries.end()) break;
        if (!found->second.surface) {
            if (!wait) return nullptr;
            ++cache.waits;
            // The entry is looked up anew on each wake-up because other threads may have inserted
            // or erased in the meantime, which can invalidate `found`. An entry that has vanished
            // means the other conversion threw; the loop then ends and this thread converts the
            // picture itself.
            cache.converted.wait(lock, [&] {
                auto again = cache.entries.find(&image);
                return again == cache.entries.end() || again->second.surface;
            });
            continue;
        }
        // A different or dead image behind the same address means the entry is left over from an
        // earlier picture, so its surface is freed and the key claimed afresh.
        if (found->second.image.lock().get() == &image) return found->second.surface;
        cairo_surface_destroy(found->second.surface);
        cache.entries.erase(found);
        break;
    }
    if (cache.entries.size() >= cache.sweepAt) cache.sweep();
    // The null surface marks the picture as taken. Lookup and mark happen under one hold of the
    // lock, so two threads cannot both claim it.
    cache.entries[&image] = {image.selfRef<UIImage>(), nullptr};
    ++cache.conversions;
    // Copied while locked, because setBeforeConversionForTesting may replace the hook while it
    // runs here unlocked.
    const std::function<void()> beforeConversion = cache.beforeConversion;
    lock.unlock();
    cairo_surface_t* surface = nullptr;
    try {
        if (beforeConversion) beforeConversion();
        surface = convertPicture(image);
    } catch (...) {
        // Out of memory while decoding: no entry is left marked, so no draw waits forever.
        lock.lock();
        // Erased by key, as an iterator might not have survived insertions made while the lock was
        // released. The lock is held again when the exception leaves and is released by unwinding.
        cache.entries.erase(&image);
        cache.converted.notify_all();
        throw;
    }
    lock.lock();
    // The marked entry is still there, since sweep() skips entries without a surface. An error
    // surface is stored as well, so a picture cairo had no memory for is not tried again.
    cache.entries[&image].surface = surface;
    // All waiters share one condition variable whatever their picture, so all are woken and each
    // checks its own entry.
    cache.converted.notify_all();
    return surface;
}

}  // namespace

cairo_surface_t* RenderContext::surfaceOf(const UIImage& image) { return convertedSurface(image, true); }

// Returns at once when another thread is already converting the picture, which leaves a worker
// free for the next one.
void RenderContext::preparePicture(const UIImage& image) { convertedSurface(image, false); }

std::size_t RenderContext::pictureConversions() {
    auto& cache = convertedPictures();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.conversions;
}

void RenderContext::setBeforeConversionForTesting(std::function<void()> hook) {
    auto& cache = convertedPictures();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.beforeConversion = std::move(hook);
}

std::size_t RenderContext::pictureWaits() {
    auto& cache = convertedPictures();
    std::lock_guard<std::mutex> lock(cache.mutex);
    return cache.waits;
}

// `source` is in the surface's pixels and `dest` in points. Source {10, 0, 20, 20} into {100, 50,
// 40, 40} scales by 2 and puts pixel (10, 0) at (100, 50).
void RenderContext::paintSurface(cairo_surface_t* surface, CGRect source, const CGRect& dest,
                                 const Ref<UIColor>& tint) {
    if (source.isEmpty() || dest.isEmpty()) return;
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, dest.origin.x, dest.origin.y, dest.size.width, dest.size.height);
    // The whole surface is painted, so the clip is what limits the result to the part asked for.
    cairo_clip(cr_);
    cairo_translate(cr_, dest.origin.x, dest.origin.y);
    cairo_scale(cr_, dest.size.width / source.size.width, dest.size.height / source.size.height);
    cairo_translate(cr_, -source.origin.x, -source.origin.y);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // Padding repeats the border pixels where the filter reads past the edge; otherwise scaled
    // pictures would fade out along their sides.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    if (tint) {
        setSourceColor(tint);
        // Only the picture's alpha is used here; the colour comes from the tint.
        cairo_mask(cr_, pattern);
    } else {
        cairo_set_source(cr_, pattern);
        cairo_paint(cr_);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr_);
}

// The result may reach outside `rect` and is not cropped. A 200 by 100 picture in a 100 by 100
// rect becomes 100 by 50, 25 down, with ScaleAspectFit, and 200 by 100, starting 50 to the left,
// with ScaleAspectFill.
CGRect RenderContext::imageRect(CGSize size, const CGRect& rect, UIViewContentMode mode) {
    CGFloat w = size.width, h = size.height;
    if (w <= 0 || h <= 0) return {};
    const CGRect r = rect.standardized();
    switch (mode) {
        case UIViewContentMode::ScaleToFill:
        case UIViewContentMode::Redraw: return r;
        case UIViewContentMode::ScaleAspectFit:
        case UIViewContentMode::ScaleAspectFill: {
            CGFloat sx = r.size.width / w, sy = r.size.height / h;
            CGFloat s = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            w *= s;
            h *= s;
            return {r.midX() - w / 2, r.midY() - h / 2, w, h};
        }
        default: break;
    }
    // The remaining modes keep the picture's size. It starts centred on both axes, and a mode then
    // moves just the axis or axes it names.
    CGFloat x = r.midX() - w / 2, y = r.midY() - h / 2;
    switch (mode) {
        case UIViewContentMode::Top: y = r.minY(); break;
        case UIViewContentMode::Bottom: y = r.maxY() - h; break;
        case UIViewContentMode::Left: x = r.minX(); break;
        case UIViewContentMode::Right: x = r.maxX() - w; break;
        case UIViewContentMode::TopLeft: x = r.minX(), y = r.minY(); break;
        case UIViewContentMode::TopRight: x = r.maxX() - w, y = r.minY(); break;
        case UIViewContentMode::BottomLeft: x = r.minX(), y = r.maxY() - h; break;
        case UIViewContentMode::BottomRight: x = r.maxX() - w, y = r.maxY() - h; break;
        default: break;
    }
    return {x, y, w, h};
}

void RenderContext::drawImage(const UIImage& image, const CGRect& rect, UIViewContentMode mode,
                              const Ref<UIColor>& tint) {
    if (image.pixelWidth() <= 0 || image.pixelHeight() <= 0 || rect.isEmpty()) return;
    Ref<UIColor> maskColor = tint;
    // A tint is dropped only for AlwaysOriginal. A template image without a tint is drawn in its
    // own colours.
    if (image.renderingMode() != UIImageRenderingMode::AlwaysTemplate && maskColor &&
        image.renderingMode() == UIImageRenderingMode::AlwaysOriginal) {
        maskColor = nullptr;
    }
    cairo_surface_t* surface = surfaceOf(image);
    CGSize pixels{static_cast<CGFloat>(image.pixelWidth()), static_cast<CGFloat>(image.pixelHeight())};
    // Layout works in points: 60 pixels at scale 3 are 20 points.
    CGSize points{pixels.width / image.scale(), pixels.height / image.scale()};
    CGRect dest = imageRect(points, rect, mode);
    UIEdgeInsets caps = image.capInsets();
    bool sliced = caps != UIEdgeInsetsZero && mode == UIViewContentMode::ScaleToFill;
    if (!sliced) {
        paintSurface(surface, {0, 0, pixels.width, pixels.height}, dest, maskColor);
        return;
    }
    // Nine slices: corners keep their size, edges and middle stretch.
    const CGFloat s = image.scale();
    // Caps are in points, so the source cuts are multiplied by the scale and the target cuts are
    // not. An image 60 pixels wide at scale 2 with caps of 10, drawn 200 wide, is cut at 0, 20,
    // 40, 60 and placed at 0, 10, 190, 200.
    const CGFloat sxs[4] = {0, caps.left * s, pixels.width - caps.right * s, pixels.width};
    const CGFloat sys[4] = {0, caps.top * s, pixels.height - caps.bottom * s, pixels.height};
    const CGFloat dxs[4] = {dest.minX(), dest.minX() + caps.left, dest.maxX() - caps.right, dest.maxX()};
    const CGFloat dys[4] = {dest.minY(), dest.minY() + caps.top, dest.maxY() - caps.bottom, dest.maxY()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            CGRect src{sxs[i], sys[j], sxs[i + 1] - sxs[i], sys[j + 1] - sys[j]};
            CGRect dst{dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]};
            // A missing cap gives a slice of no width or height, and a target smaller than its
            // caps gives a negative middle; both are skipped.
            if (src.size.width > 0 && src.size.height > 0 && dst.size.width > 0 && dst.size.height > 0) {
                paintSurface(surface, src, dst, maskColor);
            }
        }
    }
}

void RenderContext::drawPlaceholder(const CGRect& rect, const std::string& name) {
    if (rect.isEmpty()) return;
    fillRect(rect, UIColor::colorWithWhite(0.8, 1));
    strokeRect(rect, UIColor::colorWithWhite(0.6, 1), 1);
    cairo_save(cr_);
    clipToRect(rect);
    // A third of the height, kept between 6 and 12: a rect 30 high gets size 10. The clip cuts off
    // a name that does not fit, and the save and restore around it end that clip.
    CGFloat size = std::clamp<CGFloat>(std::floor(rect.height() / 3), 6, 12);
    drawString(name, UIFont::systemFontOfSize(size), UIColor::colorWithWhite(0.3, 1), rect.inset(2, 2),
               NSTextAlignment::Center, 0);
    cairo_restore(cr_);
}

// --- Text --------------------------------------------------------------------

void RenderContext::drawTextRun(const std::string& utf8, const Ref<UIFont>& font, const Ref<UIColor>& color,
                                CGFloat x, CGFloat baselineY, CGFloat modelWidth) {
    // The layout is shared by all runs, so font and text are set anew each time. `modelWidth` is
    // the width the text model allotted to the run.
    if (utf8.empty() || !isVisible(color)) return;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, kFontFamily);
    // An absolute size is in drawing units and so independent of the font map's resolution; Pango
    // counts in 1 / PANGO_SCALE of a unit.
    pango_font_description_set_absolute_size(desc, font->pointSize() * PANGO_SCALE);
    pango_font_description_set_weight(desc, font->isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout_, utf8.c_str(), static_cast<int>(utf8.size()));
    // Brings the layout in line with the context's present transformation, which may have changed
    // since the last run, before it is measured.
    pango_cairo_update_layout(cr_, layout_);
    int width = 0, height = 0;
    pango_layout_get_size(layout_, &width, &height);
    double shaped = static_cast<double>(width) / PANGO_SCALE;
    double baseline = static_cast<double>(pango_layout_get_baseline(layout_)) / PANGO_SCALE;
    cairo_save(cr_);
    cairo_translate(cr_, x, baselineY);
    // The model decides where text goes: glyphs wider than the model's
    // advance are narrowed so they never leave the measured box.
    if (shaped > modelWidth && modelWidth > 0) cairo_scale(cr_, modelWidth / shaped, 1);
    // Pango draws from the layout's top left corner, so that corner is raised by the baseline's
    // depth to put the glyphs on baselineY. A run shaped 100 wide with 90 allotted is drawn at
    // 0.9; a narrower one is not stretched.
    cairo_move_to(cr_, 0, -baseline);
    setSourceColor(color);
    pango_cairo_show_layout(cr_, layout_);
    cairo_restore(cr_);
}

// `x` moves along a line by the model's widths, not by what Pango drew, so runs stay where the
// layout measured them. `overrideColor` replaces the text colour, but not backgrounds, pictures or
// an underline colour of its own.
void RenderContext::drawText(const NSAttributedString& text, const TextLayout& layout, CGPoint origin,
                             const Ref<UIColor>& overrideColor) {
    const Ref<UIFont> defaultFont = UIFont::systemFontOfSize(12);
    for (const auto& line : layout.lines) {
        CGFloat x = origin.x + line.x;
        const CGFloat top = origin.y + line.y;
        const CGFloat baselineY = top + line.baseline;
        Ref<UIFont> lastFont = defaultFont;
        Ref<UIColor> lastColor = UIColor::blackColor();
        auto drawEllipsis = [&](const Ref<UIFont>& font, const Ref<UIColor>& color) {
            CGFloat w = TextMetrics::ellipsisWidth(font->pointSize(), font->isBold());
            drawTextRun("\u2026", font, overrideColor ? overrideColor : color, x, baselineY, w);
            x += w;
        };
        for (std::size_t p = 0; p < line.visible.size(); ++p) {
            NSRange piece = line.visible[p];
            // ellipsisBefore is the index of the piece the ellipsis precedes: with two pieces, 0
            // puts it at the head, 1 between them and 2 at the end, which the check after the loop
            // handles. It takes the style of the run that follows it, or at the end that of the
            // last run drawn.
            bool ellipsisHere = line.ellipsisBefore == static_cast<int>(p);
            bool first = true;
            text.enumerateAttributes(piece, [&](const NSTextAttributes& attrs, NSRange range, bool&) {
                Ref<UIFont> font = attrs.font ? attrs.font : defaultFont;
                Ref<UIColor> color = attrs.foregroundColor ? attrs.foregroundColor : UIColor::blackColor();
                if (ellipsisHere && first) drawEllipsis(font, color);
                first = false;
                lastFont = font;
                lastColor = color;
                Ref<NSAttributedString> sub = text.attributedSubstringFromRange(range);
                CGFloat width = TextMetrics::runWidth(*sub);
                // A positive offset raises the run, since y grows downward.
                CGFloat runBaseline = baselineY - attrs.baselineOffset.value_or(0);
                // Painted before the run's text so that it lies behind it, over the full height of
                // the line.
                if (attrs.backgroundColor) fillRect({x, top, width, line.height}, attrs.backgroundColor);
                if (attrs.attachment) {
                    CGRect b = attrs.attachment->layoutBounds();
                    // Attachment bounds are measured upward from the baseline: an origin y of -3
                    // with height 12 reaches from 9 above the baseline to 3 below it.
                    CGRect dest{x, runBaseline - b.origin.y - b.size.height, b.size.width, b.size.height};
                    if (attrs.attachment->image()) drawImage(*attrs.attachment->image(), dest);
                } else {
                    // Trailing line breaks are removed because Pango would show a glyph for them
                    // in single paragraph mode.
                    std::string utf8 = sub->string();
                    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) utf8.pop_back();
                    drawTextRun(utf8, font, overrideColor ? overrideColor : color, x, runBaseline, width);
                }
                Ref<UIColor> lineColor = overrideColor ? overrideColor : color;
                if (attrs.underlineStyle.value_or(0) != NSUnderlineStyleNone) {
                    Ref<UIColor> c = attrs.underlineColor ? attrs.underlineColor : lineColor;
                    CGFloat y = runBaseline + std::max<CGFloat>(1, font->pointSize() / 12);
                    drawLine({x, y}, {x + width, y}, c, std::max<CGFloat>(1, font->pointSize() / 16));
                }
                if (attrs.strikethroughStyle.value_or(0) != NSUnderlineStyleNone) {
                    CGFloat y = runBaseline - font->pointSize() * 0.3;
                    drawLine({x, y}, {x + width, y}, lineColor, std::max<CGFloat>(1, font->pointSize() / 16));
                }
                x += width;
            });
        }
        if (line.ellipsisBefore >= 0 && line.ellipsisBefore >= static_cast<int>(line.visible.size())) {
            drawEllipsis(lastFont, lastColor);
        }
    }
}

void RenderContext::drawString(const std::string& text, const Ref<UIFont>& font, const Ref<UIColor>& color,
                               const CGRect& rect, NSTextAlignment alignment, int maxLines) {
    if (!font) return;
    NSTextAttributes attrs;
    attrs.font = font;
    attrs.foregroundColor = color;
    drawString(text, attrs, rect, alignment, maxLines);
}

// Text is centred vertically when it fits: 16 high in a rect of 40 starts 12 down. Taller text
// starts at the top and runs out below, as nothing is clipped here. The alignment goes into the
// layout's line positions, so drawing starts at the left edge in every case.
void RenderContext::drawString(const std::string& text, const NSTextAttributes& attributes, const CGRect& rect,
                               NSTextAlignment alignment, int maxLines) {
    if (text.empty() || !attributes.font) return;
    auto string = NSAttributedString::withString(text, attributes);
    TextLayout layout =
        TextMetrics::layout(*string, rect.width(), maxLines, NSLineBreakMode::ByTruncatingTail, alignment);
    CGFloat y = rect.minY() + std::max<CGFloat>(0, (rect.height() - layout.size.height) / 2);
    drawText(*string, layout, {rect.minX(), y});
}
