// The match entrance in the match channel's feed: its two buttons, the
// carousel of advertisements under them, and what each tap opens.
#include <gtest/gtest.h>

#include <vector>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "device/analytics/AnalyticsClient.h"
#include "news/OVInfoAdsWebBrowserVC.h"
#include "news/OVInfoMatchBtn.h"
#include "news/OVInfoMatchCell.h"
#include "news/OVInfoMatchVC.h"
#include "news/OVInfoViewController.h"
#include "news/OVInformationModel.h"
#include "router/OVUnservedLinkViewController.h"
#include "uikit/CarouselView.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

using newstest::FakeNewsSearch;

// Tests the entrance cell at two levels. Alone, the cell gets a recording delegate, and the tests
// check that a button press or picture tap becomes a delegate call with the right carousel page.
// Inside the feed page, loaded from the fake search server, the same taps are followed to the
// screen on top of the navigation stack and to the last analytics event. A feed test sets up its
// channels on the shared server before it calls open(), because open() sends the requests and
// waits for the replies.
constexpr const char* kEntranceMatchCode = "133603";
constexpr const char* kEntranceAdsCode = "135358";

struct RecordedMatchTap {
    char kind;  // 'o' outs, 's' schedule, 'p' picture
    NSInteger index;
};

// Records the three callbacks in one vector, so a test can check their order across kinds as well
// as the index each one carried.
class RecordingMatchDelegate : public NSObject, public OVInfoMatchCellDelegate {
public:
    std::vector<RecordedMatchTap> taps;
    void infoMatchCellDidTapOutsItemAtIndex(OVInfoMatchCell&, NSInteger index) override { taps.push_back({'o', index}); }
    void infoMatchCellDidTapScheItemAtIndex(OVInfoMatchCell&, NSInteger index) override { taps.push_back({'s', index}); }
    void infoMatchCellDidSelectItemAtIndex(OVInfoMatchCell&, NSInteger index) override { taps.push_back({'p', index}); }
};

// Stands in for the table view, which would normally size the cell: the frames of the cell and its
// content view are set by hand. The pictures go in before layout, and the carousel is laid out
// after the cell because its own frame comes from the cell's layout.
Ref<OVInfoMatchCell> laidOutCell(const std::vector<std::string>& pictures) {
    auto cell = New<OVInfoMatchCell>();
    cell->setFrame(CGRect{0, 0, 375, 211});
    cell->contentView()->setFrame(cell->bounds());
    cell->topAdsScrollView()->setImageURLStrings(pictures);
    cell->layoutIfNeeded();
    cell->topAdsScrollView()->layoutIfNeeded();
    return cell;
}

// Fires the touch-up event on the inner button directly, so the tests depend on the button's
// wiring and not on hit testing.
void pressButton(const Ref<OVInfoMatchBtn>& button) {
    button->button()->sendActionsForControlEvents(UIControlEventTouchUpInside);
}

TEST(MatchEntranceCellTest, ButtonsSitInTheTopRightCornerWithTheirTitles) {
    auto cell = laidOutCell({});
    // The right margin is 6 and the button is 62 wide, so on a 375-point cell the left edge is at
    // 307.
    EXPECT_EQ(cell->matchOutsBtn()->frame(), (CGRect{375 - 6 - 62, 0, 62, 32}));
    // A gap of 5 and another 62 of width put the second button at 307 - 5 - 62 = 240.
    EXPECT_EQ(cell->matchScheBtn()->frame(), (CGRect{375 - 6 - 62 - 5 - 62, 0, 62, 32}));
    EXPECT_EQ(cell->matchOutsBtn()->label()->text(), "赛 况");
    EXPECT_EQ(cell->matchScheBtn()->label()->text(), "赛 程");
    EXPECT_EQ(cell->matchOutsBtn()->superview(), cell->contentView());
    EXPECT_FALSE(cell->topAdsScrollView()->autoScroll()) << "the entrance's carousel does not move by itself";
}

TEST(MatchEntranceCellTest, TapsTellTheDelegateTheCarouselsPage) {
    auto cell = laidOutCell({"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png", "http://127.0.0.1:9/c.png"});
    auto delegate = New<RecordingMatchDelegate>();
    // The cell gets a weak reference, so the local variable must keep the delegate alive for the
    // whole test.
    cell->setDelegate(Weak<OVInfoMatchCellDelegate>(delegate));
    pressButton(cell->matchOutsBtn());
    // Moving the carousel between the two presses shows that the index is read at the moment of
    // the tap: the first press reports 0, the second 2. The move is not animated, so the new page
    // is in place before the next press.
    cell->topAdsScrollView()->scrollToIndex(2, false);
    pressButton(cell->matchScheBtn());
    // The carousel still stands on page 2 here, so an index of 1 in the record proves that a
    // picture tap passes on the index it was given and not the current page.
    cell->cycleScrollViewDidSelectItemAtIndex(*cell->topAdsScrollView(), 1);
    ASSERT_EQ(delegate->taps.size(), 3u);
    EXPECT_EQ(delegate->taps[0].kind, 'o');
    EXPECT_EQ(delegate->taps[0].index, 0) << "the looping carousel's first page, not its middle item";
    EXPECT_EQ(delegate->taps[1].kind, 's');
    EXPECT_EQ(delegate->taps[1].index, 2);
    EXPECT_EQ(delegate->taps[2].kind, 'p');
    EXPECT_EQ(delegate->taps[2].index, 1);
}

TEST(MatchEntranceCellTest, WithoutACollectionViewTheButtonsDoNothing) {
    auto cell = laidOutCell({"http://127.0.0.1:9/a.png"});
    auto delegate = New<RecordingMatchDelegate>();
    cell->setDelegate(Weak<OVInfoMatchCellDelegate>(delegate));
    // The current page is worked out from the collection view, so with that view gone there is no
    // page to report. The delegate is set, which means the empty record comes from the missing
    // page and not from a missing receiver.
    cell->topAdsScrollView()->collectionView()->removeFromSuperview();
    EXPECT_EQ(cell->getIndexOfCurrentCycle(), OVInfoMatchCell::kNoCurrentCycle);
    pressButton(cell->matchOutsBtn());
    pressButton(cell->matchScheBtn());
    EXPECT_TRUE(delegate->taps.empty());
}

class MatchEntranceFeedTest : public ::testing::Test {
protected:
    FakeNewsSearch& search = FakeNewsSearch::shared();
    Ref<OVInfoViewController> page;
    newstest::Shown shown;

    // Showing the page does not load this channel by itself; controllerViewScrollToShow() starts
    // the requests. The final layout comes after the replies, so that the table has built the row
    // entrance() looks up.
    void open(const std::string& code) {
        page = New<OVInfoViewController>();
        page->setInformationCode(code);
        shown = newstest::showInNavigation(page);
        page->controllerViewScrollToShow();
        newstest::settleNetwork();
        RunLoop::main().runDue();
        page->tableView()->layoutIfNeeded();
    }
    // Gives null when the first row is absent or is another kind of cell, which is why the tests
    // assert on the result before they use it.
    Ref<OVInfoMatchCell> entrance() {
        return std::dynamic_pointer_cast<OVInfoMatchCell>(
            page->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    }
    // Returns an empty string when nothing was logged, since back() on an empty vector is
    // undefined.
    std::string lastEvent() {
        auto events = AnalyticsClient::shared()->eventIds();
        return events.empty() ? std::string() : events.back();
    }
};

TEST_F(MatchEntranceFeedTest, OnlyTheMatchChannelShowsTheEntranceWithTheAdvertisements) {
    // The two counts differ on purpose: 5 items and 3 advertisements cannot be mistaken for each
    // other in the checks below.
    search.setChannel(kEntranceMatchCode, 5);
    search.setChannel(kEntranceAdsCode, 3);
    open(kEntranceMatchCode);
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
    auto cell = entrance();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->topAdsScrollView()->imageURLStrings(), page->arraylinks());
    EXPECT_EQ(page->arraylinks().size(), 3u);
    EXPECT_EQ(page->items().size(), 5u);

    // The advertisement channel still has its 3 items, so the missing row is due to the channel
    // code and not to a lack of pictures.
    search.setChannel("133602", 5);
    open("133602");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0) << "other list channels show no entrance";
}

TEST_F(MatchEntranceFeedTest, OverviewButtonOpensTheMatchOverview) {
    search.setChannel(kEntranceMatchCode, 2);
    search.setChannel(kEntranceAdsCode, 2);
    open(kEntranceMatchCode);
    auto cell = entrance();
    ASSERT_TRUE(cell);
    pressButton(cell->matchOutsBtn());
    auto overview = std::dynamic_pointer_cast<OVInfoMatchVC>(shown.navigation->topViewController());
    ASSERT_TRUE(overview);
    EXPECT_TRUE(overview->hidesBottomBarWhenPushed());
    EXPECT_EQ(lastEvent(), "match_outs");
    // This fixture has no TearDown that settles the network, so requests started by the pushed
    // page are finished here.
    newstest::settleNetwork();
}

TEST_F(MatchEntranceFeedTest, ScheduleButtonOpensTheLeagueListThroughTheRouter) {
    search.setChannel(kEntranceMatchCode, 2);
    search.setChannel(kEntranceAdsCode, 2);
    open(kEntranceMatchCode);
    auto cell = entrance();
    ASSERT_TRUE(cell);
    pressButton(cell->matchScheBtn());
    auto top = shown.navigation->topViewController();
    ASSERT_NE(top, page);
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    if (auto standIn = std::dynamic_pointer_cast<OVUnservedLinkViewController>(top)) {
        EXPECT_EQ(standIn->screen(), "OVMatchListViewController");
    }
    EXPECT_EQ(lastEvent(), "match_schedule");
}

TEST_F(MatchEntranceFeedTest, APictureOpensItsAdvertisementPage) {
    search.setChannel(kEntranceMatchCode, 2);
    search.setChannel(kEntranceAdsCode, 3);
    open(kEntranceMatchCode);
    auto cell = entrance();
    ASSERT_TRUE(cell);
    cell->cycleScrollViewDidSelectItemAtIndex(*cell->topAdsScrollView(), 2);
    auto ad = std::dynamic_pointer_cast<OVInfoAdsWebBrowserVC>(shown.navigation->topViewController());
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->informationModel()->newsid, newstest::itemId(kEntranceAdsCode, 2));
    // Only indexes 0 to 2 have an advertisement. The earlier page stays on top, so the same
    // controller there means nothing was pushed.
    cell->cycleScrollViewDidSelectItemAtIndex(*cell->topAdsScrollView(), 7);
    EXPECT_EQ(shown.navigation->topViewController(), ad) << "an index past the advertisements opens nothing";
    newstest::settleNetwork();
}

}  // namespace
