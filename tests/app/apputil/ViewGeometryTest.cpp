// Frame accessors and decorations of every view, the search bar colour, block
// buttons and round avatars.
#include <gtest/gtest.h>

#include "6_util/BlockButton.h"
#include "6_util/UIImageView+CirelImage.h"
#include "6_util/UISearchBar+Common.h"
#include "6_util/UIView+OVView.h"
#include "AppUtilTestSupport.h"
#include "core/RunLoop.h"
#include "support/TestEnvironment.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/CALayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

namespace V = UIView_OVView;
using apputiltest::AppUtilTest;

// Compares two frames field by field and without tolerance; the values used here, such as 49.5 and
// 0.5, are exact in binary. The setter table applies one change per row to the same starting
// frame, while the decoration tests add lines, layers or tips to bare views and inspect what is
// left among the subviews or sublayers. The button tests need the app fixture with its root view,
// and one avatar test loads its picture from a local HTTP server.
bool sameRect(const CGRect& a, const CGRect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// The expected value is the whole frame, so a setter that also disturbs another field fails its
// row.
struct FrameCase {
    const char* name;
    std::function<void(UIView&)> change;
    CGRect expected;
};

class FrameSetters : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameSetters, ChangeOnlyWhatTheirNameSays) {
    auto view = New<UIView>(CGRect{10, 20, 30, 40});
    GetParam().change(*view);
    const CGRect frame = view->frame();
    EXPECT_TRUE(sameRect(frame, GetParam().expected))
        << frame.origin.x << "," << frame.origin.y << "," << frame.size.width << "," << frame.size.height;
}

// Edge and centre setters move the view and keep its size. From {10, 20, 30, 40}, a right edge at
// 100 gives x = 100 - 30 = 70, a bottom edge at 100 gives y = 100 - 40 = 60, and a centre x of 50
// gives x = 50 - 15 = 35.
INSTANTIATE_TEST_SUITE_P(
    Setters, FrameSetters,
    ::testing::Values(FrameCase{"originX", [](UIView& v) { V::setOriginX(v, 5); }, {5, 20, 30, 40}},
                      FrameCase{"topY", [](UIView& v) { V::setTopY(v, 7); }, {10, 7, 30, 40}},
                      FrameCase{"rightX", [](UIView& v) { V::setRightX(v, 100); }, {70, 20, 30, 40}},
                      FrameCase{"bottomY", [](UIView& v) { V::setBottomY(v, 100); }, {10, 60, 30, 40}},
                      FrameCase{"centerX", [](UIView& v) { V::setCenterX(v, 50); }, {35, 20, 30, 40}},
                      FrameCase{"centerY", [](UIView& v) { V::setCenterY(v, 50); }, {10, 30, 30, 40}},
                      FrameCase{"width", [](UIView& v) { V::setWidth(v, 99); }, {10, 20, 99, 40}},
                      FrameCase{"height", [](UIView& v) { V::setOv_height(v, 1); }, {10, 20, 30, 1}},
                      FrameCase{"size", [](UIView& v) { V::setOv_size(v, {3, 4}); }, {10, 20, 3, 4}},
                      FrameCase{"origin", [](UIView& v) { V::setOrigin(v, {1, 2}); }, {1, 2, 30, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// From the same frame: right 10 + 30, bottom 20 + 40, centre 10 + 15 and 20 + 20. The left edge
// and the origin's x are one value under two names.
TEST(ViewGeometry, GettersReadTheFrame) {
    auto view = New<UIView>(CGRect{10, 20, 30, 40});
    EXPECT_EQ(V::rightX(*view), 40);
    EXPECT_EQ(V::bottomY(*view), 60);
    EXPECT_EQ(V::centerX(*view), 25);
    EXPECT_EQ(V::centerY(*view), 40);
    EXPECT_EQ(V::leftX(*view), V::originX(*view));
}

// Collects the direct subviews that carry the separator tag, in subview order, so with both lines
// present the upper one comes first.
std::vector<Ref<UIView>> separators(const UIView& view) {
    std::vector<Ref<UIView>> lines;
    for (const auto& sub : view.subviews()) {
        if (sub->tag() == V::kSeparatorLineTag) lines.push_back(sub);
    }
    return lines;
}

TEST(ViewDecoration, SeparatorsAreReplacedNotAdded) {
    // The separators take their width from the screen, so it is fixed here: 320 less the left
    // space of 15 gives 305, though the view is just 100 wide.
    UIScreen::mainScreen()->setBounds(CGRect{0, 0, 320, 568});
    auto view = New<UIView>(CGRect{0, 0, 100, 44});
    V::addLineUpAndDown(*view, true, true);
    V::addLineUpAndDown(*view, true, true, UIColor::redColor(), 15);
    auto lines = separators(*view);
    // Two calls asking for both lines leave two, not four: the second call removes the earlier
    // ones before adding its own.
    ASSERT_EQ(lines.size(), 2u);
    // Screen-wide minus the left space, whatever the view's width.
    EXPECT_TRUE(sameRect(lines[0]->frame(), CGRect{15, 0, 305, 0.5}));
    // The lower line sits inside the view: 44 - 0.5 = 43.5.
    EXPECT_TRUE(sameRect(lines[1]->frame(), CGRect{15, 43.5, 305, 0.5}));
    // Asking for neither line still removes those already there.
    V::addLineUpAndDown(*view, false, false);
    EXPECT_TRUE(separators(*view).empty());
}

TEST(ViewDecoration, RemovalByTagAndAll) {
    auto view = New<UIView>();
    // The tag 1 appears twice, with another between, to show that removal takes all matches and
    // not just the first.
    for (int tag : {1, 2, 1}) {
        auto sub = New<UIView>();
        sub->setTag(tag);
        view->addSubview(sub);
    }
    V::removeViewWithTag(*view, 1);
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->subviews()[0]->tag(), 2);
    V::removeAllSubviews(*view);
    EXPECT_TRUE(view->subviews().empty());
}

TEST(ViewDecoration, CornersBordersAndDashes) {
    auto view = New<UIView>(CGRect{0, 0, 120, 2});
    V::setCornerRadius(*view, 6);
    EXPECT_TRUE(view->layer()->masksToBounds());
    EXPECT_EQ(view->layer()->cornerRadius(), 6);
    V::setBorderWidthAndColor(*view, 1, UIColor::redColor());
    EXPECT_EQ(view->layer()->borderWidth(), 1);
    V::drawDashLine(*view, 4, 2, UIColor::blueColor());
    ASSERT_EQ(view->layer()->sublayers().size(), 1u);
    // The dashes are drawn by a shape layer added under the view's own layer; its pattern holds
    // the dash length and the spacing in the order they were passed.
    auto dash = std::dynamic_pointer_cast<CAShapeLayer>(view->layer()->sublayers()[0]);
    ASSERT_TRUE(dash);
    EXPECT_EQ(dash->lineWidth(), 2);
    EXPECT_EQ(dash->lineDashPattern(), (std::vector<CGFloat>{4, 2}));
}

TEST(ViewDecoration, HairLinesFollowTheEdges) {
    auto view = New<UIView>(CGRect{0, 0, 200, 50});
    V::addBottomLine(view);
    V::addRightLineWithColor(view, UIColor::redColor());
    // The lines have their frames only after a layout pass, so it is forced before they are read.
    // They then hug the edges: 50 - 0.5 = 49.5 and 200 - 0.5 = 199.5.
    view->layoutIfNeeded();
    ASSERT_EQ(view->subviews().size(), 2u);
    EXPECT_TRUE(sameRect(view->subviews()[0]->frame(), CGRect{0, 49.5, 200, 0.5}));
    EXPECT_TRUE(sameRect(view->subviews()[1]->frame(), CGRect{199.5, 0, 0.5, 50}));
}

TEST(NoDataTip, FirstTitleStaysAndHidingBeforeShowingMakesTheTip) {
    auto view = New<UIView>(CGRect{0, 0, 300, 400});
    // Hiding a tip that doesn't exist yet creates it with the default text but leaves it off the
    // view.
    V::showNoDataTip(view, false, nullptr);
    auto tip = V::noDataTip(*view);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->superview(), nullptr);
    EXPECT_EQ(tip->text(), V::kNoDataText);
    const std::string other = "换个标题";
    V::showNoDataTip(view, true, &other);
    EXPECT_EQ(tip->superview(), view);
    // The title counts only when the tip is created; this later one is ignored.
    EXPECT_EQ(tip->text(), V::kNoDataText);
    // The 200 x 50 tip is centred in the view: (300 - 200) / 2 = 50 and (400 - 50) / 2 = 175.
    EXPECT_TRUE(sameRect(tip->frame(), CGRect{50, 175, 200, 50}));
    V::showNoDataTip(view, false, nullptr);
    EXPECT_EQ(tip->superview(), nullptr);
    // Hiding takes the tip off the view but keeps the object, so the next show reuses it.
    EXPECT_EQ(V::noDataTip(*view), tip);
}

TEST(NoDataTip, TitleGivenAtCreationIsShown) {
    auto view = New<UIView>(CGRect{0, 0, 300, 400});
    const std::string title = "没有比赛";
    V::showNoDataTip(view, true, &title);
    EXPECT_EQ(V::noDataTip(*view)->text(), title);
    // Asking for the tip does not create one: a view that was never told to show or hide it has
    // none.
    EXPECT_FALSE(V::noDataTip(*New<UIView>()));
}

TEST(SearchBarColour, ColourLayerIsReplacedAndRemoved) {
    auto bar = New<UISearchBar>(CGRect{0, 0, 320, 44});
    ASSERT_FALSE(bar->subviews().empty());
    // The colour layer goes into the bar's first subview, not into the bar, so that is where the
    // tags are counted.
    auto first = bar->subviews().front();
    auto count = [&] {
        int n = 0;
        for (const auto& sub : first->subviews()) n += sub->tag() == UISearchBar_Common::kSearchBarColourTag;
        return n;
    };
    UISearchBar_Common::insertBGColor(bar, UIColor::redColor());
    UISearchBar_Common::insertBGColor(bar, UIColor::blueColor());
    EXPECT_EQ(count(), 1);
    // A null colour takes the layer away without adding another.
    UISearchBar_Common::insertBGColor(bar, nullptr);
    EXPECT_EQ(count(), 0);
}

class BlockButtonTest : public AppUtilTest {};

TEST_F(BlockButtonTest, RunsItsBlockOnTapAndNothingWithout) {
    auto button = New<BlockButton>(CGRect{20, 100, 100, 40});
    // The button has to be in the root view's tree for the driver's tap to reach it.
    root->view()->addSubview(button);
    UITestDriver driver;
    EXPECT_TRUE(driver.tap(button));  // no block: nothing happens, nothing breaks
    int taps = 0;
    button->setTouchUpInsideActionBlock([&] { ++taps; });
    EXPECT_TRUE(driver.tap(button));
    EXPECT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 2);
}

// The cast comes first, so the byte count is worked out in size_t. All bytes are 200, alpha
// included, so the picture itself has no transparent corner.
Ref<UIImage> opaquePicture(int side) {
    return UIImage::imageWithPixels(side, side, std::vector<std::uint8_t>(size_t(side) * side * 4, 200));
}

TEST(CircleAvatar, ArrivedPictureIsCutToACircle) {
    testsupport::HttpTestServer server;
    const Bytes png = UIImagePNGRepresentation(opaquePicture(40));
    server.reply("GET", "/a.png", {200, "image/png", std::string(png.begin(), png.end())});
    auto avatar = New<UIImageView>(CGRect{0, 0, 40, 40});
    UIImageView_CirelImage::OV_setCircleImage(avatar, server.url("/a.png"));
    // The picture arrives later, so the test waits until the corner pixel's alpha, its low byte,
    // is 0. The source has no such pixel, so the zero shows the cut.
    ASSERT_TRUE(testenv::waitFor([&] { return avatar->image() && avatar->image()->pixelWidth() > 0 &&
                                              (avatar->image()->pixelAt(0, 0) & 0xff) == 0; },
                                 5));
    // The centre must stay visible; a wholly transparent picture would pass the corner check too.
    EXPECT_NE(avatar->image()->pixelAt(avatar->image()->pixelWidth() / 2, avatar->image()->pixelHeight() / 2) & 0xff,
              0u);
}

TEST(CircleAvatar, TextThatIsNotAURLKeepsThePlaceholder) {
    auto avatar = New<UIImageView>(CGRect{0, 0, 40, 40});
    UIImageView_CirelImage::OV_setCircleImage(avatar, "not a url");
    // Gives pending work time to replace the picture, so the placeholder is checked as the final
    // state and not just the first one.
    RunLoop::main().advance(1);
    auto shown = avatar->image();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, UIImage::imageNamed(std::string("OrvynFrameworks.bundle/") +
                                         UIImageView_CirelImage::kCircleImagePlaceholder));
}

}  // namespace
