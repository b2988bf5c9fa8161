/*
 * Draws small view trees with ViewRenderer and checks chosen pixels, mostly through a fixture that
 * writes a PNG into the sandbox and reads it back, so the file path is tested along with the
 * drawing. Flat areas are compared with a colour within a small tolerance, while text is searched
 * for in a rectangle, since its exact pixels depend on the font. Coordinates in the checks are
 * pixels: at scale 2 they are twice the points used to build the views. Rendering does not lay
 * views out, so tests that depend on layout run it first. Appearance settings and registered
 * painters outlive a single render.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "support/TestEnvironment.h"
#include "render/ViewRenderer.h"
#include "uikit/CAGradientLayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UISwitch.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

namespace {

// Channels are ints so that differences can go below zero without wrapping.
struct RGBA {
    int r, g, b, a;
};

// Unpacks a pixel with red in the top byte and alpha in the lowest: 0xFF8000FF becomes 255, 128,
// 0, 255.
RGBA rgba(std::uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

::testing::AssertionResult near(RGBA got, RGBA want, int tolerance = 3) {
    // Each channel has to be within the tolerance on its own, limits included. With the default of
    // 3, an expected 128 accepts 125 to 131, which absorbs the rounding of blending.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << "," << want.a
                                         << ")";
}

constexpr RGBA kWhite{255, 255, 255, 255};
constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kGreen{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};
constexpr RGBA kClear{0, 0, 0, 0};

Ref<UIView> box(const CGRect& frame, const Ref<UIColor>& color) {
    auto v = New<UIView>(frame);
    v->setBackgroundColor(color);
    return v;
}

// Width and height are pixels; the scale only changes the size in points, so 20 pixels at scale 2
// measure 10 points.
Ref<UIImage> solidImage(int w, int h, RGBA c, CGFloat scale = 1) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i) {
        px.insert(px.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                             static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)});
    }
    return UIImage::imageWithPixels(w, h, std::move(px), scale);
}

// Clear pixels read as black with alpha 0, so the alpha test keeps them from counting as ink. The
// limit of 160 also accepts the grey edges of smoothed glyphs.
bool isDark(RGBA p) { return p.a > 0 && p.r < 160 && p.g < 160 && p.b < 160; }

class ViewRendererTest : public ::testing::Test {
protected:
    // Renders to a PNG in the sandbox and decodes it again.
    Ref<UIImage> render(const Ref<UIView>& view, CGFloat scale = 1) {
        // The counter gives each render within one test a file of its own. It starts again with
        // the next test, because gtest builds a new fixture for each, but the picture is read back
        // at once.
        auto path = testenv::sandboxRoot() / ("render" + std::to_string(++count_) + ".png");
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(ViewRenderer::renderToPNG(view, path.string(), scale));
        auto image = UIImage::imageWithContentsOfFile(path.string());
        EXPECT_TRUE(image);
        return image;
    }
    static RGBA at(const Ref<UIImage>& image, int x, int y) { return rgba(image->pixelAt(x, y)); }
    // Whether any pixel in the rectangle (pixels) satisfies the predicate.
    template <class Pred>
    static bool any(const Ref<UIImage>& image, int x0, int y0, int x1, int y1, Pred pred) {
        // The rectangle is half open and cut to the image. An empty one yields false, so an
        // EXPECT_FALSE on a band of no height passes.
        for (int y = std::max(0, y0); y < std::min(y1, image->pixelHeight()); ++y) {
            for (int x = std::max(0, x0); x < std::min(x1, image->pixelWidth()); ++x) {
                if (pred(at(image, x, y))) return true;
            }
        }
        return false;
    }
    // An opaque white ground, so blended colours can be worked out by hand and undrawn areas read
    // as white instead of clear.
    Ref<UIView> whiteRoot(CGFloat w = 40, CGFloat h = 40) { return box({0, 0, w, h}, UIColor::whiteColor()); }

    int count_ = 0;
};

TEST_F(ViewRendererTest, BackgroundsAndAlphaBlendOverWhite) {
    struct Case {
        CGFloat alpha;
        RGBA expected;
    };
    // Red over white keeps red at 255, while green and blue become 255 * (1 - alpha): 127.5 at one
    // half, 191.25 at a quarter.
    for (const Case& c : {Case{1, kRed}, Case{0.5, {255, 128, 128, 255}}, Case{0.25, {255, 191, 191, 255}}}) {
        auto root = whiteRoot();
        auto child = box({10, 10, 20, 20}, UIColor::redColor());
        child->setAlpha(c.alpha);
        root->addSubview(child);
        auto image = render(root);
        EXPECT_TRUE(near(at(image, 20, 20), c.expected)) << "alpha " << c.alpha;
        EXPECT_TRUE(near(at(image, 5, 5), kWhite));
    }
}

TEST_F(ViewRendererTest, AlphaIsAppliedToTheSubtreeAsAGroup) {
    auto root = whiteRoot();
    auto parent = New<UIView>(CGRect{0, 0, 40, 40});
    // The alpha sits on the parent, so both children are first drawn at full strength and the
    // result is faded once. Fading each child by itself would give about (191, 64, 128) in the
    // overlap instead of (255, 128, 128).
    parent->setAlpha(0.5);
    parent->addSubview(box({0, 0, 30, 30}, UIColor::blueColor()));
    parent->addSubview(box({10, 10, 30, 30}, UIColor::redColor()));
    root->addSubview(parent);
    auto image = render(root);
    // The overlap shows only the top child at half strength: no blue bleeds through.
    EXPECT_TRUE(near(at(image, 20, 20), {255, 128, 128, 255}));
    // This point lies in the blue child alone, which shows that the group was faded and not just
    // its top child.
    EXPECT_TRUE(near(at(image, 5, 5), {128, 128, 255, 255}));
}

TEST_F(ViewRendererTest, TransparentRootLeavesClearPixels) {
    // The root has no background, so whatever its child leaves free must keep alpha 0 through the
    // PNG.
    auto root = New<UIView>(CGRect{0, 0, 20, 20});
    root->addSubview(box({0, 0, 10, 10}, UIColor::greenColor()));
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 5, 5), kGreen));
    EXPECT_TRUE(near(at(image, 15, 15), kClear));
}

TEST_F(ViewRendererTest, CornerRadiusRoundsBackgroundAndClipsChildren) {
    auto root = New<UIView>(CGRect{0, 0, 40, 40});
    auto round = box({0, 0, 40, 40}, UIColor::blueColor());
    // A radius of half the side makes a circle. The centre of pixel (1,1) is about 26 points from
    // the middle and so outside, that of (20,1) about 18.5 and so inside.
    round->layer()->setCornerRadius(20);
    root->addSubview(round);
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 1, 1), kClear));
    EXPECT_TRUE(near(at(image, 20, 20), kBlue));
    EXPECT_TRUE(near(at(image, 20, 1), kBlue));

    // A square child of a rounded, clipping parent loses its corners too.
    round->setBackgroundColor(nullptr);
    // The parent's own background is gone and the child is a plain square, so the clear corner now
    // depends on the clip alone.
    round->addSubview(box({0, 0, 40, 40}, UIColor::redColor()));
    round->setClipsToBounds(true);
    image = render(root);
    EXPECT_TRUE(near(at(image, 1, 1), kClear));
    EXPECT_TRUE(near(at(image, 20, 20), kRed));
}

TEST_F(ViewRendererTest, BorderIsDrawnInsideTheBoundsAboveSubviews) {
    auto root = whiteRoot();
    // The child covers the root completely, so red at the edges proves that the border is drawn
    // after the subviews.
    root->addSubview(box({0, 0, 40, 40}, UIColor::greenColor()));
    root->layer()->setBorderWidth(4);
    root->layer()->setBorderColor(UIColor::redColor());
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 1, 20), kRed));
    // A 4 point border covers columns 36 to 39 on this side. Column 6, checked below, is already
    // past the border on the left.
    EXPECT_TRUE(near(at(image, 38, 20), kRed));
    EXPECT_TRUE(near(at(image, 20, 2), kRed));
    EXPECT_TRUE(near(at(image, 6, 20), kGreen));
}

TEST_F(ViewRendererTest, ClippingHidesChildrenOutsideTheParent) {
    for (bool clips : {true, false}) {
        auto root = whiteRoot();
        auto parent = New<UIView>(CGRect{0, 0, 20, 20});
        parent->setClipsToBounds(clips);
        // The child spans 25 to 35 while its parent ends at 20, so it lies wholly outside and
        // shows up only without clipping.
        parent->addSubview(box({25, 25, 10, 10}, UIColor::greenColor()));
        root->addSubview(parent);
        auto image = render(root);
        EXPECT_TRUE(near(at(image, 30, 30), clips ? kWhite : kGreen)) << "clips " << clips;
    }
}

TEST_F(ViewRendererTest, HiddenAndTransparentViewsAreSkippedWithTheirSubtrees) {
    auto root = whiteRoot();
    auto hidden = box({0, 0, 20, 20}, UIColor::redColor());
    // The view keeps its red background, so white at (10,10) can come only from its being skipped.
    hidden->setHidden(true);
    auto faint = box({20, 20, 20, 20}, UIColor::redColor());
    faint->setAlpha(0.005);
    faint->addSubview(box({0, 0, 20, 20}, UIColor::blueColor()));
    root->addSubview(hidden);
    root->addSubview(faint);
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 10, 10), kWhite));
    EXPECT_TRUE(near(at(image, 30, 30), kWhite));
}

TEST_F(ViewRendererTest, BoundsOriginScrollsAndTransformsMoveContent) {
    auto root = whiteRoot();
    auto scroller = New<UIView>(CGRect{0, 0, 40, 40});
    scroller->addSubview(box({0, 20, 10, 10}, UIColor::redColor()));
    // Moving the bounds origin down by 20 shifts the content up by 20: the red box at y 20 appears
    // at y 0, and its unscrolled place at (5,25) stays white.
    scroller->setBounds({0, 20, 40, 40});
    auto moved = box({20, 20, 10, 10}, UIColor::blueColor());
    // The box moves from 20..30 to 25..35 on both axes. (32,32) lies only in the new place,
    // (22,22) only in the old one.
    moved->setTransform(CGAffineTransform::makeTranslation(5, 5));
    root->addSubview(scroller);
    root->addSubview(moved);
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 5, 5), kRed));
    EXPECT_TRUE(near(at(image, 5, 25), kWhite));
    EXPECT_TRUE(near(at(image, 32, 32), kBlue));
    EXPECT_TRUE(near(at(image, 22, 22), kWhite));
}

TEST_F(ViewRendererTest, ImageContentModesPlaceTheImage) {
    // Each case names a point the image must cover and one it must leave white. A whiteAt of -1
    // means the image fills the view, so there is no such point.
    struct Case {
        UIViewContentMode mode;
        CGPoint redAt;
        CGPoint whiteAt;
    };
    // A 20 × 10 red image in a 40 × 40 view.
    const Case cases[] = {
        {UIViewContentMode::ScaleToFill, {20, 2}, {-1, -1}},
        {UIViewContentMode::ScaleAspectFit, {20, 20}, {20, 5}},   // bars above and below
        {UIViewContentMode::ScaleAspectFill, {2, 2}, {-1, -1}},   // cropped, fills the view
        {UIViewContentMode::Center, {20, 20}, {5, 20}},
        {UIViewContentMode::TopLeft, {5, 5}, {25, 5}},
        {UIViewContentMode::BottomRight, {35, 35}, {35, 25}},
        {UIViewContentMode::Top, {20, 5}, {20, 20}},
    };
    // Aspect fit enlarges by min(40/20, 40/10) = 2 to 40 by 20 and leaves bars of 10 points above
    // and below; aspect fill takes the larger factor 4 and crops the width. The other placing
    // modes keep 20 by 10: Center covers x 10..30 and y 15..25, BottomRight x 20..40 and y 30..40.
    for (const auto& c : cases) {
        auto root = whiteRoot();
        auto view = New<UIImageView>(CGRect{0, 0, 40, 40});
        view->setImage(solidImage(20, 10, kRed));
        view->setContentMode(c.mode);
        root->addSubview(view);
        auto image = render(root);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_TRUE(near(at(image, static_cast<int>(c.redAt.x), static_cast<int>(c.redAt.y)), kRed));
        if (c.whiteAt.x >= 0) {
            EXPECT_TRUE(near(at(image, static_cast<int>(c.whiteAt.x), static_cast<int>(c.whiteAt.y)), kWhite));
        }
    }
}

TEST_F(ViewRendererTest, ImagesUseTheirPointSizeAndTemplatesTakeTheTint) {
    auto root = whiteRoot();
    // 20 × 20 pixels at scale 2 is 10 × 10 points.
    auto view = New<UIImageView>(CGRect{0, 0, 40, 40});
    view->setContentMode(UIViewContentMode::TopLeft);
    // 20 pixels at scale 2 cover 10 points from the top left, so (8,8) is red and (12,12) is
    // already white.
    view->setImage(solidImage(20, 20, kRed, 2));
    auto tinted = New<UIImageView>(CGRect{20, 20, 20, 20});
    // The source is black, so green in the result means that the template supplies just its shape
    // and the tint its colour.
    tinted->setImage(solidImage(4, 4, {0, 0, 0, 255})->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate));
    tinted->setTintColor(UIColor::greenColor());
    root->addSubview(view);
    root->addSubview(tinted);
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 8, 8), kRed));
    EXPECT_TRUE(near(at(image, 12, 12), kWhite));
    EXPECT_TRUE(near(at(image, 30, 30), kGreen));
}

TEST_F(ViewRendererTest, MissingImageDrawsAGreyPlaceholderWithItsName) {
    auto root = whiteRoot(120, 60);
    auto view = New<UIImageView>(CGRect{0, 0, 120, 60});
    view->setImage(UIImage::imageNamed("no_such_icon"));
    // The placeholder is for a view without an image, so the test stops here if the lookup finds
    // one.
    ASSERT_FALSE(view->image());
    ViewRenderer::setMissingImageName(view, "no_such_icon");
    root->addSubview(view);
    auto image = render(root);
    RGBA corner = at(image, 4, 4);
    // The grey is 204 = 0.8 * 255.
    EXPECT_TRUE(near(corner, {204, 204, 204, 255}));
    // The box's grey is 204, so a value under 120 can come only from the lettering. The band is
    // the middle third, where the name is centred.
    EXPECT_TRUE(any(image, 0, 20, 120, 40, [](RGBA p) { return p.r < 120; })) << "the name is written";

    // An empty name takes the placeholder away and the white root shows again.
    ViewRenderer::setMissingImageName(view, "");
    image = render(root);
    EXPECT_TRUE(near(at(image, 4, 4), kWhite));
}

TEST_F(ViewRendererTest, ImageViewDrawsItsMissingImageNameWhileItShowsNoImage) {
    auto root = whiteRoot(120, 60);
    auto view = New<UIImageView>(CGRect{0, 0, 120, 60});
    view->setMissingImageName("banner_ads");
    root->addSubview(view);
    // The renderer reports the name that was set on the image view itself, with no call to
    // setMissingImageName on the renderer.
    EXPECT_EQ(ViewRenderer::missingImageName(*view), "banner_ads");
    auto image = render(root, 2);
    EXPECT_TRUE(near(at(image, 8, 8), {204, 204, 204, 255})) << "grey box";
    // At scale 2 these rows are points 20 to 40, the middle third of the view.
    EXPECT_TRUE(any(image, 0, 40, 240, 80, [](RGBA p) { return p.r < 120; })) << "the name is written";

    view->setImage(solidImage(4, 4, kRed));
    image = render(root, 2);
    EXPECT_TRUE(near(at(image, 8, 8), kRed)) << "an image replaces the placeholder";
    // Red has 255 in its first channel, so a dark pixel here would be left over from the written
    // name.
    EXPECT_FALSE(any(image, 0, 0, 240, 120, [](RGBA p) { return p.r < 120; }));

    // The highlighted image counts only while highlighted.
    view->setImage(nullptr);
    view->setHighlightedImage(solidImage(4, 4, kBlue));
    view->setHighlighted(true);
    // The highlighted image is being shown, so nothing is missing although the normal image is
    // null. Leaving the highlighted state brings the name back.
    EXPECT_EQ(ViewRenderer::missingImageName(*view), "");
    view->setHighlighted(false);
    EXPECT_EQ(ViewRenderer::missingImageName(*view), "banner_ads");

    // The renderer's old call marks the image view itself.
    ViewRenderer::setMissingImageName(view, "");
    // Clearing through the renderer has to clear the view's own property, otherwise the two could
    // disagree about what is missing.
    EXPECT_EQ(view->missingImageName(), "");
    image = render(root, 2);
    EXPECT_TRUE(near(at(image, 8, 8), kWhite));
}

TEST_F(ViewRendererTest, LabelDrawsItsMeasuredLinesAndNothingBelow) {
    auto root = whiteRoot(120, 80);
    auto label = New<UILabel>(CGRect{0, 0, 120, 80});
    label->setFont(UIFont::systemFontOfSize(12));
    label->setNumberOfLines(2);
    label->setText("The quick brown fox jumps over the lazy dog and keeps on running far away");
    root->addSubview(label);
    // The expected positions come from the label's own layout, so the test ties drawing to
    // measuring and needs no fixed glyph coordinates. The two asserts below make sure that the
    // text really is cut at two lines.
    TextLayout layout = label->textLayout();
    ASSERT_EQ(layout.lines.size(), 2u);
    ASSERT_TRUE(layout.truncated);
    CGRect text = label->textRectForBounds(label->bounds(), 2);
    auto image = render(root);
    const int top = static_cast<int>(text.minY()), bottom = static_cast<int>(std::ceil(text.maxY()));
    for (const auto& line : layout.lines) {
        // Line positions are relative to the text rectangle, which need not start at the top of
        // the label, so its top is added.
        int y0 = top + static_cast<int>(line.y), y1 = y0 + static_cast<int>(line.height);
        EXPECT_TRUE(any(image, 0, y0, 120, y1, isDark)) << "line at " << line.y;
    }
    // One extra row leaves room for smoothed edges at the rounded-up bottom.
    EXPECT_FALSE(any(image, 0, bottom + 1, 120, 80, isDark)) << "nothing below the last line";
    EXPECT_FALSE(any(image, 0, 0, 120, top - 1, isDark)) << "nothing above the first line";
    // Nothing right of the widest measured line.
    int right = static_cast<int>(std::ceil(layout.size.width)) + 1;
    // This holds because the text starts at the left edge; the limit is the widest line rounded up
    // plus one pixel.
    EXPECT_FALSE(any(image, right, 0, 120, 80, isDark));
}

TEST_F(ViewRendererTest, LabelLowerThanItsLineStillShowsTheLineCentred) {
    auto root = whiteRoot(120, 40);
    // The frame is 6 points high at y 15, less than one line of 16 point text needs. The line is
    // centred on the middle at 3, so its rectangle begins above the bounds and ends below them.
    auto label = New<UILabel>(CGRect{0, 15, 120, 6});
    label->setFont(UIFont::systemFontOfSize(16));
    label->setText("Hg");
    root->addSubview(label);
    const CGRect text = label->textRectForBounds(label->bounds(), 1);
    EXPECT_LT(text.minY(), 0);
    EXPECT_GT(text.maxY(), 6);
    EXPECT_DOUBLE_EQ(text.midY(), 3) << "centred on the bounds";
    auto image = render(root);
    // The label covers rows 15 to 20 of the root. Ink above must come from the H and ink below
    // from the g, which also shows that the label does not clip its text.
    EXPECT_TRUE(any(image, 0, 5, 120, 15, isDark)) << "the capital stands out above";
    EXPECT_TRUE(any(image, 0, 21, 120, 30, isDark)) << "the descender stands out below";
    EXPECT_FALSE(any(image, 0, 0, 120, 4, isDark));

    // A second line needs room of its own.
    label->setNumberOfLines(0);
    label->setFrame(CGRect{0, 15, 30, 6});
    // With no limit on the number of lines, the rectangle still keeps the full height of one line,
    // rounded up, although the bounds are only 6 points high.
    EXPECT_DOUBLE_EQ(label->textRectForBounds(label->bounds(), 0).height(), std::ceil(label->textLayout().lines.front().height));
}

TEST_F(ViewRendererTest, LabelAlignmentColourAndHighlight) {
    auto root = whiteRoot(200, 20);
    auto label = New<UILabel>(CGRect{0, 0, 200, 20});
    label->setText("right");
    label->setTextAlignment(NSTextAlignment::Right);
    label->setTextColor(UIColor::redColor());
    root->addSubview(label);
    auto image = render(root);
    // The limits are loose enough for the inner part of smoothed strokes but reject white, which
    // has green and blue at 255.
    auto reddish = [](RGBA p) { return p.r > 200 && p.g < 120 && p.b < 120; };
    EXPECT_FALSE(any(image, 0, 0, 140, 20, reddish));
    EXPECT_TRUE(any(image, 140, 0, 200, 20, reddish));

    // Setting the colour is not enough; it applies once the label is highlighted. The alignment
    // has to stay, so blue is looked for in the same right-hand 60 points.
    label->setHighlightedTextColor(UIColor::blueColor());
    label->setHighlighted(true);
    image = render(root);
    // The whole label is searched, so a mixture of the normal and highlighted colours would fail.
    EXPECT_FALSE(any(image, 0, 0, 200, 20, reddish));
    EXPECT_TRUE(any(image, 140, 0, 200, 20, [](RGBA p) { return p.b > 200 && p.r < 120; }));
}

TEST_F(ViewRendererTest, AttributedRunsKeepTheirColours) {
    auto root = whiteRoot(200, 30);
    auto label = New<UILabel>(CGRect{0, 0, 200, 30});
    NSTextAttributes red, blue;
    red.foregroundColor = UIColor::redColor();
    red.font = UIFont::systemFontOfSize(20);
    blue.foregroundColor = UIColor::blueColor();
    blue.font = UIFont::systemFontOfSize(20);
    auto text = NSMutableAttributedString::copyOf(*NSAttributedString::withString("MMMM", red));
    // Both runs have the same letters and size and so the same width. The second should therefore
    // begin at 68 and end at 136 points.
    text->appendAttributedString(*NSAttributedString::withString("MMMM", blue));
    label->setAttributedText(text);
    root->addSubview(label);
    auto image = render(root);
    // Each run is drawn where the text model puts it: 4 × 0.85 em = 68 pt.
    EXPECT_TRUE(any(image, 0, 0, 68, 30, [](RGBA p) { return p.r > 200 && p.b < 100 && p.g < 100; }));
    // Blue left of 68 would mean that the second run was placed by widths other than those of the
    // text model.
    EXPECT_FALSE(any(image, 0, 0, 68, 30, [](RGBA p) { return p.b > 200 && p.r < 100; }));
    EXPECT_TRUE(any(image, 68, 0, 140, 30, [](RGBA p) { return p.b > 200 && p.r < 100; }));
}

// A segmented control draws each title in its state's colour, font and
// background, and its segments on their state's picture instead of the tint.
// One case per look the app's bars use; in each the chosen title stands out
// from what it is drawn on.
TEST_F(ViewRendererTest, SegmentedTitlesAndBackgroundsFollowTheirState) {
    auto greenish = [](RGBA p) { return p.g > 150 && p.r < 100 && p.b < 100; };
    auto bluish = [](RGBA p) { return p.b > 150 && p.r < 100 && p.g < 100; };
    auto reddish = [](RGBA p) { return p.r > 150 && p.g < 100 && p.b < 100; };
    auto whitish = [](RGBA p) { return p.r > 230 && p.g > 230 && p.b > 230; };
    // Matches the chosen title's colour (254, 154, 8). The band on green keeps out both red and
    // white.
    auto orangish = [](RGBA p) { return p.r > 200 && p.g > 120 && p.g < 190 && p.b < 60; };
    // Centred on the picture's colour 0xED, 0xEE, 0xF0, which is 237, 238, 240. The upper limits
    // keep pure white from passing.
    auto greyish = [](RGBA p) { return p.r > 225 && p.r < 245 && p.b > 230 && p.b < 250; };
    enum class Look { Tinted, GreyPictures, ClearTintTitleBackgrounds, Pictures };
    struct Case {
        const char* name;
        Look look;
        // The fill behind the chosen title and the chosen title's own colour.
        std::function<bool(RGBA)> fill, title;
    };
    const std::vector<Case> cases = {
        {"tinted, default titles (the font size panel)", Look::Tinted, bluish, whitish},
        {"grey pictures, titles in colours of their own (the hero tabs)", Look::GreyPictures, greyish, orangish},
        {"clear tint, title backgrounds (the match days)", Look::ClearTintTitleBackgrounds, bluish, whitish},
        {"pictures behind the segments (the striped bars)", Look::Pictures, reddish, bluish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both titles are the same, so differences between the halves come from state alone. Each
        // segment should take 100 of the 200 points.
        auto segments = New<UISegmentedControl>(std::vector<std::string>{"MM", "MM"});
        segments->setFrame({0, 0, 200, 30});
        NSTextAttributes normal;
        // The sizes 10 and 24 are far apart so that the top ten rows can tell them apart: a small
        // title centred in 30 points stays below them, a large one reaches into them.
        normal.font = UIFont::systemFontOfSize(10);
        normal.foregroundColor = UIColor::greenColor();
        NSTextAttributes selected;
        selected.font = UIFont::systemFontOfSize(24);
        switch (c.look) {
            case Look::Tinted: segments->setTintColor(UIColor::blueColor()); break;
            case Look::GreyPictures:
                segments->setTintColor(UIColor::blueColor());
                // This look sets a tint as well as pictures, so the checks can show that the
                // pictures replace the tint fill.
                selected.foregroundColor = UIColor::colorWithRed(254 / 255.0, 154 / 255.0, 8 / 255.0, 1);
                segments->setBackgroundImage(solidImage(4, 4, {0xed, 0xee, 0xf0, 255}), UIControlStateNormal);
                segments->setBackgroundImage(solidImage(4, 4, {0xed, 0xee, 0xf0, 255}), UIControlStateSelected);
                break;
            case Look::ClearTintTitleBackgrounds:
                segments->setTintColor(UIColor::clearColor());
                selected.foregroundColor = UIColor::whiteColor();
                // A background behind the title's text, not behind the segment: the corner of the
                // segment is checked to be free of it further down.
                selected.backgroundColor = UIColor::blueColor();
                break;
            case Look::Pictures:
                selected.foregroundColor = UIColor::blueColor();
                segments->setBackgroundImage(solidImage(4, 4, kWhite), UIControlStateNormal);
                segments->setBackgroundImage(solidImage(4, 4, kRed), UIControlStateSelected);
                break;
        }
        // The tinted look sets no attributes, so it tests the control's default title colours.
        if (c.look != Look::Tinted) {
            segments->setTitleTextAttributes(normal, UIControlStateNormal);
            segments->setTitleTextAttributes(selected, UIControlStateSelected);
        }
        // Segment 1 is the right half, x 100 to 200, where the chosen state's checks look.
        segments->setSelectedSegmentIndex(1);
        auto root = whiteRoot(200, 30);
        root->addSubview(segments);
        auto image = render(root);
        EXPECT_TRUE(any(image, 100, 0, 200, 30, c.fill)) << "what the chosen title is drawn on";
        // This area is smaller than the segment, so pixels at its edges cannot be taken for the
        // title.
        EXPECT_TRUE(any(image, 110, 3, 190, 27, c.title)) << "the chosen title stands out from its fill";
        // The checks below depend on the green normal title and on the two font sizes, which this
        // look does not set.
        if (c.look == Look::Tinted) continue;
        EXPECT_TRUE(any(image, 0, 0, 100, 30, greenish)) << "the normal title's colour";
        // The same ten rows in which the chosen title must show ink below.
        EXPECT_FALSE(any(image, 0, 0, 100, 10, greenish)) << "the normal title's small font";
        EXPECT_TRUE(any(image, 100, 0, 200, 10, c.title)) << "the chosen title's large font";
        if (c.look == Look::Pictures) {
            // (102,2) lies in the corner of the chosen segment, away from the title, so it shows
            // what fills the segment itself.
            EXPECT_TRUE(reddish(at(image, 102, 2))) << "the selected picture";
            EXPECT_TRUE(whitish(at(image, 2, 2))) << "the normal picture";
            // Halfway down the left edge, where a frame in the tint colour would run.
            EXPECT_TRUE(whitish(at(image, 0, 15))) << "no frame";
        }
        if (c.look == Look::ClearTintTitleBackgrounds) {
            // The blue belongs to the title's background and must not spread to the corner of the
            // segment.
            EXPECT_TRUE(whitish(at(image, 102, 2))) << "no tint fill";
        }
        if (c.look == Look::GreyPictures) {
            EXPECT_TRUE(greyish(at(image, 102, 2))) << "the grey picture, no tint fill";
            EXPECT_TRUE(greyish(at(image, 0, 15))) << "no frame";
        }
    }
}

// A navigation bar right under the status bar runs its colour up behind the
// status bar, on a pushed screen as on the first; a bar lower down does not.
TEST_F(ViewRendererTest, ANavigationBarAtTheTopFillsTheStatusBarArea) {
    // The appearance is shared by navigation bars outside this test as well, so it is reset at the
    // end. The checks in between do not return from the test when they fail, so the reset is still
    // reached.
    UINavigationBar::appearance().barTintColor = UIColor::colorWithRed(0x1b / 255.0, 0x28 / 255.0, 0x38 / 255.0, 1);
    auto first = New<UIViewController>();
    auto nav = New<UINavigationController>(first);
    auto window = New<UIWindow>();
    window->setBackgroundColor(UIColor::whiteColor());
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    const RGBA navy{0x1b, 0x28, 0x38, 255};
    // Both rounds use the same controller, so the order matters: the first screen is drawn before
    // the second is pushed.
    for (const bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed" : "first");
        if (pushed) {
            nav->pushViewController(New<UIViewController>(), false);
            // Rendering does not lay anything out, so the pushed screen needs this before it is
            // drawn.
            window->layoutIfNeeded();
        }
        auto image = render(window);
        EXPECT_TRUE(near(at(image, 100, 5), navy)) << "the status bar area";
        EXPECT_TRUE(near(at(image, 100, 40), navy)) << "the bar";
    }
    auto other = New<UIWindow>(CGRect{0, 0, 200, 200});
    other->setBackgroundColor(UIColor::whiteColor());
    // The bar starts at y 100. Ten points above it must stay white, so its colour is not simply
    // extended upwards wherever a bar stands.
    auto lower = New<UINavigationBar>(CGRect{0, 100, 200, 44});
    lower->setBarTintColor(UIColor::redColor());
    other->addSubview(lower);
    auto image = render(other);
    EXPECT_TRUE(near(at(image, 100, 90), kWhite));
    EXPECT_TRUE(near(at(image, 100, 110), kRed));
    UINavigationBar::resetAppearanceForTesting();
}

TEST_F(ViewRendererTest, CjkTextIsDrawnWithinItsMeasuredWidth) {
    auto root = whiteRoot(200, 30);
    auto label = New<UILabel>(CGRect{0, 0, 200, 30});
    label->setFont(UIFont::systemFontOfSize(20));
    label->setText("你好世界");
    root->addSubview(label);
    auto image = render(root);
    // Four ideographs of 1 em each.
    EXPECT_TRUE(any(image, 0, 0, 80, 30, isDark));
    EXPECT_TRUE(any(image, 60, 0, 80, 30, isDark)) << "the last ideograph is drawn";
    // Four characters of 20 points end at 80. The two pixels up to 82 allow for smoothing at the
    // edge.
    EXPECT_FALSE(any(image, 82, 0, 200, 30, isDark));
}

TEST_F(ViewRendererTest, ScaleMultipliesPixelDimensions) {
    auto window = New<UIWindow>(CGRect{0, 0, 375, 667});
    window->setBackgroundColor(UIColor::whiteColor());
    auto one = ViewRenderer::renderToImage(window, 1);
    auto two = ViewRenderer::renderToImage(window, 2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->pixelWidth(), 375);
    EXPECT_EQ(one->pixelHeight(), 667);
    EXPECT_EQ(two->pixelWidth(), 750);
    EXPECT_EQ(two->pixelHeight(), 1334);
    // The size in points stays 375: the image keeps its scale instead of reporting pixels.
    EXPECT_EQ(two->size().width, 375);

    auto root = whiteRoot(10, 10);
    // Five points become ten pixels, so pixel 9 is still red and pixel 11 is white.
    root->addSubview(box({0, 0, 5, 5}, UIColor::redColor()));
    auto image = render(root, 2);
    EXPECT_TRUE(near(at(image, 9, 9), kRed));
    EXPECT_TRUE(near(at(image, 11, 11), kWhite));
}

// The view itself can be drawn, so the failures that use it come from the scale or the path. The
// others are a null view, a width of zero and a width of 100000.
TEST_F(ViewRendererTest, BadArgumentsRenderNothing) {
    auto view = whiteRoot(10, 10);
    EXPECT_FALSE(ViewRenderer::renderToImage(nullptr, 1));
    EXPECT_FALSE(ViewRenderer::renderToImage(view, 0));
    EXPECT_FALSE(ViewRenderer::renderToImage(view, -1));
    EXPECT_FALSE(ViewRenderer::renderToImage(New<UIView>(CGRect{0, 0, 0, 10}), 1));
    EXPECT_FALSE(ViewRenderer::renderToImage(whiteRoot(100000, 10), 1));
    // The directories are not created by the test, and the renderer has to report the failed write
    // by returning false.
    EXPECT_FALSE(ViewRenderer::renderToPNG(view, (testenv::sandboxRoot() / "missing/dir/x.png").string(), 1));
}

TEST_F(ViewRendererTest, ShapeAndGradientLayers) {
    auto root = whiteRoot();
    auto shape = CAShapeLayer::layer();
    shape->setFrame({0, 0, 40, 40});
    auto path = UIBezierPath::bezierPath();
    path->moveToPoint({0, 10});
    // A line at y 10 with a width of 4 covers y 8 to 12. Ending the stroke at 0.5 stops it at x
    // 20, so (10,10) is red and (30,10) white.
    path->addLineToPoint({40, 10});
    shape->setPath(path);
    shape->setFillColor(nullptr);
    shape->setStrokeColor(UIColor::redColor());
    shape->setLineWidth(4);
    shape->setStrokeEnd(0.5);
    auto gradient = CAGradientLayer::layer();
    // The layer covers rows 20 to 39 and is expected to run from top to bottom. The middle of its
    // first row is 0.5/20 = 2.5% along, which gives red of about 249 and blue of about 6, hence
    // the limits of 230 and 25.
    gradient->setFrame({0, 20, 40, 20});
    gradient->setColors({UIColor::redColor(), UIColor::blueColor()});
    root->layer()->addSublayer(shape);
    root->layer()->addSublayer(gradient);
    auto image = render(root);
    EXPECT_TRUE(near(at(image, 10, 10), kRed));
    EXPECT_TRUE(near(at(image, 30, 10), kWhite));
    RGBA top = at(image, 20, 20), bottom = at(image, 20, 39);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
}

// A dimming layer with holes: the layer's rule decides, so the same path
// leaves its inner rectangles clear under even-odd and fills them under
// non-zero; where two holes overlap, even-odd darkens again.
TEST_F(ViewRendererTest, ShapeLayerFillRuleCutsHoles) {
    struct Case {
        const char* rule;
        bool holeClear;
    };
    // A rule name that is not known must act like non-zero.
    for (const Case& c : {Case{kCAFillRuleEvenOdd, true}, Case{kCAFillRuleNonZero, false}, Case{"other", false}}) {
        SCOPED_TRACE(c.rule);
        auto root = whiteRoot();
        auto shape = CAShapeLayer::layer();
        shape->setFrame({0, 0, 40, 40});
        // The rectangles are all built by the same call and run the same way round, so their
        // windings add up. (10,10) and (22,22) lie in two of them: an even count is clear, a
        // winding of two is filled. (30,30) lies in three, which both rules fill.
        auto path = UIBezierPath::bezierPathWithRect({0, 0, 40, 40});
        path->appendPath(*UIBezierPath::bezierPathWithRect({5, 5, 10, 10}));
        path->appendPath(*UIBezierPath::bezierPathWithRect({20, 20, 15, 15}));
        path->appendPath(*UIBezierPath::bezierPathWithRect({25, 25, 15, 15}));
        shape->setPath(path);
        shape->setFillRule(c.rule);
        shape->setFillColor(UIColor::blueColor());
        root->layer()->addSublayer(shape);
        auto image = render(root);
        EXPECT_TRUE(near(at(image, 2, 2), kBlue));
        // For the cases without holes this asks just that the pixel is not white.
        EXPECT_EQ(near(at(image, 10, 10), kWhite), c.holeClear);
        EXPECT_EQ(near(at(image, 22, 22), kWhite), c.holeClear);
        EXPECT_TRUE(near(at(image, 30, 30), kBlue)) << "the overlap of two holes is dark under either rule";
    }
}

// A view class the library does not know, with its painter registered from outside.
class BadgeView : public UIView {
public:
    using UIView::UIView;
    // Runs while the renderer is drawing, when a current context has to exist. It fills a 5 by 5
    // square in the corner, which the ellipse of the registered painter does not reach.
    void drawRect(const CGRect& rect) override {
        ASSERT_TRUE(RenderContext::current());
        RenderContext::current()->fillRect({rect.origin.x, rect.origin.y, 5, 5}, UIColor::blueColor());
    }
};

TEST_F(ViewRendererTest, RegisteredPaintersAndDrawRectDrawCustomViews) {
    // Painters are found by view type. This entry is not removed afterwards, but BadgeView exists
    // only within this file.
    ViewRenderer::registerPainter<BadgeView>([](BadgeView& view, RenderContext& context) {
        context.fillEllipse(view.bounds(), UIColor::greenColor());
    });
    auto root = whiteRoot();
    root->addSubview(New<BadgeView>(CGRect{0, 0, 40, 40}));
    auto image = render(root);
    // The three points separate the sources: the middle comes from the painter, the top left from
    // drawRect, and the top right is reached by neither and shows the root.
    EXPECT_TRUE(near(at(image, 20, 20), kGreen));
    EXPECT_TRUE(near(at(image, 2, 2), kBlue));
    EXPECT_TRUE(near(at(image, 38, 1), kWhite));
    // Other views keep their painters.
    EXPECT_TRUE(ViewRenderer::painterFor(*New<UILabel>()));
    // A painter registered for a subclass must not be found for its base class.
    EXPECT_FALSE(ViewRenderer::painterFor(*New<UIView>()));
}

TEST_F(ViewRendererTest, TextFieldBorderAndPlaceholder) {
    // The grey root makes both the white field and its cut-off corners visible.
    auto root = box({0, 0, 160, 40}, UIColor::colorWithWhite(0.5, 1));
    auto field = New<UITextField>(CGRect{10, 5, 140, 30});
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    field->setPlaceholder("请输入昵称");
    root->addSubview(field);
    // Rendering leaves layout alone, so the field has to place its placeholder label beforehand.
    root->layoutIfNeeded();
    auto image = render(root, 2);
    EXPECT_TRUE(near(at(image, 280, 14), kWhite)) << "white field";
    // The field's frame starts at (10,5) points, so this is its very first pixel, which the
    // rounding leaves to the grey root.
    EXPECT_TRUE(near(at(image, 20, 10), {128, 128, 128, 255}, 3)) << "rounded corner";
    // The placeholder label draws inside the field.
    EXPECT_TRUE(any(image, 20, 10, 300, 70, [](RGBA p) { return p.r < 230 && p.r > 60; }));
}

TEST_F(ViewRendererTest, TableCellsDrawTheirSeparator) {
    for (auto style : {UITableViewCellSeparatorStyle::SingleLine, UITableViewCellSeparatorStyle::None}) {
        auto table = New<UITableView>(CGRect{0, 0, 100, 40});
        table->setBackgroundColor(UIColor::whiteColor());
        table->setSeparatorStyle(style);
        table->setSeparatorColor(UIColor::redColor());
        auto cell = New<UITableViewCell>();
        cell->setFrame({0, 0, 100, 20});
        cell->setBackgroundColor(UIColor::whiteColor());
        // The cell is added by hand, with no data source, and the separator's style and colour are
        // set on the table around it.
        table->addSubview(cell);
        auto image = render(table, 2);
        bool line = style == UITableViewCellSeparatorStyle::SingleLine;
        // The cell is 20 points high, so row 39 is its last pixel row at scale 2. The line is
        // thin: row 37 must be white again.
        EXPECT_TRUE(near(at(image, 100, 39), line ? kRed : kWhite));
        // Pixel 10 is 5 points from the left edge, before the separator starts.
        EXPECT_TRUE(near(at(image, 10, 39), kWhite)) << "inset from the left";
        EXPECT_TRUE(near(at(image, 100, 37), kWhite));
    }
}

// Walks the tree from parent to children in order, so two lists taken from an unchanged tree can
// be compared entry by entry. Bounds are kept as well as frames because scrolling changes only the
// bounds.
void collectFrames(const Ref<UIView>& view, std::vector<std::pair<CGRect, CGRect>>& out) {
    out.emplace_back(view->frame(), view->bounds());
    for (const auto& sub : view->subviews()) collectFrames(sub, out);
}

// Builds a screen of 375 by 667 points with many kinds of view, for the two tests that need a
// realistic tree. It is laid out before it is returned, so a later change in the tree comes from
// the test itself.
Ref<UIWindow> demoScreen() {
    auto window = New<UIWindow>(CGRect{0, 0, 375, 667});
    window->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    auto bar = box({0, 0, 375, 64}, UIColor::colorWithRed(0.1, 0.12, 0.2, 1));
    auto title = New<UILabel>(CGRect{0, 20, 375, 44});
    title->setText("英雄资料");
    title->setFont(UIFont::boldSystemFontOfSize(17));
    title->setTextColor(UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignment::Center);
    bar->addSubview(title);
    auto body = New<UILabel>(CGRect{16, 80, 343, 60});
    body->setNumberOfLines(0);
    body->setFont(UIFont::systemFontOfSize(15));
    body->setText("每日任务已刷新，完成三场对局即可领取奖励。Daily quests refreshed.");
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({16, 160, 343, 44});
    button->setBackgroundColor(UIColor::systemBlueColor());
    button->layer()->setCornerRadius(8);
    button->setTitle("开始匹配", UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    auto avatar = New<UIImageView>(CGRect{16, 224, 80, 80});
    avatar->setImage(solidImage(8, 8, {240, 160, 40, 255}));
    // Half of the 80 point side, so clipping turns the square picture into a circle.
    avatar->layer()->setCornerRadius(40);
    avatar->setClipsToBounds(true);
    auto missing = New<UIImageView>(CGRect{112, 224, 120, 80});
    // This view gets no image, so the screen includes a placeholder box as well.
    ViewRenderer::setMissingImageName(missing, "hero_banner");
    auto toggle = New<UISwitch>(CGRect{248, 248, 51, 31});
    toggle->setOn(true, false);
    auto field = New<UITextField>(CGRect{16, 320, 343, 36});
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    field->setPlaceholder("搜索召唤师");
    auto table = New<UITableView>(CGRect{0, 372, 375, 132});
    table->setBackgroundColor(UIColor::whiteColor());
    // Three cells of 44 points fill the table's height of 132 exactly.
    for (int i = 0; i < 3; ++i) {
        auto cell = New<UITableViewCell>();
        cell->setFrame({0, 44.0 * i, 375, 44});
        cell->setBackgroundColor(UIColor::whiteColor());
        auto text = New<UILabel>(CGRect{15, 0, 300, 44});
        text->setText(i == 0 ? "战绩" : i == 1 ? "英雄" : "设置");
        cell->addSubview(text);
        table->addSubview(cell);
    }
    for (const auto& v : std::vector<Ref<UIView>>{bar, body, button, avatar, missing, toggle, field, table}) {
        window->addSubview(v);
    }
    window->layoutIfNeeded();
    return window;
}

TEST_F(ViewRendererTest, RenderingNeverChangesLayout) {
    auto window = demoScreen();
    // Added after demoScreen has run its layout, so this label is still waiting for one when the
    // window is drawn.
    auto label = New<UILabel>(CGRect{0, 400, 10, 10});
    label->setText("a text much longer than its frame");
    window->addSubview(label);  // marked for layout and not laid out
    std::vector<std::pair<CGRect, CGRect>> before, after;
    collectFrames(window, before);
    std::size_t subviews = window->subviews().size();
    ASSERT_TRUE(ViewRenderer::renderToImage(window, 2));
    collectFrames(window, after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(window->subviews().size(), subviews);
    // The flag has to survive the drawing. Clearing it would mean that the renderer had laid the
    // label out, or that a later layout pass would skip it.
    EXPECT_TRUE(label->needsLayout());
}

TEST_F(ViewRendererTest, DemoScreenRendersToAPngOfTheScreenSize) {
    auto window = demoScreen();
    auto path = testenv::sandboxRoot() / "demo.png";
    // The checks below read this file, so there is no point in going on if it was not written.
    ASSERT_TRUE(ViewRenderer::renderToPNG(window, path.string(), 2));
    // Set RENDER_DEMO_PNG to keep a copy for looking at.
    if (const char* keep = std::getenv("RENDER_DEMO_PNG")) std::filesystem::copy_file(path, keep,
        std::filesystem::copy_options::overwrite_existing);
    auto image = UIImage::imageWithContentsOfFile(path.string());
    ASSERT_TRUE(image);
    // 375 by 667 points at scale 2.
    EXPECT_EQ(image->pixelWidth(), 750);
    EXPECT_EQ(image->pixelHeight(), 1334);
    // The bar's colour at the top, the button's blue in its middle.
    EXPECT_TRUE(near(at(image, 10, 10), {26, 31, 51, 255}));
    // The button spans y 160 to 204 points, so its middle is at 182. Pixel 40 is 20 points from
    // the left, inside the button and clear of the centred title.
    EXPECT_TRUE(near(at(image, 40, 2 * 182), {0, 122, 255, 255}));
}

}  // namespace
