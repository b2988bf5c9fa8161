// Bundle images, tinting, one-colour images, pie sectors, circle crops,
// scaling, upright redraws and snapshots.
#include <gtest/gtest.h>

#include <cmath>

#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "UtilTestSupport.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIView.h"

namespace {

using namespace UIImage_OVTinted;
using utiltest::coordinateImage;
using utiltest::solidImage;

// Pixels are written as 0xRRGGBBAA, so the lowest byte is the alpha that alphaOf picks out.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kClear = 0x00000000;

std::uint32_t alphaOf(std::uint32_t pixel) { return pixel & 0xFF; }

TEST(BundleImageTest, FrameworkAndChatBundleImagesByName) {
    // The lookups go through the main bundle, so the temporary one has to be in place, with its
    // image files written, before the first name is asked for.
    const auto root = utiltest::useTemporaryMainBundle();
    utiltest::writePNG(solidImage(4, 4, kRed), root / "OrvynFrameworks.bundle" / "icon.png");
    // The file name carries @2x but the lookup below asks for plain "smile"; the suffix is what
    // gives the loaded image its scale of 2.
    utiltest::writePNG(solidImage(2, 2, kBlue, 2), root / "OrvynChat.bundle" / "smile@2x.png");
    auto icon = UIImage_Orvyn::ovImageNamed("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixelAt(0, 0), kRed);
    auto smile = UIImage_Orvyn::chatImageNamed("smile");
    ASSERT_TRUE(smile);
    EXPECT_EQ(smile->scale(), 2);
    // Each bundle has only its own images.
    EXPECT_FALSE(UIImage_Orvyn::ovImageNamed("smile"));
    EXPECT_FALSE(UIImage_Orvyn::chatImageNamed("icon"));
    EXPECT_FALSE(UIImage_Orvyn::ovImageNamed("missing"));
    EXPECT_FALSE(UIImage_Orvyn::ovImageNamed(""));
    // The name is not followed as a path out of its own bundle, although the other bundle does
    // hold an image called smile.
    EXPECT_FALSE(UIImage_Orvyn::ovImageNamed("../OrvynChat.bundle/smile"));
}

TEST(TintTest, PaintsOpaquePixelsKeepsTransparentOnesAndSize) {
    // Left half red, right half transparent.
    std::vector<std::uint8_t> px(8 * 4 * 4, 0);
    // Pixels are four bytes each in the order red, green, blue, alpha, row after row. Only x from
    // 0 to 3 of the eight columns is written; the rest stays zero, which is transparent.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 8 + x) * 4];
            p[0] = 255;
            p[3] = 255;
        }
    }
    // The buffer is moved into the image, so px must not be used afterwards. At scale 2 the 8 × 4
    // pixels are 4 × 2 points, which shows whether tinting keeps pixels or points.
    auto image = UIImage::imageWithPixels(8, 4, std::move(px), 2);
    // Both functions must give the same result here: opaque pixels take the tint colour,
    // transparent ones stay transparent.
    for (auto tinted : {tintedImageWithColor(image, UIColor::blueColor()), tintedImage(image, UIColor::blueColor())}) {
        ASSERT_TRUE(tinted);
        EXPECT_EQ(tinted->scale(), 2);
        EXPECT_EQ(tinted->pixelWidth(), 8);
        EXPECT_EQ(tinted->pixelHeight(), 4);
        EXPECT_EQ(tinted->pixelAt(1, 1), kBlue);
        EXPECT_EQ(alphaOf(tinted->pixelAt(6, 1)), 0u);
    }
    // The overlap variant keeps the image's own colour where it is opaque, so the pixel that
    // turned blue above stays red here.
    auto overlap = tintedImageWithOverlapColor(image, UIColor::blueColor());
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap->pixelAt(1, 1), kRed);
    EXPECT_FALSE(tintedImageWithColor(nullptr, UIColor::blueColor()));
}

// Without a size the image is a single pixel at scale 1. With a size, the far corner (29, 19) is
// sampled to show that the fill reaches the last row and column, and a side of 0 gives no image.
TEST(OneColourImageTest, SizesAndColours) {
    auto dot = createImageWithColor(UIColor::redColor());
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->pixelWidth(), 1);
    EXPECT_EQ(dot->scale(), 1);
    EXPECT_EQ(dot->pixelAt(0, 0), kRed);
    auto box = createImageWithColor(UIColor::blueColor(), {30, 20});
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pixelWidth(), 30);
    EXPECT_EQ(box->pixelHeight(), 20);
    EXPECT_EQ(box->pixelAt(29, 19), kBlue);
    auto clear = clearImage();
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->pixelAt(0, 0), kClear);
    EXPECT_FALSE(createImageWithColor(UIColor::redColor(), {0, 10}));
}

// Which quadrants of a 40 × 40 image survive a pie-sector cut (samples at the
// quadrant centres: top-right, bottom-right, bottom-left, top-left).
struct SectorCase {
    // The end of the sector in radians, measured clockwise from three o'clock. The sector starts
    // at twelve o'clock, which is -π/2, so it sweeps angle + π/2.
    double angle;
    bool tr, br, bl, tl;
};

class SectorTest : public ::testing::TestWithParam<SectorCase> {};

TEST_P(SectorTest, KeepsTheClockwiseSectorFromTwelveOClock) {
    const SectorCase& c = GetParam();
    auto cut = cutImageForCircleArc(solidImage(40, 40, kRed), c.angle);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->pixelWidth(), 40);
    // Only full alpha counts as kept. The sample points lie about 14 pixels from the centre (20,
    // 20), inside the radius of 20, and midway between the quadrant borders, so softened edges do
    // not affect them.
    auto kept = [&](int x, int y) { return alphaOf(cut->pixelAt(x, y)) == 255; };
    EXPECT_EQ(kept(30, 10), c.tr) << c.angle;
    EXPECT_EQ(kept(30, 30), c.br) << c.angle;
    EXPECT_EQ(kept(10, 30), c.bl) << c.angle;
    EXPECT_EQ(kept(10, 10), c.tl) << c.angle;
}

// -π/2 ends where the sector starts and keeps nothing. Each further quarter turn adds one quadrant
// clockwise: 0 keeps the top right, π/2 adds the bottom right, π the bottom left, and 3π/2 closes
// the circle.
INSTANTIATE_TEST_SUITE_P(Angles, SectorTest,
                         ::testing::Values(SectorCase{-M_PI_2, false, false, false, false},
                                           SectorCase{0, true, false, false, false},
                                           SectorCase{M_PI_2, true, true, false, false},
                                           SectorCase{M_PI, true, true, true, false},
                                           SectorCase{3 * M_PI_2, true, true, true, true}));

TEST(CircleImageTest, TransparentOutsideTheInscribedEllipseAtScreenScale) {
    // 20 points at scale 2 give 40 pixels a side, so the circle has its centre at (20, 20) and a
    // radius of 20. Pixel (20, 1) is about 18.5 away and stays opaque; the corners are about 28
    // away and are cut.
    UIScreen::mainScreen()->setScale(2);
    auto circle = UIImage_Orvyn::ovCircleImage(solidImage(20, 20, kRed));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->scale(), 2);
    EXPECT_EQ(circle->pixelWidth(), 40);
    EXPECT_EQ(circle->pixelAt(20, 20), kRed);
    EXPECT_EQ(alphaOf(circle->pixelAt(0, 0)), 0u);
    EXPECT_EQ(alphaOf(circle->pixelAt(39, 39)), 0u);
    EXPECT_EQ(alphaOf(circle->pixelAt(20, 1)), 255u);
    // There is one overload for an image and one for an image name, so the argument types are
    // spelled out to choose between them. Neither a null image nor a name that is not found gives
    // a result.
    EXPECT_FALSE(UIImage_Orvyn::ovCircleImage(Ref<UIImage>()));
    EXPECT_FALSE(UIImage_Orvyn::ovCircleImage(std::string("missing")));
}

TEST(ResizeTest, StretchesToTheSizeAtScreenScale) {
    UIScreen::mainScreen()->setScale(3);
    // The proportions are not kept: a square becomes 5 × 8 points, which at scale 3 is 15 × 24
    // pixels.
    auto resized = UIImage_Orvyn::reSizeImage(solidImage(10, 10, kRed), {5, 8});
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->scale(), 3);
    EXPECT_EQ(resized->pixelWidth(), 15);
    EXPECT_EQ(resized->pixelHeight(), 24);
    // The scale is read on each call, so a change of screen scale takes effect on the next image.
    UIScreen::mainScreen()->setScale(1);
    EXPECT_EQ(UIImage_Orvyn::reSizeImage(solidImage(10, 10, kRed), {5, 8})->scale(), 1);
}

// Sizes of the source image, the box asked for and the image expected back. The results are
// pixels, and the test also expects scale 1.
struct ScaleCase {
    int w, h;        // image
    double tw, th;   // target box
    int rw, rh;      // result
};

class ScaledToSizeTest : public ::testing::TestWithParam<ScaleCase> {};

// The image is scaled by the larger of the two side ratios, so it covers the box and may stick out
// on one side, and that factor is capped at 1.
TEST_P(ScaledToSizeTest, CoversTheBoxWithoutEnlarging) {
    const ScaleCase& c = GetParam();
    auto scaled = scaledToSize(solidImage(c.w, c.h, kRed), {c.tw, c.th});
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->pixelWidth(), c.rw);
    EXPECT_EQ(scaled->pixelHeight(), c.rh);
    EXPECT_EQ(scaled->scale(), 1);
}

// 400 × 200 into 100 × 100 has the ratios 0.25 and 0.5; 0.5 wins and gives 200 × 100. For 800 ×
// 800 the ratios are 2 and 4, so the cap leaves the size alone. 7 × 3 into 2 × 1 uses 1/3, and the
// width 2.33 is cut to 2.
INSTANTIATE_TEST_SUITE_P(Boxes, ScaledToSizeTest,
                         ::testing::Values(ScaleCase{400, 200, 100, 100, 200, 100},
                                           ScaleCase{400, 200, 800, 800, 400, 200},
                                           ScaleCase{300, 300, 100, 50, 100, 100},
                                           ScaleCase{7, 3, 2, 1, 2, 1}));

// A plain test may share this suite name, because the parameterised tests are registered under the
// prefix "Boxes/".
TEST(ScaledToSizeTest, SameSizeIsTheSameObjectAndHighQualityDoublesTheBox) {
    auto image = solidImage(400, 200, kRed);
    EXPECT_EQ(scaledToSize(image, {400, 200}), image);
    // High quality turns the 100 × 50 box into 200 × 100 before the ratio is taken, so the result
    // is twice as wide as on the next line.
    auto doubled = scaledToSize(image, {100, 50}, true);
    EXPECT_EQ(doubled->pixelWidth(), 200);
    EXPECT_EQ(scaledToSize(image, {100, 50}, false)->pixelWidth(), 100);
    // Nothing to draw: the receiver comes back.
    EXPECT_EQ(scaledToSize(image, {0, 0}), image);
}

// The longer side alone decides the factor, and a square goes by its height: 100 × 100 in the box
// 50 × 80 becomes 80 × 80, wider than the box. The 200 × 100 image goes by its width, 50 / 200,
// and becomes 50 × 25. An image already smaller than the box is not enlarged.
TEST(ScaledToMaxSizeTest, FitsTheLongerSideOrKeepsTheImage) {
    UIScreen::mainScreen()->setScale(1);
    auto square = solidImage(100, 100, kRed);
    auto fitted = scaledToMaxSize(square, {50, 80});
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->size().width, 80);
    EXPECT_EQ(fitted->size().height, 80);
    auto wide = scaledToMaxSize(solidImage(200, 100, kRed), {50, 80});
    EXPECT_EQ(wide->size().width, 50);
    EXPECT_EQ(wide->size().height, 25);
    EXPECT_EQ(scaledToMaxSize(square, {300, 300}), square);
}

// The upright pixel that a stored pixel of the 3 × 2 coordinate image lands
// on, for each orientation: upright image (x, y) must show stored (sx, sy).
struct OrientationCase {
    UIImageOrientation orientation;
    int width, height;  // upright size
    int x, y, sx, sy;
};

class FixOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(FixOrientationTest, RedrawsThePixelsUpright) {
    const OrientationCase& c = GetParam();
    auto stored = coordinateImage(3, 2);
    // The stored pixels are the same; only the orientation attached to them differs, and the
    // redraw has to work it into the pixels.
    auto turned = UIImage::imageWithImage(stored, 1, c.orientation);
    // Both functions must agree on each orientation, so they share one table.
    for (auto upright : {UIImage_Orvyn::fixOrientation(turned), UIImage_Orvyn::normalizedImage(turned)}) {
        ASSERT_TRUE(upright);
        EXPECT_EQ(upright->imageOrientation(), UIImageOrientation::Up);
        EXPECT_EQ(upright->pixelWidth(), c.width);
        EXPECT_EQ(upright->pixelHeight(), c.height);
        EXPECT_EQ(upright->pixelAt(c.x, c.y), stored->pixelAt(c.sx, c.sy)) << static_cast<int>(c.orientation);
    }
}

// Down is a half turn, so the upright top left shows the stored opposite corner (2, 1). UpMirrored
// swaps left and right, DownMirrored top and bottom. The other four swap width and height, 3 × 2
// to 2 × 3; for Right the stored top left lands at the top right (1, 0), for Left at the bottom
// left (0, 2).
INSTANTIATE_TEST_SUITE_P(
    Orientations, FixOrientationTest,
    ::testing::Values(OrientationCase{UIImageOrientation::Down, 3, 2, 0, 0, 2, 1},
                      OrientationCase{UIImageOrientation::UpMirrored, 3, 2, 0, 0, 2, 0},
                      OrientationCase{UIImageOrientation::DownMirrored, 3, 2, 0, 0, 0, 1},
                      // Turned: the stored image is the upright one rotated a quarter turn.
                      OrientationCase{UIImageOrientation::Right, 2, 3, 1, 0, 0, 0},
                      OrientationCase{UIImageOrientation::Left, 2, 3, 0, 2, 0, 0},
                      OrientationCase{UIImageOrientation::RightMirrored, 2, 3, 0, 0, 0, 0},
                      OrientationCase{UIImageOrientation::LeftMirrored, 2, 3, 1, 2, 0, 0}));

// Nothing has to be redrawn for an upright image, so callers get the very object they passed in
// and must not count on a copy.
TEST(FixOrientationTest, UprightImageIsReturnedItself) {
    auto image = coordinateImage(3, 2);
    EXPECT_EQ(UIImage_Orvyn::fixOrientation(image), image);
    EXPECT_EQ(UIImage_Orvyn::normalizedImage(image), image);
    EXPECT_FALSE(UIImage_Orvyn::fixOrientation(nullptr));
}

TEST(SnapshotTest, ViewBecomesAnOpaqueImageOfItsFrameAtScreenScale) {
    UIScreen::mainScreen()->setScale(2);
    // The frame starts at (10, 10), but the snapshot starts at the view's own corner: the child at
    // its origin shows up at pixel (5, 5). 30 × 20 points at scale 2 give 60 × 40 pixels.
    auto view = New<UIView>(CGRect{10, 10, 30, 20});
    auto child = New<UIView>(CGRect{0, 0, 15, 20});
    child->setBackgroundColor(UIColor::redColor());
    view->addSubview(child);
    auto image = ConvertViewToPngImage(view);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 60);
    EXPECT_EQ(image->pixelHeight(), 40);
    EXPECT_EQ(image->pixelAt(5, 5), kRed);
    // Nothing drawn there: opaque black.
    EXPECT_EQ(image->pixelAt(50, 5), 0x000000FFu);
    EXPECT_FALSE(ConvertViewToPngImage(nullptr));
}

// The red strip covers rows 0 to 20 and the blue one rows 100 to 120, while offset 60 with height
// 40 shows rows 60 to 100. Neither strip is in view beforehand, so finding both shows that the
// whole content was drawn.
TEST(SnapshotTest, ScrollViewCaptureHoldsTheWholeContentAndRestoresTheView) {
    UIScreen::mainScreen()->setScale(1);
    auto scroll = New<UIScrollView>(CGRect{0, 0, 50, 40});
    scroll->setContentSize({50, 120});
    auto bottom = New<UIView>(CGRect{0, 100, 50, 20});
    bottom->setBackgroundColor(UIColor::blueColor());
    scroll->addSubview(bottom);
    auto top = New<UIView>(CGRect{0, 0, 50, 20});
    top->setBackgroundColor(UIColor::redColor());
    scroll->addSubview(top);
    scroll->setContentOffset({0, 60});
    auto image = captureScrollView(scroll);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 50);
    EXPECT_EQ(image->pixelHeight(), 120);
    EXPECT_EQ(image->pixelAt(10, 10), kRed);
    EXPECT_EQ(image->pixelAt(10, 110), kBlue);
    // The capture must leave the offset and the frame as it found them, or the user would see the
    // view jump.
    EXPECT_EQ(scroll->contentOffset().y, 60);
    EXPECT_EQ(scroll->frame().size.height, 40);
}

}  // namespace
