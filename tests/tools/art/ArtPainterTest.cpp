// Drawing rows: icons fill their box with the glyph in its colour, backdrops
// run their gradient, and a glyph the font cannot draw is an error.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <iterator>

#include "art/ArtPainter.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImage.h"

namespace {

// Takes over the surface paint() returns and destroys it at the end of the scope, also when an
// ASSERT leaves the test early.
struct Surface {
    cairo_surface_t* surface = nullptr;
    ~Surface() {
        if (surface) cairo_surface_destroy(surface);
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // Premultiplied native ARGB.
    std::uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // The stride counts bytes and may be more than four times the width, so the row is found
        // on the byte pointer before the cast to pixels.
        return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
    }
    // The share of pixels whose alpha is above half.
    double inkShare() const {
        int inked = 0;
        // Alpha is the top byte of a pixel, so the shift leaves 0 to 255, and the comparison adds
        // 1 for a pixel above 128.
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) inked += (at(x, y) >> 24) > 128;
        return static_cast<double>(inked) / (width() * height());
    }
};

art::ArtRow iconRow(char32_t glyph, art::ArtColor color) {
    art::ArtRow row;
    row.name = "tab_icon_me";
    row.kind = art::ArtKind::Icon;
    row.width = row.height = 25;
    // The tests pass the scale to paint() themselves, so they can draw this row at 1 and 3 too.
    row.scales = {2};
    row.glyph = glyph;
    row.color = color;
    return row;
}

art::ArtRow backdropRow(const char* name, double width, double height, const char* title) {
    art::ArtRow row;
    row.name = name;
    row.kind = art::ArtKind::Backdrop;
    row.width = width;
    row.height = height;
    row.scales = {2};
    row.title = title;
    return row;
}

// Built on first use and shared by the tests that need working fonts.
const art::ArtPainter& painter() {
    static const art::ArtPainter instance("FontAwesome", "WenQuanYi Micro Hei");
    return instance;
}

TEST(ArtPainterTest, AnIconIsTheGlyphInItsColourAtEachScale) {
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        std::string error;
        Surface s{painter().paint(iconRow(U'\uf007', 0x36a6faFF), scale, &error)};
        ASSERT_TRUE(s.surface) << error;
        EXPECT_EQ(s.width(), 25 * scale);
        // At scale 2 this is pixel (25, 15) of 50 by 50. Multiplying before dividing matters, as 3
        // / 10 alone is 0 in whole numbers.
        EXPECT_EQ(s.height(), 25 * scale);
        // The user glyph: its head sits in the middle of the upper half, the corners stay clear.
        const std::uint32_t head = s.at(s.width() / 2, s.height() * 3 / 10);
        // A row's colour is RGBA and a pixel is ARGB, so 0x36a6faFF is read back as 0xFF36a6fa.
        EXPECT_EQ(head, 0xFF36a6faU);
        EXPECT_EQ(s.at(0, 0) >> 24, 0u);
        // The two bounds rule out an empty picture and a box filled edge to edge.
        EXPECT_GT(s.inkShare(), 0.2);
        EXPECT_LT(s.inkShare(), 0.8);
    }
}

TEST(ArtPainterTest, ABackdropRunsItsGradientFromTopToBottom) {
    art::ArtRow row = backdropRow("750.png", 375, 667, "苍穹战纪");
    row.gradient = {0x102030FF, 0x304050FF};
    std::string error;
    Surface s{painter().paint(row, 2, &error)};
    ASSERT_TRUE(s.surface) << error;
    EXPECT_EQ(s.width(), 750);
    EXPECT_EQ(s.height(), 1334);
    // The first and the last of the 1334 rows must show the gradient's end colours exactly, with
    // alpha moved to the front.
    EXPECT_EQ(s.at(0, 0), 0xFF102030u);
    EXPECT_EQ(s.at(0, 1333), 0xFF304050u);
    // The title is drawn in white across the middle at 30 % of the height.
    int whiteInRow = 0;
    // The colour is compared as one number, so the red byte weighs most. Both gradient colours
    // start at 0x30 or lower and cannot count as white.
    for (int x = 0; x < 750; ++x) whiteInRow += (s.at(x, 400) & 0xFFFFFF) > 0xE0E0E0;
    EXPECT_GT(whiteInRow, 20);
}

// A title longer than the backdrop is wide shrinks to keep both side
// margins clear (the guide pictures' headlines).
TEST(ArtPainterTest, ALongBackdropTitleKeepsClearOfBothEdges) {
    art::ArtRow row = backdropRow("guess_guide_one@2x.png", 335, 417, "展开比赛，查看每一项竞猜");
    row.gradient = {0x102030FF};
    row.titleY = 0.45;
    std::string error;
    Surface s{painter().paint(row, 2, &error)};
    ASSERT_TRUE(s.surface) << error;
    // 417 * 2 * 0.45 is 375.3, cut to 375, so the rows looked at below are 355 to 394.
    const int titleRow = static_cast<int>(417 * 2 * 0.45);
    // Counts white pixels in the columns from x0 up to, but not including, x1.
    const auto white = [&](int x0, int x1) {
        int count = 0;
        for (int y = titleRow - 20; y < titleRow + 20; ++y)
            for (int x = x0; x < x1; ++x) count += (s.at(x, y) & 0xFFFFFF) > 0xE0E0E0;
        return count;
    };
    EXPECT_GT(white(60, 610), 200) << "the title is drawn";
    EXPECT_EQ(white(0, 20), 0) << "the left margin";
    // The picture is 335 * 2 = 670 pixels wide, so these are its last 20 columns.
    EXPECT_EQ(white(650, 670), 0) << "the right margin";
}

TEST(ArtPainterTest, AFontThatIsNotInstalledIsAnError) {
    // A painter of its own, as the shared one names a font the other tests need to be there.
    art::ArtPainter noFont("NoSuchIconFontHere", "WenQuanYi Micro Hei");
    std::string error;
    EXPECT_EQ(noFont.paint(iconRow(U'\uf007', 0xFFFFFFFF), 2, &error), nullptr);
    // The message must name the row, the font and the code point, so that a failed run tells which
    // entry to look at.
    EXPECT_NE(error.find("tab_icon_me: the font \"NoSuchIconFontHere\" is not installed or has no glyph U+F007"),
              std::string::npos)
        << error;
}

TEST(ArtPainterTest, AJpgNameIsWrittenAsAnOpaqueJpeg) {
    const auto path = testenv::sandboxRoot() / "out" / "OrvynFrameworks.bundle" / "tab_icon_me@2x.jpg";
    std::string error;
    // A transparent background comes out white: the glyph's corner pixels.
    ASSERT_TRUE(painter().paintToFile(iconRow(U'\uf007', 0xa6abb1FF), 2, path.string(), &error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Stops the test here if the file is too short, so the indexing below stays in range.
    ASSERT_GE(bytes.size(), 4u);
    // FF D8 is the marker every JPEG starts with, so the format followed the .jpg name and not
    // just the file's extension.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    auto image = UIImage::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(image);
    // The size is in points: 50 pixels at @2x make 25.
    EXPECT_EQ(image->size(), (CGSize{25, 25}));
    const std::uint32_t corner = image->pixelAt(0, 0);
    // JPEG is lossy, so near-white is accepted here, from 250 up.
    EXPECT_GE(corner >> 24, 250u);
    EXPECT_GE((corner >> 16) & 0xff, 250u);
    EXPECT_EQ(corner & 0xff, 255u);
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(ArtPainterTest, PaintToFileWritesAPngTheAppCanRead) {
    const auto path = testenv::sandboxRoot() / "out" / "OrvynFrameworks.bundle" / "tab_icon_me@2x.png";
    std::string error;
    ASSERT_TRUE(painter().paintToFile(iconRow(U'\uf007', 0xa6abb1FF), 2, path.string(), &error)) << error;
    auto image = UIImage::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(image);
    // The image was painted at 2 and its name says @2x, so it has to load at scale 2 and again
    // measure 25 points.
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), (CGSize{25, 25}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    // Nowhere to write: a clear error, no file.
    const auto blocked = testenv::sandboxRoot() / "out" / "OrvynFrameworks.bundle" / "tab_icon_me@2x.png" / "x.png";
    EXPECT_FALSE(painter().paintToFile(iconRow(U'\uf007', 0xa6abb1FF), 2, blocked.string(), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
