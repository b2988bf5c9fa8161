// The avatar screen's arithmetic: bars and frame per screen, the working
// copy and display size of a photo, the starting zoom, the square cut out
// inside the frame's line, and the nick cut to 24 width units.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/KWUiKit/SetHeadImageViewController.h"
#include "KitTestSupport.h"

namespace velmorkittest {
namespace {

TEST(KitCropMathTest, BarsAndFramePerScreen) {
    struct Case {
        CGSize screen;
        CGFloat bar;
    };
    for (const Case& c : {Case{{320, 568}, 124}, Case{{375, 667}, 146}, Case{{414, 736}, 161}, Case{{568, 320}, 124}}) {
        UIScreen::mainScreen()->setBounds(CGRect{0, 0, c.screen.width, c.screen.height});
        const CGSize size = SetHeadImageViewController::screenSizeOrientationIndependent();
        EXPECT_EQ(size.width, std::min(c.screen.width, c.screen.height));
        EXPECT_EQ(SetHeadImageViewController::barHeight(size), c.bar) << c.screen.width;
    }
}

TEST(KitCropMathTest, PhotosAreReducedShownAndCutInsideTheFrame) {
    struct Case {
        int width, height;   // the photo's pixels
        CGFloat frame;       // the frame's side (the screen's width)
        int workW, workH;    // the working copy
        CGFloat zoom;        // the starting zoom
        CGFloat cropSide;    // the side of the cut at the starting zoom, photo units
    };
    const Case cases[] = {
        {4000, 3000, 320, 2048, 1536, 0.2083f, 1526.4},
        {640, 640, 320, 640, 640, 0.5, 636},
        {2048, 2048, 320, 2048, 2048, 0.15625, 2035.2},
        // On a wider screen the cut follows the real frame.
        {640, 640, 375, 640, 640, 375.0f / 640, 373 / (375.0f / 640)},
        {1000, 2000, 375, 1000, 2000, 0.375, 373 / 0.375},
    };
    for (const Case& c : cases) {
        const auto work = SetHeadImageViewController::workingImage(photo(c.width, c.height));
        ASSERT_TRUE(work);
        EXPECT_EQ(work->pixelWidth(), c.workW);
        EXPECT_EQ(work->pixelHeight(), c.workH);
        const CGSize display = SetHeadImageViewController::ajustDisplaySize(work->size(), c.frame);
        EXPECT_EQ(std::min(display.width, display.height), c.frame);
        const float zoom = static_cast<float>(display.width / work->size().width);
        EXPECT_NEAR(zoom, c.zoom, 1e-3) << c.width << "x" << c.height;
        const CGFloat bar = 146;
        const CGRect cut = SetHeadImageViewController::cropRect(zoom, CGPoint{10, -bar}, bar, c.frame);
        EXPECT_NEAR(cut.size.width, c.cropSide, 0.5);
        EXPECT_EQ(cut.size.width, cut.size.height);
        EXPECT_NEAR(cut.origin.x, 11 / zoom, 1e-3);
        EXPECT_NEAR(cut.origin.y, 1 / zoom, 1e-3);
    }
    EXPECT_EQ(SetHeadImageViewController::cropRect(0, CGPoint{}, 146, 375).size.width, 0) << "no zoom, no cut";
}

TEST(KitCropMathTest, CutsAndRedrawsPixels) {
    const auto source = photo(100, 80);
    const auto part = SetHeadImageViewController::getSubImage(source, CGRect{40, 10, 30, 200});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->pixelWidth(), 30);
    EXPECT_EQ(part->pixelHeight(), 70) << "clipped to the bitmap";
    EXPECT_EQ(part->pixelAt(0, 0) >> 24, 220u) << "red half";
    EXPECT_EQ(part->pixelAt(29, 0) >> 24, 30u) << "blue half";
    EXPECT_FALSE(SetHeadImageViewController::getSubImage(source, CGRect{120, 0, 10, 10})) << "outside";
    EXPECT_FALSE(SetHeadImageViewController::getSubImage(nullptr, CGRect{0, 0, 10, 10}));
    const auto scaled = SetHeadImageViewController::imageWithImage(source, CGSize{50, 40});
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->pixelWidth(), 50);
    EXPECT_EQ(scaled->pixelHeight(), 40);
    EXPECT_EQ(scaled->scale(), 1);
    EXPECT_FALSE(SetHeadImageViewController::imageWithImage(source, CGSize{0, 10}));
}

TEST(KitCropMathTest, NicksAreCutToTwentyFourUnits) {
    struct Case {
        std::string in, out;
    };
    const std::string han = "星";
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    const Case cases[] = {
        {repeat("a", 30), repeat("a", 23) + "…"},
        {repeat("a", 24), repeat("a", 24)},
        {repeat(han, 12), repeat(han, 12)},
        {repeat(han, 13), repeat(han, 11) + "…"},
        {repeat("é", 24), repeat("é", 24)},  // up to U+00FF one unit each
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetHeadImageViewController::stringByKWOSDKTruncateWithDotAtLimit(24, c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace velmorkittest
