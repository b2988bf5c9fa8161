// A named picture is decoded straight into the renderer's surface: what it
// draws must equal the drawing of the same pixels decoded the ordinary way,
// for every kind of PNG, and its pixels() must stay what they were.
#include <gtest/gtest.h>

#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "render/ViewRenderer.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIView.h"

namespace {

constexpr int kNamedPictureSide = 9;

// Encodes width × height pixels of `format` (with a colour map for paletted ones).
Bytes namedPictureEncode(png_uint_32 format, const std::vector<std::uint8_t>& pixels,
                         const std::vector<std::uint8_t>& colormap = {}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kNamedPictureSide;
    image.height = kNamedPictureSide;
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colormap.size() / 4);
    const void* map = colormap.empty() ? nullptr : colormap.data();
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map));
    out.resize(size);
    return out;
}

struct NamedPictureCase {
    std::string name;
    Bytes png;
};

std::vector<NamedPictureCase> namedPictureCases() {
    const int n = kNamedPictureSide * kNamedPictureSide;
    std::vector<std::uint8_t> rgba, rgb, gray, indices;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 37);
        // Alpha runs through clear, opaque and values in between.
        const std::uint8_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : static_cast<std::uint8_t>(i * 53);
        rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(i * 11), alpha});
        rgb.insert(rgb.end(), {v, static_cast<std::uint8_t>(v ^ 0x5A), static_cast<std::uint8_t>(i * 3)});
        gray.push_back(v);
        indices.push_back(static_cast<std::uint8_t>(i % 4));
    }
    const std::vector<std::uint8_t> palette = {255, 0, 0, 255, 0, 128, 255, 64, 10, 200, 30, 0, 250, 250, 250, 180};
    return {{"alpha", namedPictureEncode(PNG_FORMAT_RGBA, rgba)},
            {"opaque", namedPictureEncode(PNG_FORMAT_RGB, rgb)},
            {"paletted", namedPictureEncode(PNG_FORMAT_RGBA_COLORMAP, indices, palette)},
            {"gray", namedPictureEncode(PNG_FORMAT_GRAY, gray)}};
}

// The picture scaled up in a transparent view, so filtering and alpha both show.
Ref<UIImage> namedPictureDraw(const Ref<UIImage>& picture) {
    auto root = New<UIView>(CGRect{0, 0, 30, 30});
    auto view = New<UIImageView>(CGRect{1, 2, 27, 25});
    view->setImage(picture);
    root->addSubview(view);
    return ViewRenderer::renderToImage(root, 1);
}

struct NamedPictureBundle {
    std::string previous = NSBundle::mainBundle()->bundlePath();
    explicit NamedPictureBundle(const std::filesystem::path& root) {
        NSBundle::setMainBundlePath(root.string());
        UIImage::clearNamedCache();
    }
    ~NamedPictureBundle() {
        NSBundle::setMainBundlePath(previous);
        UIImage::clearNamedCache();
    }
};

void namedPictureWrite(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(NamedPictureDrawTest, DrawsLikeTheDecodedPixelsForEveryKindOfPng) {
    const auto root = testenv::sandboxRoot() / "named-pictures";
    auto cases = namedPictureCases();
    Bytes broken = cases[0].png;
    broken[broken.size() - 20] ^= 0xFF;  // inside the pixel data: the header stays sound
    cases.push_back({"broken", broken});
    for (const auto& c : cases) namedPictureWrite(root / (c.name + ".png"), c.png);
    NamedPictureBundle bundle(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto named = UIImage::imageNamed(c.name);
        ASSERT_TRUE(named);
        // The ordinary path: every pixel decoded first, then drawn. A broken
        // body is drawn as the transparent pixels pixels() gives for it.
        auto decoded = UIImage::imageWithData(c.png);
        if (c.name == "broken") {
            ASSERT_FALSE(decoded);
            decoded = UIImage::imageWithPixels(kNamedPictureSide, kNamedPictureSide,
                                               std::vector<std::uint8_t>(kNamedPictureSide * kNamedPictureSide * 4, 0));
        }
        ASSERT_TRUE(decoded);
        const auto expected = namedPictureDraw(decoded);
        const auto drawn = namedPictureDraw(named);  // first use: decoded into the surface
        ASSERT_TRUE(expected && drawn);
        EXPECT_TRUE(drawn->pixels().rgba == expected->pixels().rgba);
        // Other readers still get the straight RGBA pixels afterwards.
        EXPECT_EQ(named->pixels().rgba, decoded->pixels().rgba);
        if (c.name == "alpha") {
            EXPECT_EQ(named->pixelAt(0, 0) & 0xFF, 0u);
            EXPECT_EQ(named->pixelAt(1, 0) & 0xFF, 255u);
        }
    }
}

// Once decoded by pixels(), the picture is drawn from those pixels.
TEST(NamedPictureDrawTest, DrawsTheSameAfterItsPixelsWereRead) {
    const auto root = testenv::sandboxRoot() / "named-pictures-read";
    const auto cases = namedPictureCases();
    namedPictureWrite(root / "alpha.png", cases[0].png);
    NamedPictureBundle bundle(root);
    const auto named = UIImage::imageNamed("alpha");
    ASSERT_TRUE(named);
    const auto& pixels = named->pixels();
    const auto drawn = namedPictureDraw(named);
    const auto expected = namedPictureDraw(UIImage::imageWithData(cases[0].png));
    ASSERT_TRUE(drawn && expected);
    EXPECT_TRUE(drawn->pixels().rgba == expected->pixels().rgba);
    EXPECT_EQ(&named->pixels(), &pixels);
}

}  // namespace
