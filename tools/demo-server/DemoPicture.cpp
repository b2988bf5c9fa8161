/*
 * Paints a gradient picture in memory, lays an optional caption over its middle and returns the
 * result as PNG bytes. The seed gives the colours at both ends of the gradient; cairo then encodes
 * the finished surface and hands the bytes to a callback that gathers them in a string. No state
 * is kept between calls. A refused size and a failed encoding both come back as an empty string.
 */
#include "demo-server/DemoPicture.h"

#include <cairo.h>

#include <algorithm>
#include <pango/pangocairo.h>

namespace demo {
namespace {

// The closure is the string that png() hands to the writer; cairo may deliver one picture in
// several pieces, so the bytes are appended.
cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A colour from eight bits of the seed, kept away from black and white so
// that the caption stays readable.
void seedColour(std::uint32_t bits, double* r, double* g, double* b) {
    *r = 0.25 + 0.6 * ((bits >> 0) & 0x7) / 7.0;
    *g = 0.25 + 0.6 * ((bits >> 3) & 0x7) / 7.0;
    *b = 0.25 + 0.6 * ((bits >> 6) & 0x3) / 3.0;
}

}  // namespace

std::string DemoPicture::png(int width, int height, std::uint32_t seed, const std::string& caption) {
    if (width < 1 || height < 1 || width > 4096 || height > 4096) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);

    // The seed's low byte colours the top left end and its next byte the bottom right one; higher
    // bits change nothing.
    double r1, g1, b1, r2, g2, b2;
    seedColour(seed, &r1, &g1, &b1);
    seedColour(seed >> 8, &r2, &g2, &b2);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, r1, g1, b1);
    // Darkened to 0.6, so a channel at this end lies between 0.15 and 0.51.
    cairo_pattern_add_color_stop_rgb(gradient, 1, r2 * 0.6, g2 * 0.6, b2 * 0.6);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);

    if (!caption.empty()) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        // An eighth of the shorter side, but at least 10: 360 x 240 gives 30, while 130 x 70 would
        // give 8 and gets 10.
        const int fontPixels = std::max(10, std::min(width, height) / 8);
        PangoFontDescription* font = pango_font_description_from_string("Sans Bold");
        pango_font_description_set_absolute_size(font, fontPixels * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        const int layoutWidth = static_cast<int>(width * 0.85);
        pango_layout_set_width(layout, layoutWidth * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        pango_layout_set_text(layout, caption.c_str(), -1);
        int textHeight = 0;
        pango_layout_get_pixel_size(layout, nullptr, &textHeight);
        // Centred lines are placed within the layout's width, so the layout is centred, not the ink.
        cairo_move_to(cr, (width - layoutWidth) / 2.0, (height - textHeight) / 2.0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
    }

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string bytes;
    // A failed write may have delivered some pieces already, so they are dropped.
    if (cairo_surface_write_to_png_stream(surface, appendPngBytes, &bytes) != CAIRO_STATUS_SUCCESS) bytes.clear();
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace demo
