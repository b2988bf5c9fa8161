/*
 * Round-trips canvases through the opaque PNG encoder: pixels are written in cairo's byte order,
 * encoded, decoded by the platform's reader and compared with what went in, so the tests fix the
 * picture and leave the choice of compression open. The two tests at the end go through
 * ViewRenderer instead. One compares a composed screen with renderToImage, the other compares
 * whole files byte for byte, with and without a canvas prepared beforehand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "render/OpaquePNGEncoder.h"
#include "render/ViewRenderer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIFont.h"
#include "uikit/UIView.h"

namespace {

// A canvas in cairo's layout: B, G, R, A per pixel, rows `stride` bytes apart.
struct EncoderCanvas {
    // The stride counts bytes and includes the padding: a width of 97 with 12 bytes of padding
    // gives 97 * 4 + 12 = 400.
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> bytes;

    EncoderCanvas(int w, int h, int padding) : width(w), height(h), stride(w * 4 + padding) {
        bytes.assign(static_cast<std::size_t>(stride) * h, 0xEE);  // padding must never show
    }
    // Takes 0xRRGGBB and ignores the top byte. 0x123456 is stored as 56 34 12, blue first.
    void set(int x, int y, std::uint32_t rgb) {
        std::uint8_t* p = &bytes[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4];
        p[0] = static_cast<std::uint8_t>(rgb);
        p[1] = static_cast<std::uint8_t>(rgb >> 8);
        p[2] = static_cast<std::uint8_t>(rgb >> 16);
        // The alpha differs from pixel to pixel, 7 at (1,0) and 1 at (0,1), so an encoder that let
        // it through would fail the check for 255 in encodedPngDecodesTo.
        p[3] = static_cast<std::uint8_t>((x * 7 + y) & 0xFF);  // alpha is ignored, whatever it holds
    }
};

struct EncoderCase {
    std::string name;
    int width, height, padding;
    std::function<std::uint32_t(int x, int y)> colour;
};

// Decodes with the platform's PNG reader and compares every pixel.
::testing::AssertionResult encodedPngDecodesTo(const Bytes& png, const EncoderCanvas& canvas) {
    Ref<UIImage> image = UIImage::imageWithData(png);
    if (!image) return ::testing::AssertionFailure() << "not a PNG the reader takes";
    const UIImage::Pixels& px = image->pixels();
    if (px.width != canvas.width || px.height != canvas.height)
        return ::testing::AssertionFailure() << "size " << px.width << "x" << px.height;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const std::uint8_t* in = &canvas.bytes[static_cast<std::size_t>(y) * canvas.stride + x * 4];
            // The decoded rows have no padding, so this index uses the width where the canvas
            // index uses the stride.
            const std::uint8_t* out = &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4];
            // The canvas holds B, G, R and the decoded picture R, G, B, so bytes 0 and 2 are
            // compared crosswise. Alpha has to be 255 whatever the canvas held.
            if (out[0] != in[2] || out[1] != in[1] || out[2] != in[0] || out[3] != 255)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(OpaquePNGEncoderTest, EveryPixelComesBackAsEncoded) {
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint32_t> noise(1 << 16);
    for (auto& n : noise) n = random() & 0xFFFFFF;
    // The shapes aim at different paths in a deflate encoder. A run of 1500 equal pixels is far
    // longer than the 258 bytes one deflate copy can cover. A row of 12000 pixels takes 36,000
    // bytes even at three bytes a pixel, more than the 32,768 byte window, while its middle row
    // repeats after 300 pixels and so can still be copied from within itself.
    const std::vector<EncoderCase> cases = {
        {"one pixel", 1, 1, 0, [](int, int) { return 0x123456u; }},
        {"flat", 64, 40, 0, [](int, int) { return 0xF0F0F0u; }},
        {"noise", 97, 61, 12, [&](int x, int y) { return noise[(y * 97 + x) % noise.size()]; }},
        {"stripes and repeated rows", 300, 50, 4,
         [](int x, int y) { return (y / 5) % 2 ? 0xFF0000u : ((x / 3) % 2 ? 0x00FF00u : 0x0000FFu); }},
        {"gradient", 256, 256, 0, [](int x, int y) { return static_cast<std::uint32_t>(x << 16 | y << 8 | (x ^ y)); }},
        {"runs longer than a copy", 2000, 3, 0, [](int x, int) { return x < 1500 ? 0x101010u : 0x202020u; }},
        // A row longer than deflate's 32 KB window: no copies from the row above.
        {"rows beyond the window", 12000, 3, 8,
         [&](int x, int y) { return y == 1 ? noise[x % 300] : noise[x % noise.size()]; }},
        {"one column", 1, 500, 0, [](int, int y) { return y < 250 ? 0xABCDEFu : static_cast<std::uint32_t>(y); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EncoderCanvas canvas(c.width, c.height, c.padding);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) canvas.set(x, y, c.colour(x, y));
        const Bytes png = OpaquePNGEncoder::encode(canvas.bytes.data(), c.width, c.height, canvas.stride);
        EXPECT_TRUE(encodedPngDecodesTo(png, canvas));
    }
}

// The canvas has 750 * 1334 = 1,000,500 pixels in two flat colours that meet at row 128. At three
// bytes a pixel the limit below asks for roughly a hundredfold reduction.
TEST(OpaquePNGEncoderTest, FlatCanvasCompressesWell) {
    EncoderCanvas canvas(750, 1334, 0);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) canvas.set(x, y, y < 128 ? 0xFFFFFFu : 0x3366CCu);
    const Bytes png = OpaquePNGEncoder::encode(canvas.bytes.data(), canvas.width, canvas.height, canvas.stride);
    EXPECT_TRUE(encodedPngDecodesTo(png, canvas));
    EXPECT_LT(png.size(), 30000u);  // 3 MB of pixels
}

TEST(OpaquePNGEncoderTest, BadArgumentsGiveNothing) {
    // These 256 bytes are more than the 64 that a 4 by 4 canvas needs, so each refusal below comes
    // from the argument that was changed.
    std::vector<std::uint8_t> bytes(64 * 4, 0);
    EXPECT_TRUE(OpaquePNGEncoder::encode(nullptr, 4, 4, 16).empty());
    EXPECT_TRUE(OpaquePNGEncoder::encode(bytes.data(), 0, 4, 16).empty());
    EXPECT_TRUE(OpaquePNGEncoder::encode(bytes.data(), 4, 0, 16).empty());
    // Four pixels need 16 bytes, so a stride of 15 would make rows overlap.
    EXPECT_TRUE(OpaquePNGEncoder::encode(bytes.data(), 4, 4, 15).empty());
    // The stride fits the width here, so the width itself is refused; 12000 is accepted above. The
    // buffer is far shorter than such a row, so the refusal has to come before pixels are read.
    EXPECT_TRUE(OpaquePNGEncoder::encode(bytes.data(), 16385, 1, 16385 * 4).empty());
}

// A composed screen decodes to what the renderer draws of the same views.
TEST(OpaquePNGEncoderTest, ComposedScreenDecodesToTheRenderedPixels) {
    auto root = New<UIView>(CGRect{0, 0, 120, 80});
    root->setBackgroundColor(UIColor::whiteColor());
    auto label = New<UILabel>(CGRect{8, 8, 104, 30});
    label->setText("截图 shot 42");
    label->setFont(UIFont::boldSystemFontOfSize(15));
    root->addSubview(label);
    auto bar = New<UIView>(CGRect{0, 50, 120, 30});
    bar->setBackgroundColor(UIColor::colorWithRed(0.2, 0.4, 0.8, 1));
    root->addSubview(bar);

    // The canvas size is in pixels: 120 by 80 points at scale 2 make 240 by 160. The white root
    // covers it completely, so the renderer's alpha is 255 throughout and can equal that of an
    // opaque file.
    const Bytes png = ViewRenderer::composeToPNG({{root, CGPoint{0, 0}, 1}}, 240, 160, 2);
    Ref<UIImage> decoded = UIImage::imageWithData(png);
    Ref<UIImage> drawn = ViewRenderer::renderToImage(root, 2);
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(decoded->pixels().width, drawn->pixels().width);
    ASSERT_EQ(decoded->pixels().height, drawn->pixels().height);
    EXPECT_TRUE(decoded->pixels().rgba == drawn->pixels().rgba);
}

// A canvas made ahead (by the warm-up, on another thread) gives the same file;
// one of another size is not taken.
TEST(OpaquePNGEncoderTest, ACanvasMadeAheadComposesTheSameScreen) {
    auto root = New<UIView>(CGRect{0, 0, 90, 50});
    root->setBackgroundColor(UIColor::colorWithRed(0.9, 0.3, 0.1, 1));
    auto inner = New<UIView>(CGRect{10, 10, 40, 20});
    inner->setBackgroundColor(UIColor::colorWithRed(0.1, 0.6, 0.3, 0.5));
    root->addSubview(inner);
    // At scale 2 the root takes 180 by 100 pixels of the 190 by 110 canvas. The margin it leaves
    // would show remains of an earlier drawing.
    const std::vector<ViewRenderer::Placement> placed = {{root, CGPoint{3, 4}, 1}};
    const Bytes fresh = ViewRenderer::composeToPNG(placed, 190, 110, 2);
    ASSERT_FALSE(fresh.empty());
    // The first size matches the composition below, the second is one pixel too wide.
    for (const auto& [preparedWidth, preparedHeight] : {std::pair{190, 110}, std::pair{191, 110}}) {
        SCOPED_TRACE(preparedWidth);
        ASSERT_FALSE(ViewRenderer::composeToPNG(placed, 64, 64, 1).empty());  // another canvas in between
        // Joining at once means the preparation has finished before the next composition starts.
        // The sizes are copied into named captures because C++17 lambdas cannot capture structured
        // bindings.
        std::thread([w = preparedWidth, h = preparedHeight] { ViewRenderer::prepareComposeCanvas(w, h); }).join();
        EXPECT_EQ(ViewRenderer::composeToPNG(placed, 190, 110, 2), fresh);
    }
    ViewRenderer::prepareComposeCanvas(0, 5);  // no canvas: nothing made
    EXPECT_EQ(ViewRenderer::composeToPNG(placed, 190, 110, 2), fresh);
}

}  // namespace
