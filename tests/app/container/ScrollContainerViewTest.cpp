// The scroll container view (tabs over pages), the channel-order grid and
// the pass-through collection view.
#include <gtest/gtest.h>

#include "app/container/ContainerTestSupport.h"
#include "container/OVBaseCollectionObject.h"
#include "container/OVBaseItemCell.h"
#include "container/OVCustomCollectionView.h"
#include "container/OVScrollContainerView.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

// Covers three views: tabs over pages, the grid for ordering channels, and a collection view that
// lets touches through its empty area. The tab view asks its delegate for the number of tabs and
// their controllers and tells it about selections. The grid has one object as both data source and
// delegate, which passes moves and taps on to a delegate of its own. Small recorders stand at the
// end of both paths, and tests compare what they collected with the visible state.
class TabsDelegate : public OVScrollContainerViewDelegate {
public:
    std::vector<Ref<UIViewController>> controllers;
    std::vector<std::int64_t> selected;
    std::int64_t numberOfTab(OVScrollContainerView&) override { return static_cast<std::int64_t>(controllers.size()); }
    Ref<UIViewController> contentViewControllerOfTab(OVScrollContainerView&, std::int64_t index) override {
        return controllers.at(static_cast<std::size_t>(index));
    }
    void contentViewDidselectIndexOfTab(OVScrollContainerView&, std::int64_t index) override {
        selected.push_back(index);
    }
};

class ScrollContainerViewTest : public ::testing::Test {
protected:
    // The delegate, the bar height and the shadow colour are all set before buildView(), which
    // creates the tabs from them.
    void build(float tabBarHeight = 36, bool nilShadow = false) {
        delegate = std::make_shared<TabsDelegate>();
        // These pages get no log, since the tests here look at the tabs and not at the appearance
        // calls.
        for (const char* t : {"VIP1", "VIP2", "VIP3"}) delegate->controllers.push_back(New<LoggingPage>(t, nullptr));
        tabs = New<OVScrollContainerView>(CGRect{10, 100, 300, 200});
        tabs->setDelegate(delegate);
        tabs->setTabBarHeight(tabBarHeight);
        if (nilShadow) tabs->shadowBackColor = nullptr;
        host = New<UIViewController>();
        window = showContainerInWindow(host);
        host->view()->addSubview(tabs);
        tabs->buildView();
        window->layoutIfNeeded();
    }

    std::shared_ptr<TabsDelegate> delegate;
    Ref<OVScrollContainerView> tabs;
    Ref<UIViewController> host;
    Ref<UIWindow> window;
    UITestDriver driver;
};

TEST_F(ScrollContainerViewTest, ThreeTabsShareTheWidthWithTheBarUnderTheFirst) {
    build();
    for (std::int64_t i = 0; i < 3; ++i) {
        auto button = tabs->tabButton(i);
        ASSERT_TRUE(button) << i;
        EXPECT_EQ(button->frame(), (CGRect{100.0 * i, 0, 100, 36})) << i;
        EXPECT_EQ(button->currentTitle(), "VIP" + std::to_string(i + 1));
        EXPECT_EQ(button->isSelected(), i == 0);
    }
    // The bar lies along the bottom of the 36 point row, 36 - 3 = 33, and is one tab wide, 300 / 3
    // = 100.
    EXPECT_EQ(tabs->shadowView()->frame(), (CGRect{0, 33, 100, 3}));
    EXPECT_TRUE(colorsEqual(tabs->shadowView()->backgroundColor(), UIColor::redColor()));
    // The ID goes with the selected tab: 2415 on the first one here, 2417 on the third in the
    // swipe test.
    EXPECT_EQ(tabs->userSelectedChannelID(), 2415);
    // The pages get what the row leaves over, 200 - 36 = 164, and three of them side by side make
    // 900.
    EXPECT_EQ(tabs->mainScrollView()->frame(), (CGRect{0, 36, 300, 164}));
    EXPECT_EQ(tabs->mainScrollView()->contentSize().width, 900);
    EXPECT_FALSE(writeViewShot(window, "scroll_container_view").empty());
}

TEST_F(ScrollContainerViewTest, ANonPositiveBarHeightGivesA44PointRowWithTheBarOnIt) {
    build(0, true);
    EXPECT_EQ(tabs->topContentView()->frame().height(), 44);
    // A height of 0 falls back to a row of 44, and the bar must be placed from that value: 44 - 3
    // = 41. Placed from the 0 that was passed in, it would end up above the row.
    EXPECT_EQ(tabs->shadowView()->frame(), (CGRect{0, 41, 100, 3})) << "on the row's bottom";
    // With no shadow colour given the bar turns orange, whereas an untouched setting gives red.
    EXPECT_TRUE(colorsEqual(tabs->shadowView()->backgroundColor(), UIColor::orangeColor()));
}

TEST_F(ScrollContainerViewTest, TapsSelectTabsAndTheSelectedOneTellsNobody) {
    build();
    ASSERT_TRUE(driver.tap(tabs->tabButton(0)));
    EXPECT_TRUE(delegate->selected.empty());
    ASSERT_TRUE(driver.tap(tabs->tabButton(2)));
    EXPECT_EQ(delegate->selected, std::vector<std::int64_t>{2});
    // Two pages of 300 and two tabs of 100. Both positions are read without a wait, so a tap must
    // set them at once.
    EXPECT_EQ(tabs->mainScrollView()->contentOffset().x, 600);
    EXPECT_EQ(tabs->shadowView()->frame().origin.x, 200);
    EXPECT_FALSE(tabs->tabButton(0)->isSelected());
}

TEST_F(ScrollContainerViewTest, SwipingToTheThirdPageSelectsItsTab) {
    build();
    tabs->mainScrollView()->simulatePage(1);
    // Each swipe has to settle before the next begins, so the second one starts from page 1 and
    // the delegate hears 1 and then 2.
    driver.wait(0.55);
    tabs->mainScrollView()->simulatePage(1);
    driver.wait(0.55);
    EXPECT_EQ(tabs->userSelectedChannelID(), 2417);
    EXPECT_EQ(delegate->selected, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(tabs->tabButton(2)->isSelected());
}

// ---- the channel grid ----

class TestChannels : public OVBaseCollectionObject {
public:
    int saves = 0;
    // The prefix makes title and code differ, so a chip that showed the raw code would be noticed.
    std::string getTitleWithCode(const std::string& code) override { return "频道" + code; }
    void saveDefaultDataAfterMoveItem() override { ++saves; }
};

class ChannelMoves : public OVBaseCollectionObjectDelegate {
public:
    std::vector<std::string> calls;
    void collectionObjectDidMoveItemAtIndexPath(OVBaseCollectionObject&, const NSIndexPath& from,
                                                const NSIndexPath& to) override {
        calls.push_back("move " + std::to_string(from.item()) + "→" + std::to_string(to.item()));
    }
    void collectionObjectDidSelectItemAtIndexPath(OVBaseCollectionObject&, const NSIndexPath& indexPath) override {
        calls.push_back("select " + std::to_string(indexPath.item()));
    }
};

class ChannelGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        channels = New<TestChannels>();
        channels->setDatas({"a", "b", "c", "d", "e"});
        channels->setDelegate(moves);
        grid = OVBaseCollectionObject::genDragCollectionView();
        grid->setFrame({0, 0, 320, 150});
        // The grid is handed weak references, so the fixture's own reference is what keeps the
        // channel object alive during a test.
        grid->setDataSource(Weak<UICollectionViewDataSource>(channels));
        grid->setDelegate(Weak<UICollectionViewDelegate>(channels));
        host = New<UIViewController>();
        window = showContainerInWindow(host);
        host->view()->addSubview(grid);
        window->layoutIfNeeded();
    }
    NSIndexPath at(NSInteger i) { return NSIndexPath::indexPathForItem(i, 0); }

    Ref<TestChannels> channels;
    std::shared_ptr<ChannelMoves> moves = std::make_shared<ChannelMoves>();
    Ref<UICollectionView> grid;
    Ref<UIViewController> host;
    Ref<UIWindow> window;
};

TEST_F(ChannelGridTest, ChipsShowTitlesAndTheShownChannel) {
    channels->setCurrentIndex(2);
    // The chips were already made by the layout in SetUp(), with the earlier index. The reload has
    // them filled again, so the new one shows.
    grid->reloadData();
    auto chip = std::dynamic_pointer_cast<OVBaseItemCell>(grid->cellForItemAtIndexPath(at(2)));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->infoLabel()->text(), "频道c");
    EXPECT_TRUE(colorsEqual(chip->infoLabel()->textColor(), UIColor::whiteColor()));
    EXPECT_EQ(chip->frame().size, (CGSize{65, 30}));
    auto other = std::dynamic_pointer_cast<OVBaseItemCell>(grid->cellForItemAtIndexPath(at(1)));
    EXPECT_TRUE(colorsEqual(other->infoLabel()->backgroundColor(), UIColor::whiteColor()));
    // Half of the 30 point height, which makes the ends of the chip round.
    EXPECT_EQ(other->infoLabel()->layer()->cornerRadius(), 15);
    EXPECT_FALSE(writeViewShot(window, "channel_grid").empty());
}

TEST_F(ChannelGridTest, TheFirstChipStaysFirst) {
    // The first chip is protected from both sides: it cannot be picked up, and the next line
    // checks that no other chip may be dropped in its place.
    EXPECT_FALSE(grid->simulateDragItem(at(0), at(2)));
    EXPECT_FALSE(channels->collectionViewCanMoveItemAtIndexPathToIndexPath(*grid, at(3), at(0)));
    // The result of the drag is left open on purpose of the check below: what counts is that "a"
    // is still in front.
    grid->simulateDragItem(at(3), at(0));
    EXPECT_EQ(channels->datas().front(), "a");
}

TEST_F(ChannelGridTest, MovesKeepTheShownChannelAndSaveOnlyRealMoves) {
    struct Case {
        NSInteger from, to, current, expectedCurrent;
    };
    // The three ways a move can touch the shown channel 2. Dragged itself from 2 to 4, it becomes
    // 4. A chip that goes from 1 to 3 leaves a gap before it, so it drops to 1. A chip that goes
    // from 4 to 1 lands before it, so it rises to 3.
    for (const Case& c : {Case{2, 4, 2, 4}, Case{1, 3, 2, 1}, Case{4, 1, 2, 3}}) {
        // Each round starts from fresh data, because the move in the round before has changed the
        // order.
        channels->setDatas({"a", "b", "c", "d", "e"});
        channels->setCurrentIndex(c.current);
        channels->saves = 0;
        moves->calls.clear();
        grid->reloadData();
        ASSERT_TRUE(grid->simulateDragItem(at(c.from), at(c.to))) << c.from;
        EXPECT_EQ(channels->currentIndex(), c.expectedCurrent) << c.from << "→" << c.to;
        EXPECT_EQ(channels->saves, 1);
        EXPECT_EQ(moves->calls.size(), 1u);
    }
    channels->saves = 0;
    moves->calls.clear();
    // Calls the data source directly with equal paths, so the case of a chip put back in its place
    // is reached without depending on how a drag is simulated.
    channels->collectionViewMoveItemAtIndexPath(*grid, at(2), at(2));
    EXPECT_EQ(channels->saves, 0) << "a move back to its place neither saves";
    EXPECT_TRUE(moves->calls.empty()) << "nor tells";
}

TEST_F(ChannelGridTest, ATapTellsTheDelegate) {
    ASSERT_TRUE(grid->simulateTapItem(at(3)));
    EXPECT_EQ(moves->calls, std::vector<std::string>{"select 3"});
}

TEST(CustomCollectionViewTest, EmptyBackgroundLetsTouchesThrough) {
    auto window = New<UIWindow>(CGRect{0, 0, 320, 480});
    auto behind = UIButton::buttonWithType(UIButtonType::Custom);
    behind->setFrame({0, 0, 320, 480});
    int taps = 0;
    // The handler captures the counter by reference, so the counter has to live as long as the
    // button can be tapped.
    behind->addTarget(Weak<NSObject>(), [&](UIControl&, UIEvent*) { ++taps; }, UIControlEventTouchUpInside);
    window->addSubview(behind);
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize({100, 100});
    auto grid = New<OVCustomCollectionView>(CGRect{0, 0, 320, 480}, layout);
    grid->registerClass<UICollectionViewCell>("cell");
    struct OneCell : UICollectionViewDataSource {
        NSInteger collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) override { return 1; }
        Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                       const NSIndexPath& ip) override {
            return cv.dequeueReusableCellWithReuseIdentifier("cell", ip);
        }
    };
    // A named reference keeps the source alive to the end of the test, while the grid asks it for
    // cells.
    auto source = std::make_shared<OneCell>();
    grid->setDataSource(source);
    grid->setBackgroundColor(UIColor::clearColor());
    // Added after the button and with the same frame, the grid covers it completely. A tap can
    // reach the button only if the grid declines it.
    window->addSubview(grid);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    UITestDriver driver(window);
    // The only cell fills the top left 100 by 100 points. (200, 300) is outside it and (50, 50),
    // tapped below, is inside, so the count stays at 1 after the second tap.
    ASSERT_TRUE(driver.tapPoint({200, 300}));
    EXPECT_EQ(taps, 1) << "the empty area passes the touch on";
    ASSERT_TRUE(driver.tapPoint({50, 50}));
    EXPECT_EQ(taps, 1) << "a cell keeps it";
}

}  // namespace
