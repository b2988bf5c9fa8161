// The pull-to-refresh header and load-more footer driven by drags of the
// scroll view they sit in: states, texts, insets and the refreshing blocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "core/RunLoop.h"
#include "foundation/NSTimeZone.h"
#include "uikit/RefreshAutoStateFooter.h"
#include "uikit/RefreshNormalHeader.h"
#include "uikit/RefreshStateHeader.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView+Refresh.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Each test gets a fresh 320 by 480 scroll view in a key window. Its content is 1000 tall, so
// without insets the offset rests between 0 and 520, and a header above or a footer below comes
// into view only when the content is dragged there.
class RefreshControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = New<UIWindow>(CGRect{0, 0, 320, 480});
        scroll = New<UIScrollView>(CGRect{0, 0, 320, 480});
        scroll->setContentSize({320, 1000});
        window->addSubview(scroll);
        window->makeKeyAndVisible();
    }
    // A drag of the content by `dy` (positive pulls the content down).
    void drag(CGFloat dy) { scroll->simulateDrag({0, dy}); }

    Ref<UIWindow> window;
    Ref<UIScrollView> scroll;
};

TEST_F(RefreshControlTest, HeaderPullsRefreshesAndGivesTheInsetBack) {
    int runs = 0;
    auto header = RefreshStateHeader::headerWithRefreshingBlock<RefreshStateHeader>([&] { ++runs; });
    UIScrollView_Refresh::setHeader(*scroll, header);
    EXPECT_EQ(UIScrollView_Refresh::header(*scroll), header);
    // The header is 54 tall and sits just above the content, from y -54 to 0, so it is out of
    // sight while the offset is 0 and takes no inset while idle.
    EXPECT_EQ(header->frame(), (CGRect{0, -54, 320, 54}));
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");

    // Pulled less than the header's height: back to idle, nothing runs.
    scroll->beginDragging();
    // dragTo takes a content offset, so -40 uncovers 40 of the header's 54 points, which is too
    // few to arm it, while -80 uncovers all of them.
    scroll->dragTo({0, -40});
    EXPECT_EQ(header->state(), RefreshState::Idle);
    scroll->dragTo({0, -80});
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
    scroll->dragTo({0, -30});
    EXPECT_EQ(header->state(), RefreshState::Idle) << "eased back without letting go";
    scroll->dragTo({0, -80});
    // The refresh starts on the release, not on crossing the threshold. The offset is still -80
    // here, so the header goes from Pulling to Refreshing and holds itself open with a top inset
    // of 54.
    scroll->endDragging({});
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scroll->contentInset().top, 54);
    EXPECT_EQ(scroll->contentOffset().y, -54) << "the header stays in view";

    // Pulling again while refreshing does not run the block again.
    drag(100);
    EXPECT_EQ(runs, 1);

    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(scroll->contentInset().top, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // Ending the refresh records a time, so the text for "no record" must be gone. The exact time
    // is left to the tests below, which control the clock.
    EXPECT_NE(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");
}

// The time of the last refresh is the device's: its clock (the virtual one)
// in its time zone, whatever the machine's clock and zone say.
TEST_F(RefreshControlTest, LastUpdateShowsTheDevicesClockInTheDevicesZone) {
    auto header = RefreshStateHeader::headerWithRefreshingBlock<RefreshStateHeader>([] {});
    UIScrollView_Refresh::setHeader(*scroll, header);
    // 03:07:30 UTC on a day after the clock's start.
    const double day = std::floor(RunLoop::main().now() / 86400) * 86400 + 86400;
    // The target is the next UTC midnight plus 11250 seconds, and advance takes a difference. With
    // the clock at 100 the day is 86400, the target 97650 and the step 97550, so the step is
    // always forward.
    RunLoop::main().advance(day + 3 * 3600 + 7 * 60 + 30 - RunLoop::main().now());
    // At 03:07:30 UTC, Kathmandu (UTC+5:45) reads 08:52 and Bogota (UTC-5) reads 22:07 of the day
    // before. Both still say today, because the day is judged in the device's zone as well.
    const struct {
        const char* zone;
        const char* shown;
    } cases[] = {{"Asia/Kathmandu", "最后更新：今天 08:52"}, {"America/Bogota", "最后更新：今天 22:07"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(NSTimeZone::setDefaultTimeZone(c.zone));
        // The clock does not move between beginning and ending, so the recorded time must equal
        // the current one, as the last check of the loop expects.
        header->beginRefreshing();
        header->endRefreshing();
        ASSERT_EQ(header->state(), RefreshState::Idle);
        EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), c.shown);
        EXPECT_DOUBLE_EQ(header->lastUpdatedTime(), RunLoop::main().now());
    }
}

// "今天" is the day the header is shown on, not the day it was refreshed on:
// pulled into view after the device's midnight it names the day (and the
// year once that has turned too).
TEST_F(RefreshControlTest, LastUpdateSaysTodayOnlyOnTheDayItIsShown) {
    using namespace std::chrono;
    auto header = RefreshStateHeader::headerWithRefreshingBlock<RefreshStateHeader>([] {});
    UIScrollView_Refresh::setHeader(*scroll, header);
    ASSERT_TRUE(NSTimeZone::setDefaultTimeZone("Asia/Shanghai"));  // UTC+8 all year
    // Turns a UTC day, hour and minute into seconds since the epoch and advances by the
    // difference. The clock cannot go back, so each target must lie after the present time and the
    // cases below must stay in date order. A failed ASSERT leaves just this lambda, not the test.
    const auto moveTo = [](sys_days day, hours hour, minutes minute) {
        const double at = static_cast<double>(duration_cast<seconds>((day + hour + minute).time_since_epoch()).count());
        ASSERT_LT(RunLoop::main().now(), at);
        RunLoop::main().advance(at - RunLoop::main().now());
    };
    // Shows 30 of the header's 54 points, reads the label while it is in view, then returns to 0
    // before letting go. No refresh starts, so the recorded time stays as it was.
    const auto pulledIntoView = [&] {
        scroll->beginDragging();
        scroll->dragTo({0, -30});  // in view, short of refreshing
        std::string shown = header->lastUpdatedTimeLabel()->text();
        scroll->dragTo({0, 0});
        scroll->endDragging({});
        return shown;
    };
    // Three minutes after 23:58 on 15 June it is 16 June of the same year, so month and day are
    // enough. After 31 December it is already 2041, so the text has to carry the year 2040.
    const struct {
        sys_days day;  // 23:58 there is 15:58 UTC
        const char* nextDay;
    } cases[] = {
        {sys_days{2040y / June / 15}, "最后更新：06-15 23:58"},
        {sys_days{2040y / December / 31}, "最后更新：2040-12-31 23:58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nextDay);
        moveTo(c.day, hours(15), minutes(58));
        header->beginRefreshing();
        header->endRefreshing();
        EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：今天 23:58");
        EXPECT_EQ(pulledIntoView(), "最后更新：今天 23:58");
        RunLoop::main().advance(3 * 60);  // 00:01 of the next day
        EXPECT_EQ(pulledIntoView(), c.nextDay);
        // A new refresh at 00:01 replaces the recorded time, and the label says today again
        // without the header being pulled.
        header->beginRefreshing();
        header->endRefreshing();
        EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：今天 00:01");
    }
}

TEST_F(RefreshControlTest, BeginRefreshingScrollsTheHeaderIntoViewAndKeepsOtherInsets) {
    scroll->setContentInset({10, 0, 5, 0});
    int runs = 0;
    auto header = RefreshNormalHeader::headerWithRefreshingBlock<RefreshNormalHeader>([&] { ++runs; });
    UIScrollView_Refresh::setHeader(*scroll, header);
    header->beginRefreshing();
    // A second begin during a refresh must do nothing: the block has run once, and the inset below
    // holds one header height, not two.
    header->beginRefreshing();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(header->isRefreshing());
    // The header's 54 is added to the 10 that was already there, and the offset moves to -64 to
    // show both.
    EXPECT_EQ(scroll->contentInset().top, 64);
    EXPECT_EQ(scroll->contentOffset().y, -64);
    EXPECT_TRUE(header->arrowView()->isHidden());
    EXPECT_TRUE(header->loadingView()->isAnimating());
    header->endRefreshing();
    // Just the header's own share is taken off, 64 - 54 = 10, and the bottom inset of 5 was never
    // touched.
    EXPECT_EQ(scroll->contentInset(), (UIEdgeInsets{10, 0, 5, 0}));
    EXPECT_FALSE(header->loadingView()->isAnimating());
    EXPECT_FALSE(header->arrowView()->isHidden());
}

TEST_F(RefreshControlTest, RemovingARefreshingHeaderGivesTheInsetBack) {
    auto header = RefreshStateHeader::headerWithRefreshingBlock<RefreshStateHeader>([] {});
    UIScrollView_Refresh::setHeader(*scroll, header);
    header->beginRefreshing();
    // endRefreshing is never called here, so taking the header away must itself return the 54
    // points; otherwise the content would keep an empty gap on top.
    UIScrollView_Refresh::setHeader(*scroll, nullptr);
    EXPECT_EQ(UIScrollView_Refresh::header(*scroll), nullptr);
    EXPECT_EQ(scroll->contentInset().top, 0);
}

TEST_F(RefreshControlTest, FooterFollowsTheContentAndStartsAtTheEnd) {
    int runs = 0;
    auto footer = RefreshAutoStateFooter::footerWithRefreshingBlock([&] { ++runs; });
    UIScrollView_Refresh::setFooter(*scroll, footer);
    // Unlike the header, the footer takes its 44 points of inset as soon as it is set, so that the
    // user can scroll it fully into view.
    EXPECT_EQ(scroll->contentInset().bottom, 44);
    EXPECT_EQ(footer->frame(), (CGRect{0, 1000, 320, 44}));
    scroll->setContentSize({320, 1200});
    EXPECT_EQ(footer->frame().origin.y, 1200);
    EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");

    // The footer starts at 1200, so its top edge shows from offset 1200 - 480 = 720. An offset of
    // 300 is well short of that.
    drag(-300);  // not at the end yet
    EXPECT_EQ(runs, 0);
    scroll->setContentOffset({0, 0});
    // Starting from 0 again, this reaches offset 764, where the view's lower edge is at 764 + 480
    // = 1244, the bottom of the footer.
    drag(-(1200 + 44 - 480));  // the footer in full view
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(footer->state(), RefreshState::Refreshing);
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
    drag(-20);
    EXPECT_EQ(runs, 1) << "one load at a time";

    footer->endRefreshing();
    EXPECT_EQ(footer->state(), RefreshState::Idle);
    // This ending differs from endRefreshing: it leaves a state in which further drags at the end
    // of the content start nothing.
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
    drag(-50);
    EXPECT_EQ(runs, 1) << "no more data: nothing loads";

    UIScrollView_Refresh::setFooter(*scroll, nullptr);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
}

TEST_F(RefreshControlTest, FooterStartsOnATapOfItsTextAndOnADragOfShortContent) {
    // With 200 points of content the footer lies from 200 to 244, in full view without scrolling.
    // There is no end to scroll to, so a tap or a small upward drag has to start it.
    scroll->setContentSize({320, 200});
    int runs = 0;
    auto footer = RefreshAutoStateFooter::footerWithRefreshingBlock([&] { ++runs; });
    UIScrollView_Refresh::setFooter(*scroll, footer);
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("点击或上拉加载更多"));
    EXPECT_EQ(runs, 1);
    footer->endRefreshing();
    drag(-30);
    EXPECT_EQ(runs, 2);
    footer->endRefreshing();
    // With the title hidden, the label is empty while refreshing instead of showing the loading
    // text.
    footer->setRefreshingTitleHidden(true);
    footer->beginRefreshing();
    EXPECT_EQ(footer->stateLabel()->text(), "");
}

TEST_F(RefreshControlTest, HiddenFooterGivesItsInsetBackAndDoesNotStart) {
    int runs = 0;
    auto footer = RefreshAutoStateFooter::footerWithRefreshingBlock([&] { ++runs; });
    UIScrollView_Refresh::setFooter(*scroll, footer);
    footer->setHidden(true);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    // The drag is longer than the 520 points to the end, so it is being hidden that keeps the
    // footer from starting, not the distance.
    drag(-1000);
    EXPECT_EQ(runs, 0);
    footer->setHidden(false);
    EXPECT_EQ(scroll->contentInset().bottom, 44);
}

}  // namespace
