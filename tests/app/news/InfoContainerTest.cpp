// The news tab: one page per channel in the saved order, the page kinds,
// the hooks sent on page changes and repeated title taps, the menu events,
// and the channel order read back at the next launch.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "base/OVUnservedPageViewController.h"
#include "container/OVScrollContainerViewController.h"
#include "core/RunLoop.h"
#include "core/Value.h"
#include "device/analytics/AnalyticsClient.h"
#include "news/OVInfoCollectionObject.h"
#include "news/OVInfoConstant.h"
#include "news/OVInfoContainerViewController.h"
#include "news/OVInfoViewController.h"
#include "storage/NSUserDefaults.h"
#include "support/ViewShots.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "widgets/OVScrollMenuView.h"
#include "uikit/UIWindow.h"

using newstest::FakeNewsSearch;

namespace {

// The order expected when no usable order is stored. It also serves as the map from page index to
// channel code: in tests that store no order, index 0 is "133600" and index 4 is "133603".
const std::vector<std::string> kFixedOrder = {"133600", "123", "139078", "008", "133603", "133602", "133599"};

// The tab is not opened in SetUp, so a test can first prepare the fake channels or the stored
// defaults that the new tab will read.
class InfoContainerTest : public ::testing::Test {
protected:
    Ref<OVInfoContainerViewController> tab;
    newstest::Shown shown;

    // Runs the loop for half a second and then settles the network, so the first page already
    // holds its items when this returns.
    void open() {
        tab = New<OVInfoContainerViewController>();
        shown = newstest::showInNavigation(tab);
        RunLoop::main().advance(0.5);
        newstest::settleNetwork();
    }
    // The cast gives null for a page of another kind, which is how the tests tell list pages from
    // the rest. An index past the last page throws from at().
    Ref<OVInfoViewController> listAt(std::size_t i) {
        return std::dynamic_pointer_cast<OVInfoViewController>(tab->container()->childControllers().at(i));
    }
    // Runs before the fixture's members are destroyed, so requests still under way settle while
    // the tab and its window exist.
    void TearDown() override { newstest::settleNetwork(); }
};

TEST_F(InfoContainerTest, OnePagePerChannelOfItsKind) {
    FakeNewsSearch::shared().setChannel("133600", 12);
    open();
    auto constants = OVInfoConstant::sharedInstance();
    EXPECT_EQ(tab->channelCodes(), kFixedOrder);
    const auto& pages = tab->container()->childControllers();
    // An assertion that stops the test, because the loop below uses the page index on kFixedOrder
    // and more than seven pages would read past its end.
    ASSERT_EQ(pages.size(), 7u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i]->title(), constants->informationTitleWithCode(kFixedOrder[i]));
    }
    // Page 2 is in neither this list nor the two null checks below, so the test looks at its title
    // but not at its kind.
    for (std::size_t i : {0u, 4u, 5u, 6u}) {
        ASSERT_TRUE(listAt(i)) << i;
        EXPECT_EQ(listAt(i)->informationCode(), kFixedOrder[i]);
    }
    EXPECT_FALSE(listAt(1)) << "the game-data module";
    EXPECT_FALSE(listAt(3)) << "the comic reader";
    EXPECT_EQ(tab->container()->titles().size(), 7u);
    EXPECT_TRUE(tab->container()->hideChooseItem);
    // The first page was loaded as if switched to.
    EXPECT_EQ(FakeNewsSearch::shared().queriesFor("133600").size(), 1u);
    EXPECT_EQ(listAt(0)->items().size(), 12u);
    EXPECT_FALSE(writeViewShot(shown.window, "news_tab").empty());
}

TEST_F(InfoContainerTest, EveryTitleFitsItsMenuItemWhenSelected) {
    open();
    auto menu = tab->container()->menuView();
    // The item frames are read below, so the layout has to be done first.
    shown.window->layoutIfNeeded();
    ASSERT_EQ(menu->itemViewArray().size(), 7u);
    // The widths are measured at 18 points whichever item is selected at the moment, and a text
    // exactly as wide as its item passes.
    auto selectedFont = UIFont::systemFontOfSize(18);
    for (const auto& item : menu->itemViewArray()) {
        EXPECT_LE(TextMetrics::sizeOfText(item->text(), selectedFont).width, item->frame().width()) << item->text();
    }
}

TEST_F(InfoContainerTest, SwitchingLogsTheChannelEventAndRefreshesAStalePage) {
    FakeNewsSearch::shared().setChannel("133603", 5);
    open();
    // Drops the events logged while opening, since the comparison below is with the complete list
    // of event ids.
    AnalyticsClient::shared()->clearCalls();
    // Index 4 is "133603", the channel given five items above.
    tab->container()->scrollMenuViewSelectedIndex(4);
    RunLoop::main().advance(0.5);
    newstest::settleNetwork();
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{"news_game"});
    EXPECT_EQ(FakeNewsSearch::shared().queriesFor("133603").size(), 1u) << "no cache: refreshed when shown";
    EXPECT_EQ(listAt(4)->items().size(), 5u);

    AnalyticsClient::shared()->clearCalls();
    tab->container()->scrollMenuViewSelectedIndex(3);
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(AnalyticsClient::shared()->eventIds().empty()) << "the comic page logs no news event";

    // Back on the match channel: its cache is fresh now.
    tab->container()->scrollMenuViewSelectedIndex(4);
    RunLoop::main().advance(0.5);
    newstest::settleNetwork();
    // The queries are not cleared in this test, so the count still includes the first visit. A
    // second refresh would make it 2.
    EXPECT_EQ(FakeNewsSearch::shared().queriesFor("133603").size(), 1u);
}

TEST_F(InfoContainerTest, RepeatedTitleTapForcesARefresh) {
    FakeNewsSearch::shared().setChannel("133600", 12);
    open();
    // Opening has already queried "133600" once, so the count starts again from zero here.
    FakeNewsSearch::shared().clearQueries();
    // Calls the container's hook directly, with the page that is already shown, in place of a real
    // tap on the title.
    tab->containerViewTapCurrentController(tab->container()->childControllers()[0]);
    EXPECT_TRUE(FakeNewsSearch::shared().queries().empty()) << "runs on a later turn";
    RunLoop::main().runDue();
    newstest::settleNetwork();
    EXPECT_EQ(FakeNewsSearch::shared().queriesFor("133600").size(), 1u);
    // A page without the hook only hears viewWillAppear.
    tab->containerViewTapCurrentController(tab->container()->childControllers()[1]);
    // Nothing is compared after this turn: the step checks that the call and the work it queues
    // run through on a page that is not a news list.
    RunLoop::main().runDue();
}

TEST_F(InfoContainerTest, SavedChannelOrderIsUsedAtTheNextLaunch) {
    auto collection = New<OVInfoCollectionObject>();
    EXPECT_EQ(collection->datas(), kFixedOrder);
    // datas() gives access to the collection's own list, so the assignment changes what the save
    // below writes. "133599" moves from the last place to the second.
    collection->datas() = {"133600", "133599", "123", "139078", "008", "133603", "133602"};
    collection->saveDefaultDataAfterMoveItem();

    // Must come before open(), so that the tab reads the order from storage and not from the
    // defaults object used for saving.
    NSUserDefaults::resetStandardUserDefaults();  // a new launch reads the stored defaults
    open();
    EXPECT_EQ(tab->channelCodes(), (std::vector<std::string>{"133600", "133599", "123", "139078", "008", "133603",
                                                             "133602"}));
    EXPECT_EQ(listAt(1)->informationCode(), "133599");
    AnalyticsClient::shared()->clearCalls();
    tab->container()->scrollMenuViewSelectedIndex(1);
    RunLoop::main().advance(0.5);
    // The event follows the channel and not the position: index 1 is now "133599", while in the
    // fixed order it is "123".
    EXPECT_EQ(AnalyticsClient::shared()->eventIds(), std::vector<std::string>{"news_news"});
}

TEST_F(InfoContainerTest, DamagedOrStaleOrderFallsBackToTheFixedOrder) {
    // In turn: a text instead of a list, a list of two, an unknown code, "133602" twice with
    // "133599" absent, "133600" not in first place, and a number among the texts. A usable order
    // therefore has the known codes once apiece, as texts, with "133600" leading.
    const Value bad[] = {
        Value("133600"),
        Value::array({"133600", "123"}),
        Value::array({"133600", "123", "139078", "008", "133603", "133602", "999999"}),
        Value::array({"133600", "123", "139078", "008", "133603", "133602", "133602"}),
        Value::array({"123", "133600", "139078", "008", "133603", "133602", "133599"}),
        Value::array({"133600", 123, "139078", "008", "133603", "133602", "133599"}),
    };
    for (const auto& stored : bad) {
        // Each value replaces the one before it under the same key, and the static reader is asked
        // directly, without opening a tab.
        NSUserDefaults::standardUserDefaults()->setObject(OVInfoCollectionObject::kChannelOrderKey, stored);
        EXPECT_EQ(OVInfoCollectionObject::storedChannelCodes(), kFixedOrder) << stored.dump();
    }
}

}  // namespace
