// QR codes drawn with the generator come back unchanged from the detector.
#include <gtest/gtest.h>

#include "device/qrcode/QRCodeDetector.h"
#include "device/qrcode/QRCodeGenerator.h"
#include "uikit/UIImage.h"

namespace {

// Draws texts as QR codes and reads them back, so generator and detector check each other. Other
// tests pin down what a round trip would not show: the exact pixels of the modules, refused sizes
// and texts, and input that holds no code. The helpers make a white picture and copy a code into a
// larger one, so that codes can be searched for away from the corner and side by side.
Ref<UIImage> whitePicture(int width, int height) {
    return UIImage::imageWithPixels(width, height, std::vector<std::uint8_t>(size_t(width) * height * 4, 255));
}

// Copies `code` into `canvas` at (left, top).
Ref<UIImage> paste(const Ref<UIImage>& canvas, const Ref<UIImage>& code, int left, int top) {
    // Works on a copy of the pixels and returns a new picture, so the canvas passed in stays as it
    // was.
    std::vector<std::uint8_t> rgba = canvas->pixels().rgba;
    const int width = canvas->pixelWidth();
    for (int y = 0; y < code->pixelHeight(); ++y) {
        for (int x = 0; x < code->pixelWidth(); ++x) {
            const std::uint32_t px = code->pixelAt(x, y);
            // Rows follow each other with four bytes per pixel. On a canvas 400 wide, the code's
            // first pixel at left 20, top 30 starts at byte (30 * 400 + 20) * 4 = 48080. The index
            // is not checked, so the code must fit inside the canvas.
            std::uint8_t* out = &rgba[(size_t(y + top) * width + (x + left)) * 4];
            // A pixel value holds red in its highest byte and alpha in its lowest, so the shifts
            // restore the order red, green, blue, alpha.
            out[0] = std::uint8_t(px >> 24);
            out[1] = std::uint8_t(px >> 16);
            out[2] = std::uint8_t(px >> 8);
            out[3] = std::uint8_t(px);
        }
    }
    return UIImage::imageWithPixels(width, canvas->pixelHeight(), std::move(rgba));
}

class QRCodeRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(QRCodeRoundTrip, DrawnCodeIsReadBackAsTheSameText) {
    const Ref<UIImage> code = QRCodeGenerator::imageForText(GetParam(), 200, 3);
    ASSERT_TRUE(code);
    const std::vector<std::string> found = QRCodeDetector::detect(code);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], GetParam());
}

// The texts cover a web address, a custom scheme, characters outside ASCII, a single letter and
// 603 bytes. The long one ends differently from its body, so a cut-off tail would be noticed.
INSTANTIATE_TEST_SUITE_P(Texts, QRCodeRoundTrip,
                         ::testing::Values("http://127.0.0.1:18090/member?id=42", "orvyn://thread?id=7",
                                           "我的二维码 名片 8848", "a",
                                           std::string(600, 'x') + "end"));

TEST(QRCodeGenerator, ModulesAreSharpBlocksWithAQuietZone) {
    int side = 0;
    const std::vector<bool> modules = QRCodeGenerator::moduleMatrix("hello", &side);
    // The quiet zone counts twice because it lies on both sides of the 21 modules.
    ASSERT_EQ(side, 21 + 2 * QRCodeGenerator::kQuietZoneModules);  // version 1
    ASSERT_EQ(modules.size(), size_t(side) * side);
    const Ref<UIImage> code = QRCodeGenerator::imageForText("hello", 100, 2);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->scale(), 2);
    // Size 100 at scale 2 gives 200 pixels. The division rounds down to whole pixels per module,
    // so the picture can be smaller than asked: a side of 29 would give 6 pixels each and 174 in
    // all.
    const int perModule = 200 / side;
    EXPECT_EQ(code->pixelWidth(), side * perModule);
    EXPECT_EQ(code->pixelWidth(), code->pixelHeight());
    // The finder pattern's corner module is dark over its whole block; the quiet zone is white.
    const int corner = QRCodeGenerator::kQuietZoneModules * perModule;
    // Walks the block's diagonal from bottom left to top right; opaque black in each pixel shows
    // that no edge is blurred.
    for (int d = 0; d < perModule; ++d) EXPECT_EQ(code->pixelAt(corner + d, corner + perModule - 1 - d), 0x000000ffu);
    // One pixel further left is already quiet zone, so the dark block starts exactly at the
    // corner.
    EXPECT_EQ(code->pixelAt(corner - 1, corner), 0xffffffffu);
    EXPECT_EQ(code->pixelAt(0, 0), 0xffffffffu);
}

TEST(QRCodeGenerator, RefusesWhatCannotBeDrawn) {
    EXPECT_FALSE(QRCodeGenerator::imageForText("x", 0));
    EXPECT_FALSE(QRCodeGenerator::imageForText("x", -5));
    // More bytes than the largest code holds.
    EXPECT_FALSE(QRCodeGenerator::imageForText(std::string(4000, 'z'), 300));
    // Starts at -1 so that the 0 below proves the side was written even on failure.
    int side = -1;
    EXPECT_TRUE(QRCodeGenerator::moduleMatrix(std::string(4000, 'z'), &side).empty());
    EXPECT_EQ(side, 0);
}

TEST(QRCodeDetector, PictureWithoutACodeFindsNothing) {
    EXPECT_TRUE(QRCodeDetector::detect(whitePicture(120, 80)).empty());
    std::vector<std::uint8_t> stripes(size_t(64) * 64 * 4, 255);
    // Every third pixel turns black. As 64 leaves a remainder of 1 when divided by 3, the pattern
    // shifts by one pixel per row and forms diagonal stripes.
    for (size_t i = 0; i < stripes.size(); i += 4 * 3) stripes[i] = stripes[i + 1] = stripes[i + 2] = 0;
    EXPECT_TRUE(QRCodeDetector::detect(UIImage::imageWithPixels(64, 64, std::move(stripes))).empty());
    EXPECT_TRUE(QRCodeDetector::detect(nullptr).empty());
}

TEST(QRCodeDetector, MismatchedGreySizesFindNothing) {
    // Ten bytes cannot fill 4 by 4 pixels, which need 16.
    EXPECT_TRUE(QRCodeDetector::detectInGrey(std::vector<std::uint8_t>(10, 0), 4, 4).empty());
    EXPECT_TRUE(QRCodeDetector::detectInGrey({}, 0, 0).empty());
    // -2 times -2 is 4 and matches the length, so comparing the product alone would let these
    // sizes through.
    EXPECT_TRUE(QRCodeDetector::detectInGrey(std::vector<std::uint8_t>(4, 0), -2, -2).empty());
}

TEST(QRCodeDetector, FindsTheCodeInsideALargerPictureAndBothOfTwo) {
    const Ref<UIImage> first = QRCodeGenerator::imageForText("first", 120);
    const Ref<UIImage> second = QRCodeGenerator::imageForText("second", 120);
    Ref<UIImage> canvas = paste(whitePicture(400, 200), first, 20, 30);
    const std::vector<std::string> one = QRCodeDetector::detect(canvas);
    ASSERT_EQ(one, std::vector<std::string>{"first"});
    canvas = paste(canvas, second, 240, 30);
    std::vector<std::string> two = QRCodeDetector::detect(canvas);
    // Sorting keeps the test independent of the order in which the codes are found.
    std::sort(two.begin(), two.end());
    EXPECT_EQ(two, (std::vector<std::string>{"first", "second"}));
}

TEST(QRCodeDetector, TransparentPictureIsReadOverWhite) {
    const Ref<UIImage> code = QRCodeGenerator::imageForText("clear", 150);
    std::vector<std::uint8_t> rgba = code->pixels().rgba;
    // White becomes fully transparent black: over white it reads as before.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Red alone decides, as the drawn picture is black and white. The cleared pixels now have
        // the same colour bytes as the dark modules, so a reader that ignored alpha would see
        // solid black.
        if (rgba[i] == 255) rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
    }
    const auto found =
        QRCodeDetector::detect(UIImage::imageWithPixels(code->pixelWidth(), code->pixelHeight(), std::move(rgba)));
    EXPECT_EQ(found, std::vector<std::string>{"clear"});
}

}  // namespace
