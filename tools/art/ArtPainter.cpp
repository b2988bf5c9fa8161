/*
 * Draws one art row (icon, backdrop or badge) with cairo and pango and saves it as PNG, JPEG or
 * animated GIF. Painting creates the surface, scales the context so that drawing code works in row
 * units, and dispatches on the row's kind. The file methods paint first and convert or write the
 * pixels afterwards; the animation repeats this per frame and passes straight-alpha copies to the
 * GIF writer. Text and glyphs share one layout builder, and the only state the painter methods
 * share is the two font names, which they just read.
 */
#include "art/ArtPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

// After <cstdio>: the library header uses FILE and size_t.
#include <jpeglib.h>

#include "art/ArtGifWriter.h"

namespace art {
namespace {

// The surface on white (JPEG has no transparency), at quality 90.
bool writeJpeg(cairo_surface_t* surface, const std::string& path) {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // Rows are stepped by stride, in bytes, because cairo may pad them beyond width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (!pixels || width <= 0 || height <= 0) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, since creation itself
    // can report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality comes after, or
    // the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < width; ++x) {
            // Premultiplied ARGB over white.
            const std::uint32_t argb = source[x];
            const unsigned alpha = argb >> 24;
            for (int c = 0; c < 3; ++c) {
                const unsigned value = (argb >> (16 - 8 * c)) & 0xff;
                // The colour is already multiplied by alpha, so white only adds what alpha leaves:
                // half-transparent red, alpha 128 and red 128, gives red 128 + 127 = 255 and green
                // 0 + 127 = 127. The cap keeps rounding from wrapping the byte.
                row[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)] =
                    static_cast<JSAMPLE>(std::min(255u, value + (255 - alpha)));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may reach the disk only on close, so the result of fclose decides success.
    return std::fclose(file) == 0;
}

// Glyphs are laid out at this size and scaled to fit their box.
constexpr double kGlyphLayoutSize = 200;

// ArtColor is packed as 0xRRGGBBAA, unlike cairo's ARGB pixels: 0x00000048 is black at 72 / 255,
// about 28 % opacity.
void setSource(cairo_t* cr, ArtColor c) {
    cairo_set_source_rgba(cr, ((c >> 24) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0);
}

void addStop(cairo_pattern_t* pattern, double at, ArtColor c) {
    cairo_pattern_add_color_stop_rgba(pattern, at, ((c >> 24) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0,
                                      ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

// Encodes one code point as one to four bytes, six bits per continuation byte. U+E000 takes the
// three-byte branch and gives EE 80 80.
std::string utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

struct LayoutDeleter {
    // Pango layouts are reference-counted GObjects, so they are released by unref, not delete.
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A layout of `text` in `family` at `size` points, unhinted so that it scales
// cleanly to any picture scale.
LayoutPtr makeLayout(cairo_t* cr, const std::string& family, double size, bool bold, const std::string& text,
                     double letterSpacing = 0) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    cairo_font_options_destroy(options);
    // A layout caches what it took from its context, so it has to be told that the font options
    // changed.
    pango_layout_context_changed(layout.get());

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    // An absolute size is in the context's own units, so font resolution does not affect it and it
    // grows with the row's dimensions.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    if (letterSpacing > 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        // The list takes ownership of the attribute, which by default covers the whole text. The
        // layout holds its own reference to the list, so ours is dropped below.
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout.get(), attrs);
        pango_attr_list_unref(attrs);
    }
    // Pango expects the length in bytes, not characters.
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// The family of the font pango chose for the first run ("" when none).
std::string chosenFamily(PangoLayout* layout) {
    // The line belongs to the layout and must not be freed here. An empty text has a line without
    // runs.
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (!line || !line->runs) return "";
    auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    if (!run || !run->item || !run->item->analysis.font) return "";
    PangoFontDescription* desc = pango_font_describe(run->item->analysis.font);
    // The name is copied because the description that owns it is freed next.
    std::string family = pango_font_description_get_family(desc) ? pango_font_description_get_family(desc) : "";
    pango_font_description_free(desc);
    return family;
}

// A glyph of the icon font laid out at the layout size; null and `error`
// set when the font is not installed or lacks the glyph.
LayoutPtr glyphLayout(cairo_t* cr, const std::string& family, char32_t glyph, std::string* error) {
    LayoutPtr layout = makeLayout(cr, family, kGlyphLayoutSize, false, utf8Of(glyph));
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(glyph));
    // Pango silently substitutes another font when the requested one is missing, so a known glyph
    // is not enough: the family used must also match, ignoring case.
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0 ||
        strcasecmp(chosenFamily(layout.get()).c_str(), family.c_str()) != 0) {
        if (error) *error = "the font \"" + family + "\" is not installed or has no glyph " + code;
        return nullptr;
    }
    return layout;
}

// Draws the layout's ink centred on (cx, cy), scaled as large as fits in
// fitWidth × fitHeight.
void drawGlyphCentred(cairo_t* cr, PangoLayout* layout, double cx, double cy, double fitWidth, double fitHeight) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double inkX = ink.x / double(PANGO_SCALE), inkY = ink.y / double(PANGO_SCALE);
    // The minimum of 1 avoids a division by zero for glyphs without ink, such as a space.
    const double inkW = std::max(1.0, ink.width / double(PANGO_SCALE));
    const double inkH = std::max(1.0, ink.height / double(PANGO_SCALE));
    const double factor = std::min(fitWidth / inkW, fitHeight / inkH);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, factor, factor);
    // With the origin at the target centre, this offset puts the middle of the ink on it. Ink at
    // (10, 30) sized 100 × 150 starts from (-60, -105) and so spans -50 to 50 across; in a 50 × 50
    // box the factor is min(0.5, 0.33), making it 33 × 50.
    cairo_move_to(cr, -inkX - inkW / 2, -inkY - inkH / 2);
    pango_cairo_show_layout(cr, layout);
    // Restoring drops the shift and scale, so later drawing is back in row units.
    cairo_restore(cr);
}

// Text centred horizontally on cx with the middle of its logical box at cy.
// The share of a backdrop's width left clear of its title on either side.
constexpr double kBackdropTitleMargin = 0.06;

// Uses the logical box rather than the ink, so the vertical position does not depend on which
// letters have ascenders or descenders. Unlike the glyph version it does not scale, so the caller
// must choose a size that fits.
void drawTextCentred(cairo_t* cr, PangoLayout* layout, double cx, double cy) {
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    cairo_move_to(cr, cx - width / double(PANGO_SCALE) / 2, cy - height / double(PANGO_SCALE) / 2);
    pango_cairo_show_layout(cr, layout);
}

}  // namespace

ArtPainter::ArtPainter(std::string iconFont, std::string textFont)
    : iconFont_(std::move(iconFont)), textFont_(std::move(textFont)) {}

cairo_surface_t* ArtPainter::paint(const ArtRow& row, int scale, std::string* error, int frame) const {
    // Row dimensions are in unscaled units; 20 at scale 3 gives 60 pixels.
    const int width = static_cast<int>(std::lround(row.width * scale));
    const int height = static_cast<int>(std::lround(row.height * scale));
    if (scale < 1 || width < 1 || height < 1) {
        if (error) *error = row.name + ": nothing to draw at scale " + std::to_string(scale);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of a non-null surface, which still has to be
    // destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        if (error) *error = row.name + ": cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                            " surface";
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // From here one unit is one row unit, so the painters need not know the scale.
    cairo_scale(cr, scale, scale);
    bool ok = false;
    switch (row.kind) {
    case ArtKind::Icon: ok = paintIcon(cr, row, error); break;
    case ArtKind::Backdrop: ok = paintBackdrop(cr, row, error); break;
    // Only badges use the frame number; the other kinds look the same in each frame.
    case ArtKind::Badge: ok = paintBadge(cr, row, frame, error); break;
    }
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(surface);
        // The painters' messages do not name the row, so it is put in front here.
        if (error) *error = row.name + ": " + *error;
        return nullptr;
    }
    // Pending drawing must be flushed before callers read the pixels directly. The returned
    // surface belongs to the caller, who must destroy it.
    cairo_surface_flush(surface);
    return surface;
}

bool ArtPainter::paintToFile(const ArtRow& row, int scale, const std::string& path, std::string* error) const {
    cairo_surface_t* surface = paint(row, scale, error);
    if (!surface) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temporary = path + ".tmp";
    // The format follows the final path, since the temporary name ends in .tmp. The match is
    // case-sensitive, and any other ending produces a PNG.
    const bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    const bool written = jpeg ? writeJpeg(surface, temporary)
                              : cairo_surface_write_to_png(surface, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // The rename resets ec, so an earlier directory error does not spoil a successful write.
    if (written) fs::rename(temporary, path, ec);
    if (!written || ec) {
        fs::remove(temporary, ec);
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ArtPainter::paintAnimationToFile(const ArtRow& row, const std::string& path, std::string* error) const {
    // An animation is made at one scale only: the first listed, or 1 when there is none.
    const int scale = row.scales.empty() ? 1 : row.scales.front();
    std::vector<ArtGifFrame> frames;
    int width = 0, height = 0;
    // Row and scale stay the same, so all frames have equal size, as the GIF writer requires. With
    // no frames the loop is skipped, and the writer rejects the empty list and sets the error.
    for (int i = 0; i < row.frames; ++i) {
        cairo_surface_t* surface = paint(row, scale, error, i);
        if (!surface) return false;
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        ArtGifFrame frame;
        frame.delayCentiseconds = row.frameDelay;
        frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                // Cairo keeps premultiplied native-endian ARGB.
                const std::uint32_t argb = line[x];
                const unsigned a = argb >> 24;
                // Undoes the premultiplication: a stored 64 at alpha 128 becomes 64 * 255 / 128 =
                // 127. Alpha 0 yields black instead of dividing by zero.
                auto straight = [a](unsigned c) { return static_cast<std::uint8_t>(a ? std::min(255u, c * 255 / a) : 0); };
                std::uint8_t* out = &frame.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // Writes bytes in R, G, B, A order whatever the machine's byte order.
                out[0] = straight((argb >> 16) & 0xFF);
                out[1] = straight((argb >> 8) & 0xFF);
                out[2] = straight(argb & 0xFF);
                out[3] = static_cast<std::uint8_t>(a);
            }
        }
        cairo_surface_destroy(surface);
        frames.push_back(std::move(frame));
    }
    if (!ArtGifWriter::writeFile(width, height, frames, path, error)) {
        if (error) *error = row.name + ": " + *error;
        return false;
    }
    return true;
}

bool ArtPainter::paintBadge(cairo_t* cr, const ArtRow& row, int frame, std::string* error) const {
    const double w = row.width, h = row.height, r = h / 2;
    // The pill is two half circles of radius h / 2; cairo joins them with straight edges. The new
    // sub-path keeps a leftover current point from adding a line to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -M_PI / 2, M_PI / 2);
    cairo_arc(cr, r, r, r, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    setSource(cr, row.background);
    cairo_fill(cr);

    LayoutPtr glyph = glyphLayout(cr, iconFont_, row.glyph, error);
    if (!glyph) return false;
    // The glyph fades out and back in over one loop of the frames.
    const double phase = row.frames > 1 ? static_cast<double>(frame) / row.frames : 0;
    // The fade runs between 1 and 0.3: four frames give 1, 0.65, 0.3 and 0.65. Since the phase
    // divides by the frame count, the last frame does not repeat the first, and the loop runs
    // evenly.
    const double fade = 0.3 + 0.7 * (0.5 + 0.5 * std::cos(2 * M_PI * phase));
    // Only the low alpha byte is scaled, so the hue stays: 0xFF at fade 0.65 becomes 166.
    const ArtColor glyphAlpha = static_cast<ArtColor>(std::lround((row.color & 0xFF) * fade));
    setSource(cr, (row.color & 0xFFFFFF00u) | glyphAlpha);
    drawGlyphCentred(cr, glyph.get(), r + h * 0.05, h / 2, h * 0.5, h * 0.5);
    if (!row.title.empty()) {
        LayoutPtr title = makeLayout(cr, textFont_, h * 0.55, true, row.title);
        setSource(cr, row.titleColor);
        // Centres the title in the space right of the glyph's round end: a 100 × 20 badge has r =
        // 10, so the title sits at x = 60, midway between 20 and 100.
        drawTextCentred(cr, title.get(), (2 * r + w) / 2, h / 2);
    }
    return true;
}

bool ArtPainter::paintIcon(cairo_t* cr, const ArtRow& row, std::string* error) const {
    LayoutPtr layout = glyphLayout(cr, iconFont_, row.glyph, error);
    if (!layout) return false;
    // Padding is a share of the shorter side, applied equally on all four sides: 0.1 on 100 × 60
    // gives an inset of 6 and a box of 88 × 48.
    const double inset = std::min(row.width, row.height) * row.padding;
    setSource(cr, row.color);
    drawGlyphCentred(cr, layout.get(), row.width / 2, row.height / 2, row.width - 2 * inset, row.height - 2 * inset);
    return true;
}

bool ArtPainter::paintBackdrop(cairo_t* cr, const ArtRow& row, std::string* error) const {
    const double w = row.width, h = row.height;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    // A single colour is handled apart because the spacing below divides by the count minus one.
    // Three colours land at 0, 0.5 and 1; an empty gradient adds no stops and paints nothing.
    if (row.gradient.size() == 1) {
        addStop(fill, 0, row.gradient[0]);
    } else {
        for (std::size_t i = 0; i < row.gradient.size(); ++i) {
            addStop(fill, static_cast<double>(i) / static_cast<double>(row.gradient.size() - 1), row.gradient[i]);
        }
    }
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can go.
    cairo_pattern_destroy(fill);

    // Glow, emblem and title share this centre line, and the subtitle is placed relative to it.
    const double cy = h * row.titleY;
    if (row.glow) {
        // A soft light behind the title, fading to nothing.
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, cy, 0, w / 2, cy, std::max(w, h) * 0.55);
        addStop(glow, 0, *row.glow);
        // The outer stop keeps the glow's colour and clears only alpha, so the light does not
        // darken towards black as it fades.
        addStop(glow, 1, *row.glow & 0xFFFFFF00u);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    // A zero code point means no emblem. It is drawn before the title, which therefore lies on top
    // of it.
    if (row.emblem) {
        LayoutPtr emblem = glyphLayout(cr, iconFont_, row.emblem, error);
        if (!emblem) return false;
        setSource(cr, row.emblemColor);
        drawGlyphCentred(cr, emblem.get(), w / 2, cy, w * 0.6, w * 0.6);
    }
    if (!row.title.empty()) {
        // The tighter side sets the size: 1000 × 500 gives min(120, 45) = 45.
        double titleSize = std::min(w * 0.12, h * 0.09);
        LayoutPtr title = makeLayout(cr, textFont_, titleSize, true, row.title, titleSize * 0.12);
        // A long title shrinks until it keeps a margin on both sides.
        int titleWidth = 0, titleHeight = 0;
        pango_layout_get_size(title.get(), &titleWidth, &titleHeight);
        const double widest = w * (1 - 2 * kBackdropTitleMargin);
        if (titleWidth / double(PANGO_SCALE) > widest) {
            // Letter spacing is a fixed share of the size, so the width shrinks in proportion: a
            // title 1100 wide at size 45, with 880 allowed, drops to 36. The layout is rebuilt
            // because its font size is fixed, and everything below uses the reduced size.
            titleSize *= widest / (titleWidth / double(PANGO_SCALE));
            title = makeLayout(cr, textFont_, titleSize, true, row.title, titleSize * 0.12);
        }
        // A soft drop shadow keeps the title legible on light gradients too.
        setSource(cr, 0x00000048);
        // The shadow goes first so that the title covers it. The shift to the right is half the
        // letter spacing of 0.12, so the two factors must change together; only the vertical
        // offset separates shadow from title.
        drawTextCentred(cr, title.get(), w / 2 + titleSize * 0.06, cy + titleSize * 0.04);
        setSource(cr, row.titleColor);
        drawTextCentred(cr, title.get(), w / 2 + titleSize * 0.06, cy);
        if (!row.subtitle.empty()) {
            // The subtitle is drawn only along with a title, and its measures follow the title's
            // final size.
            const double subtitleSize = titleSize * 0.32;
            LayoutPtr subtitle = makeLayout(cr, textFont_, subtitleSize, false, row.subtitle, subtitleSize * 0.4);
            const double subtitleY = cy + titleSize * 0.95;
            setSource(cr, row.subtitleColor);
            drawTextCentred(cr, subtitle.get(), w / 2 + subtitleSize * 0.2, subtitleY);
            // Thin rules on either side of the subtitle.
            int sw = 0, sh = 0;
            pango_layout_get_size(subtitle.get(), &sw, &sh);
            // With a title size of 50 the gap is 16 and the rule 30; a subtitle 200 wide on a
            // 1000-wide backdrop gets rules from 354 to 384 and from 616 to 646.
            const double half = sw / double(PANGO_SCALE) / 2, gap = subtitleSize, rule = titleSize * 0.6;
            // The floor of 0.5 units keeps the rules visible under small subtitles.
            cairo_set_line_width(cr, std::max(0.5, subtitleSize * 0.06));
            cairo_move_to(cr, w / 2 - half - gap - rule, subtitleY);
            cairo_line_to(cr, w / 2 - half - gap, subtitleY);
            cairo_move_to(cr, w / 2 + half + gap, subtitleY);
            cairo_line_to(cr, w / 2 + half + gap + rule, subtitleY);
            // One stroke draws both rules, still in the subtitle's colour.
            cairo_stroke(cr);
        }
    }
    return true;
}

}  // namespace art
