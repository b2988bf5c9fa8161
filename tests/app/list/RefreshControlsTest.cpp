// The app's refresh header, load-more footer and spinning image: states,
// texts, colours, places, animations on the virtual clock and the
// app's trips to the background.
#include <gtest/gtest.h>

#include "6_util/UIColor+HexString.h"
#include "app/list/ListTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "list/OVActivityIndicator.h"
#include "list/OVMoreFooter.h"
#include "list/OVRefreshHeader.h"
#include "support/ViewShots.h"
#include "uikit/CABasicAnimation.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UITestDriver.h"

namespace {

// Puts the refresh header and the load-more footer straight onto a table, without a list
// controller, so their states can be driven by drags or by direct calls. The blocks given to the
// controls only count, which shows how many times a refresh or load really started. Most animation
// checks read the layer's animations and the view's final values at once, then wait on the virtual
// clock to see what the completion leaves behind.
class RefreshControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>(CGRect{0, 0, 320, 480});
        table = New<UITableView>(CGRect{0, 0, 320, 480});
        // Content of 1000 in a height of 480 leaves 520 to scroll, so the footer starts out of
        // sight.
        table->setContentSize({320, 1000});
        window->addSubview(table);
        window->makeKeyAndVisible();
    }
    Ref<OVRefreshHeader> installHeader() {
        auto header = OVRefreshHeader::headerWithRefreshingBlock([this] { ++refreshes; });
        UIScrollView_Refresh::setHeader(*table, header);
        // Laid out at once so that tests can read the frames of the subviews without waiting for a
        // pass of the window.
        header->layoutIfNeeded();
        return header;
    }
    Ref<OVMoreFooter> installFooter() {
        auto footer = OVMoreFooter::footerWithRefreshingBlock([this] { ++loads; });
        UIScrollView_Refresh::setFooter(*table, footer);
        footer->layoutIfNeeded();
        return footer;
    }
    static bool spins(const Ref<UIView>& view) { return !view->layer()->animationKeys().empty(); }

    Ref<UIWindow> window;
    Ref<UITableView> table;
    int refreshes = 0;
    int loads = 0;
};

TEST_F(RefreshControlsTest, HeaderLooksAndTextsFollowTheState) {
    auto header = installHeader();
    // The header hangs above the content: its origin is minus its own height, so it shows only
    // when the table is pulled past the top.
    EXPECT_EQ(header->frame(), (CGRect{0, -47, 320, 47}));
    EXPECT_TRUE(colorsEqual(header->stateLabel()->textColor(), UIColor_HexString::colorWithHexString("0x0099ff")));
    EXPECT_EQ(header->stateLabel()->font()->pointSize(), 10);
    EXPECT_TRUE(colorsEqual(header->lastUpdatedTimeLabel()->textColor(),
                            UIColor_HexString::colorWithHexString("0x84a4b9")));
    EXPECT_EQ(header->lastUpdatedTimeLabel()->frame().origin.y, 27);
    EXPECT_EQ(header->lastUpdatedTimeLabel()->frame().height(), 20);

    struct Step {
        CGFloat offset;
        RefreshState state;
        const char* text;
    };
    table->beginDragging();
    // All four steps belong to one drag. The header is 47 high, so -30 and -20 leave it idle while
    // -60 and -70 uncover it fully and arm it; the way back to idle must work as long as the
    // finger is down.
    for (const Step& step : {Step{-30, RefreshState::Idle, "下拉刷新"}, Step{-60, RefreshState::Pulling, "松开刷新"},
                             Step{-20, RefreshState::Idle, "下拉刷新"}, Step{-70, RefreshState::Pulling, "松开刷新"}}) {
        table->dragTo({0, step.offset});
        EXPECT_EQ(header->state(), step.state) << step.offset;
        EXPECT_EQ(header->stateLabel()->text(), step.text) << step.offset;
    }
    // Letting go while armed starts the refresh. Passing the threshold twice before that has
    // started nothing, hence a count of one.
    table->endDragging({});
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新");
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshControlsTest, ArrowAndStateTextAreCentredAsAPair) {
    auto header = installHeader();
    auto arrow = header->arrowView();
    auto label = header->stateLabel();
    // The two widths and the gap of 5 are centred as one block. With widths of 15 and 40, say, the
    // pair is 60 wide and the arrow starts at (320 - 60) / 2 = 130.
    const CGFloat pair = arrow->frame().width() + 5 + label->frame().width();
    EXPECT_DOUBLE_EQ(arrow->frame().origin.x, (320 - pair) * 0.5);
    EXPECT_DOUBLE_EQ(label->frame().origin.x, arrow->frame().maxX() + 5);
    EXPECT_EQ(arrow->frame().origin.y, 5);
    EXPECT_DOUBLE_EQ(label->center().y, arrow->center().y);
    EXPECT_EQ(header->loadingView()->center(), arrow->center());
}

TEST_F(RefreshControlsTest, ArrowTurnsWhilePullingAndBackWhenEasedBack) {
    auto header = installHeader();
    table->beginDragging();
    table->dragTo({0, -60});
    auto turn = std::dynamic_pointer_cast<CABasicAnimation>(header->arrowView()->layer()->animationForKey("transform"));
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->duration(), 0.25);
    // For a rotation, atan2 of b and a gives back the angle. Its result jumps between plus and
    // minus pi at the half turn, so expecting the negative value also fixes the side from which
    // the arrow approaches it.
    EXPECT_NEAR(std::atan2(header->arrowView()->transform().b, header->arrowView()->transform().a), -M_PI, 1e-5);
    // Easing back to -10 disarms the header, so the release below must not refresh.
    table->dragTo({0, -10});
    EXPECT_EQ(header->arrowView()->transform(), CGAffineTransform::identity());
    EXPECT_TRUE(header->loadingView()->isHidden()) << "the loading image does not show";
    table->endDragging({});
    EXPECT_EQ(refreshes, 0);
}

TEST_F(RefreshControlsTest, RefreshShowsTheSpinnerAndFadesItOutAtTheEnd) {
    auto header = installHeader();
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->arrowView()->isHidden());
    EXPECT_FALSE(header->loadingView()->isHidden());
    EXPECT_TRUE(header->loadingView()->layer()->animationForKey(OVRefreshHeader::kRotationAnimationKey));
    // While refreshing, the table keeps an inset as high as the header, so the header stays in
    // view after the finger has gone.
    EXPECT_EQ(table->contentInset().top, 47);

    header->endRefreshing();
    // The alpha reads 0 as soon as the fade starts, because the view holds the end value while the
    // animation runs. The arrow stays hidden until the completion, or it would show over the
    // fading image.
    EXPECT_EQ(header->loadingView()->alpha(), 0) << "fading out";
    EXPECT_TRUE(header->arrowView()->isHidden());
    UITestDriver(window).wait(0.41);
    // The completion hides the image and sets its alpha back to 1, ready for the next refresh.
    EXPECT_EQ(header->loadingView()->alpha(), 1);
    EXPECT_TRUE(header->loadingView()->isHidden());
    EXPECT_FALSE(header->arrowView()->isHidden());
    EXPECT_FALSE(spins(header->loadingView()));
}

TEST_F(RefreshControlsTest, APullDuringTheFadeKeepsTheLoadingImageHidden) {
    auto header = installHeader();
    header->beginRefreshing();
    header->endRefreshing();
    table->beginDragging();
    // This pull changes the state before the fade has finished. Its completion would otherwise
    // reset the loading image under a header that already shows the arrow again.
    table->dragTo({0, -60});
    ASSERT_EQ(header->state(), RefreshState::Pulling);
    UITestDriver(window).wait(0.41);
    EXPECT_TRUE(header->loadingView()->isHidden());
    EXPECT_EQ(header->loadingView()->alpha(), 0) << "the end of the fade changed nothing";
    EXPECT_FALSE(header->arrowView()->isHidden());
    table->endDragging({});
    // The alpha left at 0 by the fade has to be restored when the next refresh begins, or the
    // spinner would run unseen.
    EXPECT_EQ(header->loadingView()->alpha(), 1);
    EXPECT_FALSE(header->loadingView()->isHidden());
}

TEST_F(RefreshControlsTest, StartingTheLoadingAnimationTwiceAddsItOnce) {
    auto header = installHeader();
    header->startLoadingAnimation();
    auto first = header->loadingView()->layer()->animationForKey(OVRefreshHeader::kRotationAnimationKey);
    header->startLoadingAnimation();
    // The same animation object proves that the second call did not replace the first, which would
    // make the rotation jump back to its start.
    EXPECT_EQ(header->loadingView()->layer()->animationForKey(OVRefreshHeader::kRotationAnimationKey), first);
    EXPECT_EQ(header->loadingView()->layer()->animationKeys().size(), 1u);
    header->stopLoaingAnimation();
    EXPECT_TRUE(header->loadingView()->isHidden());
    EXPECT_FALSE(spins(header->loadingView()));
}

TEST_F(RefreshControlsTest, FooterPlacesItsImageLeftOfTheCentreAndSpinsOnlyWhileLoading) {
    auto footer = installFooter();
    auto loading = footer->loadingView();
    EXPECT_EQ(footer->activityIndicatorViewStyle(), 2);
    // The image is 25 by 21 with its centre 100 left of the middle of a 320 by 44 footer: centre
    // (60, 22), origin (47.5, 11.5).
    EXPECT_EQ(loading->frame(), (CGRect{160 - 100 - 12.5, 22 - 10.5, 25, 21}));
    EXPECT_EQ(footer->ignoredScrollViewContentInsetBottom(), 44);
    EXPECT_TRUE(colorsEqual(footer->stateLabel()->textColor(), UIColor_HexString::colorWithHexString("0x0099ff")));
    EXPECT_EQ(footer->stateLabel()->font()->pointSize(), 12);
    EXPECT_FALSE(loading->isAnimating());
    EXPECT_FALSE(loading->isHidden());

    // 900 is more than the 520 the table can scroll, so the drag brings the footer into view and
    // starts one load.
    table->simulateDrag({0, -900});
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(loading->isAnimating());
    auto spin = std::dynamic_pointer_cast<CABasicAnimation>(
        loading->imgIndicator()->layer()->animationForKey(OVActivityIndicator::kSpinAnimationKey));
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->keyPath(), "transform.rotation");
    // The expected values are floats widened to double, as the animation holds them. A plain 0.7
    // would not compare equal, since 0.7f widens to about 0.69999999.
    EXPECT_EQ(std::get<double>(spin->toValue()), static_cast<double>(6.2831855f));
    EXPECT_EQ(spin->duration(), static_cast<double>(0.7f));
    EXPECT_EQ(spin->repeatCount(), CAAnimationRepeatForever);

    footer->setState(RefreshState::Refreshing);  // the state it has: nothing restarts
    EXPECT_EQ(loading->imgIndicator()->layer()->animationForKey(OVActivityIndicator::kSpinAnimationKey), spin);
    EXPECT_EQ(loads, 1);

    footer->endRefreshingWithNoMoreData();
    EXPECT_FALSE(loading->isAnimating());
    EXPECT_FALSE(loading->isHidden()) << "a still image, never hidden";

    footer->setActivityIndicatorViewStyle(1);
    // The old view is still held by the local reference, so its address cannot be reused and
    // differing pointers really mean a new view.
    EXPECT_NE(footer->loadingView(), loading) << "a new style makes a new loading view";
}

TEST_F(RefreshControlsTest, BackgroundStopsASpinnerAndReturnRestartsOnlyThatOne) {
    auto loadingFooter = installFooter();
    loadingFooter->beginRefreshing();
    // Never started, so it is the control case: becoming active must restart what was running, not
    // whatever exists.
    auto idle = New<OVActivityIndicator>(CGRect{0, 0, 25, 21});
    auto& center = NSNotificationCenter::defaultCenter();
    center.post(UIApplicationDidEnterBackgroundNotification);
    EXPECT_FALSE(loadingFooter->loadingView()->isAnimating());
    center.post(UIApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(loadingFooter->loadingView()->isAnimating()) << "the page still loads";
    EXPECT_FALSE(idle->isAnimating()) << "an idle image stays still";
    // A second notice with no trip to the background before it must not start the idle image
    // either.
    center.post(UIApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(idle->isAnimating());
}

TEST_F(RefreshControlsTest, IndicatorLoadsItsImageAtLayout) {
    auto indicator = New<OVActivityIndicator>(CGRect{0, 0, 25, 21});
    indicator->setIndicatorImageName("refresh_header_loading");
    // The name is set first because the image is looked up during layout.
    indicator->layoutIfNeeded();
    EXPECT_EQ(indicator->subviews().size(), 1u);
    EXPECT_EQ(indicator->imgIndicator()->frame(), (CGRect{0, 0, 25, 21}));
    // Passes with or without the picture on disk: when it cannot be loaded, the image view must
    // report the name that was asked for.
    EXPECT_TRUE(indicator->imgIndicator()->image() || indicator->imgIndicator()->missingImageName() == "refresh_header_loading");
}

TEST_F(RefreshControlsTest, ShotOfTheHeaderAndFooter) {
    auto header = installHeader();
    auto footer = installFooter();
    header->beginRefreshing();
    footer->endRefreshingWithNoMoreData();
    EXPECT_FALSE(writeViewShot(window, "refresh_header_refreshing").empty());
    // The content ends at 1000 and the footer adds 44, so offset 564 lines the footer's lower edge
    // up with the bottom of the 480 high table.
    table->setContentOffset({0, 1000 + 44 - 480});
    EXPECT_FALSE(writeViewShot(window, "more_footer_no_more_data").empty());
}

}  // namespace
