/*
 * Checks pictures on their way through encoding, decoding and look-up by name, mostly with one
 * small sample whose pixels are known exactly. The look-up tests write files into a sandbox
 * folder, point the main bundle there and then ask for names. The bundle path, the generated
 * resources path and the cache of named images are shared by the whole process, so a test must set
 * the paths before its look-ups and clear the cache where an earlier answer could stand in for a
 * new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "storage/GeneratedResources.h"
#include "storage/NSBundle.h"
#include "support/TestEnvironment.h"
#include "uikit/ImageLookup.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

namespace {

// A 4 × 3 image: red, green, blue, half-transparent white, repeated.
Ref<UIImage> sample(CGFloat scale = 1) {
    // Four bytes per pixel in the order red, green, blue, alpha, row by row: 4 * 3 * 4 = 48 bytes
    // in all.
    std::vector<std::uint8_t> rgba;
    const std::uint8_t colors[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) rgba.insert(rgba.end(), colors[x], colors[x] + 4);
    return UIImage::imageWithPixels(4, 3, rgba, scale);
}

// The parent folders are made first because an output stream does not create them. Binary mode
// keeps the bytes as they are.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Points the main bundle at a folder for one test.
struct MainBundleAt {
    // This initializer runs before the constructor body, so it reads the old path before the new
    // one is set. The destructor puts it back, also when a failed ASSERT leaves the test early.
    std::string previous = NSBundle::mainBundle()->bundlePath();
    explicit MainBundleAt(const std::filesystem::path& root) { NSBundle::setMainBundlePath(root.string()); }
    ~MainBundleAt() { NSBundle::setMainBundlePath(previous); }
};

}  // namespace

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixel) {
    auto image = sample();
    Bytes png = UIImagePNGRepresentation(image);
    ASSERT_FALSE(png.empty());
    auto decoded = UIImage::imageWithData(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 4);
    EXPECT_EQ(decoded->pixelHeight(), 3);
    EXPECT_EQ(decoded->pixels().rgba, image->pixels().rgba);
    // Pixels are packed as red, green, blue, alpha from the high byte down, so white with alpha
    // 128 reads 0xFFFFFF80. A position outside the picture, such as (9, 9) here, gives 0.
    EXPECT_EQ(decoded->pixelAt(3, 2), 0xFFFFFF80u);
    EXPECT_EQ(decoded->pixelAt(9, 9), 0u);
}

TEST(ImageCodecTest, JpegRoundTripIsCloseAndOpaque) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16 * 16; ++i) rgba.insert(rgba.end(), {200, 40, 90, 255});
    auto image = UIImage::imageWithPixels(16, 16, rgba);
    Bytes jpeg = UIImageJPEGRepresentation(image, 0.9);
    ASSERT_FALSE(jpeg.empty());
    // Decoding at scale 2 turns 16 x 16 pixels into 8 x 8 points. pixelAt still counts pixels, so
    // (8, 8) below is near the middle of the picture.
    auto decoded = UIImage::imageWithData(jpeg, 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (CGSize{8, 8}));
    std::uint32_t p = decoded->pixelAt(8, 8);
    // JPEG is lossy, so each colour may be off by up to 4. It carries no alpha, which is why the
    // decoded pixel must be fully opaque.
    EXPECT_NEAR(int(p >> 24), 200, 4);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 40, 4);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 90, 4);
    EXPECT_EQ(p & 0xFF, 255u);
    // Lower quality gives fewer bytes for a busy picture.
    auto busy = sample();
    EXPECT_LT(UIImageJPEGRepresentation(busy, 0.1).size(), UIImageJPEGRepresentation(busy, 1.0).size());
}

TEST(ImageCodecTest, BrokenDataGivesNull) {
    Bytes png = UIImagePNGRepresentation(sample());
    // The first 20 bytes of a PNG end inside its header chunk, right after the width. Cutting 20
    // from the end takes the 12-byte end chunk and 8 bytes of the chunk before it.
    const std::vector<Bytes> broken = {
        {},
        toBytes("not an image"),
        Bytes(png.begin(), png.begin() + 20),           // truncated PNG
        Bytes(png.begin(), png.begin() + png.size() - 20),
        {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F'},  // truncated JPEG header
    };
    for (const auto& data : broken) EXPECT_EQ(UIImage::imageWithData(data), nullptr) << data.size();
    Bytes jpeg = UIImageJPEGRepresentation(sample(), 0.8);
    Bytes cut(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    auto partial = UIImage::imageWithData(cut);  // libjpeg pads a cut stream: an image or null, never a crash
    if (partial) {
        EXPECT_EQ(partial->pixelWidth(), 4);
    }
    EXPECT_EQ(UIImagePNGRepresentation(nullptr), Bytes{});
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes; a buffer of 3 is refused with null.
    EXPECT_EQ(UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(3)), nullptr);
}

TEST(ImageCodecTest, FilesAndNamedImagesInTheBundle) {
    auto root = testenv::sandboxRoot() / "bundle";
    Bytes png = UIImagePNGRepresentation(sample());
    writeFile(root / "icon@2x.png", png);
    writeFile(root / "OrvynFrameworks.bundle" / "arrow.png", png);
    writeFile(root / "OrvynFrameworks.bundle" / "photo.jpg", UIImageJPEGRepresentation(sample(), 0.8));
    writeFile(root / "broken.png", toBytes("garbage"));
    MainBundleAt bundle(root);

    auto icon = UIImage::imageNamed("icon");
    ASSERT_TRUE(icon);
    // The scale comes from the "@2x" in the file name, though the name asked for lacks it. The 4 x
    // 3 pixels then measure 2 x 1.5 points.
    EXPECT_EQ(icon->scale(), 2);
    EXPECT_EQ(icon->size(), (CGSize{2, 1.5}));
    EXPECT_EQ(icon->name(), "icon");
    EXPECT_EQ(UIImage::imageNamed("icon.png"), icon);  // cached
    EXPECT_TRUE(UIImage::imageNamed("OrvynFrameworks.bundle/arrow"));
    EXPECT_TRUE(UIImage::imageNamed("OrvynFrameworks.bundle/photo"));
    EXPECT_EQ(UIImage::imageNamed("missing"), nullptr);
    EXPECT_EQ(UIImage::imageNamed("broken"), nullptr);
    // From the root this path leads back to the existing icon, so null here means that the name
    // itself is refused, not that the file is missing.
    EXPECT_EQ(UIImage::imageNamed("../bundle/icon"), nullptr);
    EXPECT_EQ(UIImage::imageNamed(""), nullptr);
    EXPECT_EQ(UIImage::imageWithContentsOfFile((root / "icon@2x.png").string())->scale(), 2);
    EXPECT_EQ(UIImage::imageWithContentsOfFile((root / "nothing.png").string()), nullptr);
    // A found file's path as text is what joining the root and the file as paths writes.
    for (const std::string& base : {root.string(), root.string() + "/"}) {
        // The second base already ends in a slash, and the result must not gain another one.
        EXPECT_EQ(ImageLookup::resolveIn(base, "icon")->string(), (std::filesystem::path(base) / "icon@2x.png").string());
        EXPECT_EQ(ImageLookup::resolveIn(base, "OrvynFrameworks.bundle/arrow")->string(),
                  (std::filesystem::path(base) / "OrvynFrameworks.bundle/arrow.png").string());
    }
    EXPECT_EQ(ImageLookup::resolvePath("icon"), ImageLookup::resolve("icon")->string());
}

TEST(ImageCodecTest, NamedImagesAlsoComeFromTheGeneratedResources) {
    auto shipped = testenv::sandboxRoot() / "shipped";
    auto generated = testenv::sandboxRoot() / "generated";
    Bytes png = UIImagePNGRepresentation(sample());
    writeFile(shipped / "OrvynFrameworks.bundle" / "arrow.png", png);
    writeFile(generated / "OrvynFrameworks.bundle" / "arrow@2x.png", png);
    writeFile(generated / "OrvynFrameworks.bundle" / "tab_icon_me@2x.png", png);
    writeFile(generated / "Default@2x.png", png);
    // The main bundle path has to be set before the generated one, because setting it drops the
    // generated path, as the end of this test checks.
    NSBundle::setMainBundlePath(shipped.string());
    GeneratedResources::setPath(generated.string());
    UIImage::clearNamedCache();

    // The shipped picture wins over a drawn one of the same name.
    auto arrow = UIImage::imageNamed("OrvynFrameworks.bundle/arrow");
    ASSERT_TRUE(arrow);
    // The scale tells which file was used: the shipped arrow has no "@2x" and gives 1, the
    // generated one would give 2.
    EXPECT_EQ(arrow->scale(), 1);
    auto tab = UIImage::imageNamed("OrvynFrameworks.bundle/tab_icon_me");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->scale(), 2);
    EXPECT_EQ(tab->name(), "OrvynFrameworks.bundle/tab_icon_me");
    EXPECT_TRUE(UIImage::imageNamed("Default.png"));
    // Bundle look-ups of files see the generated folder too.
    EXPECT_EQ(NSBundle::mainBundle()->pathForResource("OrvynFrameworks.bundle/tab_icon_me@2x", "png"),
              (generated / "OrvynFrameworks.bundle" / "tab_icon_me@2x.png").string());
    // Seen from the shipped folder, this path would reach the generated Default picture, yet a
    // name that climbs out of the folder finds nothing.
    EXPECT_EQ(UIImage::imageNamed("../generated/Default"), nullptr);

    // Moving the main bundle leaves the generated folder behind.
    UIImage::clearNamedCache();
    // The path is the same as before, and setting it again is still enough to drop the generated
    // folder. The cache was cleared first so that the tab icon found earlier cannot answer the
    // look-up below.
    NSBundle::setMainBundlePath(shipped.string());
    EXPECT_EQ(GeneratedResources::path(), "");
    EXPECT_EQ(UIImage::imageNamed("OrvynFrameworks.bundle/tab_icon_me"), nullptr);
    EXPECT_EQ(NSBundle::mainBundle()->pathForResource("OrvynFrameworks.bundle/tab_icon_me@2x", "png"), "");
}

TEST(ImageCodecTest, DerivedImagesKeepPixelsAndSettings) {
    auto image = sample(2);
    auto resizable = image->resizableImageWithCapInsets({1, 2, 1, 2});
    EXPECT_EQ(resizable->capInsets(), (UIEdgeInsets{1, 2, 1, 2}));
    EXPECT_EQ(resizable->resizingMode(), UIImageResizingMode::Tile);
    // The addresses are compared, not the contents: the derived image shares the pixels of its
    // source instead of copying them.
    EXPECT_EQ(&resizable->pixels(), &image->pixels());
    auto stretch = sample()->stretchableImageWithLeftCapWidth(1, 1);
    // The insets run top, left, bottom, right, and one pixel in the middle is left to stretch. On
    // 4 x 3 the right cap is 4 - 1 - 1 = 2 and the bottom cap 3 - 1 - 1 = 1.
    EXPECT_EQ(stretch->capInsets(), (UIEdgeInsets{1, 1, 1, 2}));
    auto tmpl = image->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(tmpl->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(image->renderingMode(), UIImageRenderingMode::Automatic);
    auto turned = UIImage::imageWithImage(sample(), 1, UIImageOrientation::Right);
    // A quarter turn swaps the sides, so 4 x 3 becomes 3 x 4.
    EXPECT_EQ(turned->size(), (CGSize{3, 4}));
}

// Named pictures are decoded when their pixels are first asked for: the size
// comes from the header, a body that turns out broken gives transparent
// pixels of that size, and copies and threads share one decode.
TEST(ImageCodecTest, NamedPicturesDecodeOnFirstUse) {
    auto root = testenv::sandboxRoot() / "lazy";
    Bytes png = UIImagePNGRepresentation(sample());
    Bytes brokenBody = png;
    // Counted from the end, the end chunk takes 12 bytes and the checksum of the chunk before it
    // 4, so this byte is among the last four of that chunk's data and its checksum no longer
    // matches.
    brokenBody[brokenBody.size() - 20] ^= 0xFF;  // inside the pixel data: the header stays sound
    writeFile(root / "good@2x.png", png);
    writeFile(root / "cut.png", brokenBody);
    writeFile(root / "photo.jpg", UIImageJPEGRepresentation(sample(), 0.9));
    MainBundleAt bundle(root);
    UIImage::clearNamedCache();

    auto good = UIImage::imageNamed("good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), (CGSize{2, 1.5}));
    // The copy is made before any pixels were asked for, so it must share the decode that is still
    // to come.
    auto tinted = good->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
    // Sized beforehand so that each thread writes only its own slot and no lock is needed. The
    // slots are read after all threads are joined.
    std::vector<const UIImage::Pixels*> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &(i % 2 ? tinted : good)->pixels(); });
    for (auto& t : threads) t.join();
    for (const auto* pixels : seen) EXPECT_EQ(pixels, seen[0]);
    EXPECT_EQ(good->pixels().rgba, sample()->pixels().rgba);
    EXPECT_EQ(tinted->pixelAt(3, 2), 0xFFFFFF80u);

    auto photo = UIImage::imageNamed("photo");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->pixelWidth(), 4);
    EXPECT_EQ(photo->pixels().rgba.size(), 4u * 3 * 4);

    // Only the header is needed to find the picture, so the look-up succeeds despite the broken
    // body. The damage shows on the first call of pixels(), as 48 zero bytes.
    auto cut = UIImage::imageNamed("cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->pixelWidth(), 4);
    EXPECT_EQ(cut->pixelHeight(), 3);
    EXPECT_EQ(cut->pixels().rgba, std::vector<std::uint8_t>(4 * 3 * 4, 0));
}
