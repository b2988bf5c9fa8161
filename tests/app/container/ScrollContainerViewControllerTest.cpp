// The tab container: taps on the menu, swipes of the pages, the child that
// is attached, the menu following the finger, and the channel-order panel.
#include <gtest/gtest.h>

#include "app/container/ContainerTestSupport.h"
#include "container/OVBaseCollectionObject.h"
#include "container/OVContainerScrollView.h"
#include "container/OVScrollContainerViewController.h"
#include "support/ViewShots.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UITestDriver.h"
#include "widgets/OVScrollMenuView.h"

namespace {

// Drives OVScrollContainerViewController by taps, swipes, direct selection and the channel panel,
// and checks that menu, pager and attached child agree. The container reports to a recorder that
// turns each delegate call into text, "page" for a change and "again" for a tap on the current
// title, so tests can compare exact lists. make() builds everything, lets it settle and empties
// the recorder. The panel tests add a channel data object on top of the same fixture; reordering
// it has to reorder pages and menu as well.
class ContainerCalls : public OVScrollContainerViewControllerDelegate {
public:
    std::vector<std::string> calls;
    void containerViewItemIndex(std::int64_t index, const Ref<UIViewController>& c) override {
        calls.push_back("page " + std::to_string(index) + " " + c->title());
    }
    void containerViewTapCurrentController(const Ref<UIViewController>& c) override {
        calls.push_back("again " + c->title());
    }
};

class NewsChannels : public OVBaseCollectionObject {
public:
    // The code doubles as the title, so the panel's data can be written with the same strings as
    // the page titles.
    std::string getTitleWithCode(const std::string& code) override { return code; }
};

class ScrollContainerVCTest : public ::testing::Test {
protected:
    void make(std::vector<std::string> titles = {"推荐", "赛事", "视频", "攻略", "娱乐"},
              const std::function<void(OVScrollContainerViewController&)>& configure = {}) {
        owner = New<UIViewController>();
        window = showContainerInWindow(owner);
        std::vector<Ref<UIViewController>> children;
        for (const auto& t : titles) {
            auto page = New<LoggingPage>(t, &log);
            pages.push_back(page);
            children.push_back(page);
        }
        container = OVScrollContainerViewController::initWithControllers(children, 0, owner);
        container->setDelegate(calls);
        // Options such as the item width are applied before the view joins the window and is laid
        // out, so the first layout already uses them.
        if (configure) configure(*container);
        owner->view()->addSubview(container->view());
        window->layoutIfNeeded();
        driver.wait(0.5);
        // Drops whatever was reported while the container started up. From here on, a recorded
        // call comes from the test's own steps.
        calls->calls.clear();
    }
    Ref<UILabel> item(std::size_t i) { return container->menuView()->itemViewArray().at(i); }
    Ref<UIScrollView> strip() { return container->menuView()->scrollView(); }
    Ref<OVContainerScrollView> pager() { return container->contentScrollView(); }
    CGFloat pageWidth() { return pager()->frame().width(); }
    // Returns a list and not one index, so that a comparison fails both when no page is attached
    // and when an old page stays attached beside the new one.
    std::vector<std::size_t> attached() {
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->parentViewController() == container) which.push_back(i);
        }
        return which;
    }

    std::vector<std::string> log;
    std::vector<Ref<LoggingPage>> pages;
    std::shared_ptr<ContainerCalls> calls = std::make_shared<ContainerCalls>();
    Ref<UIViewController> owner;
    Ref<UIWindow> window;
    Ref<OVScrollContainerViewController> container;
    UITestDriver driver;
};

TEST_F(ScrollContainerVCTest, LayoutOfBarMenuAndPages) {
    make();
    EXPECT_EQ(container->navigationBar()->frame(), (CGRect{0, 0, 375, 64}));
    // The menu starts under the 20 point status area and gives up 44 points on the right to the
    // order button. 20 + 44 = 64 is where the pages begin.
    EXPECT_EQ(container->menuView()->frame(), (CGRect{0, 20, 375 - 44, 44}));
    EXPECT_EQ(container->orderTitleButton()->frame(), (CGRect{375 - 44, 20, 44, 44}));
    EXPECT_EQ(pager()->frame(), (CGRect{0, 64, 375, 667 - 64}));
    EXPECT_EQ(pages[3]->view()->frame(), (CGRect{3 * 375, 0, 375, 667 - 64}));
    EXPECT_EQ(attached(), std::vector<std::size_t>{0});
    EXPECT_FALSE(writeViewShot(window, "scroll_container").empty());
}

TEST_F(ScrollContainerVCTest, TapsOnTitles) {
    make();
    // Page 0 is already current, so the tap is reported as "again" and not as a page change.
    ASSERT_TRUE(driver.tap(item(0)));
    EXPECT_EQ(calls->calls, std::vector<std::string>{"again 推荐"});
    calls->calls.clear();
    ASSERT_TRUE(driver.tap(item(2)));
    EXPECT_EQ(calls->calls, std::vector<std::string>{"page 2 视频"});
    EXPECT_EQ(pager()->contentOffset().x, 2 * pageWidth());
    EXPECT_EQ(container->currentIndex(), 2);
    EXPECT_EQ(attached(), std::vector<std::size_t>{2}) << "only the shown child is attached";
}

TEST_F(ScrollContainerVCTest, TheMenuFollowsTheFingerInProportion) {
    make({"推荐", "赛事", "视频", "攻略", "娱乐"}, [](OVScrollContainerViewController& c) {
        c.menuItemWidth = 80;
        // Without margins the strip is exactly 5 * 80 = 400 wide. It must be wider than its 375
        // point frame, or there would be no range to scroll and no proportion to measure.
        c.menuItemMargin = 0;
        c.hideChooseItem = true;
    });
    const double range = strip()->contentSize().width - strip()->frame().width();
    ASSERT_EQ(range, 400 - 375) << "five items of 80 on 375";
    container->scrollMenuViewSelectedIndex(2);
    // The divisor is the last index, 4, so the last page puts the strip at its very end. Page 2
    // gives 25 * 2 / 4 = 12.5.
    EXPECT_DOUBLE_EQ(strip()->contentOffset().x, range * 2 / 4);
    pager()->beginDragging();
    pager()->dragTo({2.5 * pageWidth(), 0});
    // Between pages the fraction counts too: 25 * 2.5 / 4 = 15.625, while the current index still
    // waits for the end of the swipe.
    EXPECT_DOUBLE_EQ(strip()->contentOffset().x, range * 2.5 / 4);
    EXPECT_EQ(container->currentIndex(), 2) << "the page changes when the swipe ends";
    // Goes back to 10 points past page 2 before letting go, so the pager settles on the page it
    // came from and nothing may be reported.
    pager()->dragTo({2 * pageWidth() + 10, 0});
    pager()->endDragging({});
    calls->calls.clear();
    driver.wait(0.55);
    EXPECT_TRUE(calls->calls.empty()) << "let go before the page changed";
    EXPECT_EQ(container->currentIndex(), 2);
}

TEST_F(ScrollContainerVCTest, ASwipeChangesThePageAndTheAttachedChild) {
    make();
    pager()->simulatePage(1);
    driver.wait(0.55);
    EXPECT_EQ(calls->calls, std::vector<std::string>{"page 1 赛事"});
    EXPECT_EQ(attached(), std::vector<std::size_t>{1});
}

TEST_F(ScrollContainerVCTest, HiddenChooseItemGivesTheMenuTheWholeWidth) {
    make({"推荐", "赛事"}, [](OVScrollContainerViewController& c) { c.hideChooseItem = true; });
    EXPECT_EQ(container->menuView()->frame().width(), 375);
    EXPECT_EQ(container->orderTitleButton()->frame(), CGRect());
    // The hidden button has an empty frame, so there is no area to hit and the tap fails.
    EXPECT_FALSE(driver.tap(container->orderTitleButton()));
}

TEST_F(ScrollContainerVCTest, ADragOnAStripInsideAPageLeavesThePager) {
    make();
    auto strip = New<UIScrollView>(CGRect{0, 100, 375, 80});
    strip->setContentSize({1000, 80});
    auto tile = New<UIView>(CGRect{0, 0, 1000, 80});
    strip->addSubview(tile);
    pages[0]->view()->addSubview(strip);
    window->layoutIfNeeded();
    // The strip covers 100 to 180 in the page, and the pager starts at 64, so it lies at 164 to
    // 244 in the window. This swipe at 204 lands on it; the later one at 464 is well below.
    ASSERT_TRUE(driver.swipe({300, 64 + 140}, {100, 64 + 140}));
    driver.wait(0.6);
    EXPECT_EQ(container->currentIndex(), 0);
    EXPECT_GT(strip->contentOffset().x, 0) << "the strip scrolled instead";
    ASSERT_TRUE(driver.swipe({300, 64 + 400}, {50, 64 + 400}));
    driver.wait(0.6);
    EXPECT_EQ(container->currentIndex(), 1) << "elsewhere the pager pages";
}

// ---- the channel-order panel ----

class ChannelPanelTest : public ScrollContainerVCTest {
protected:
    void SetUp() override {
        make();
        channels = New<NewsChannels>();
        channels->setDatas({"推荐", "赛事", "视频", "攻略", "娱乐"});
        // The channels are listed in the same order as the children, so an index means the same in
        // the panel, the menu and the pager. The data is filled before the container receives the
        // object.
        container->setBaseCollectObject(channels);
    }
    Ref<NewsChannels> channels;
};

TEST_F(ChannelPanelTest, OpeningShowsTheGridUnderTheBarAndKnowsTheShownPage) {
    container->scrollMenuViewSelectedIndex(3);
    ASSERT_TRUE(driver.tap(container->orderTitleButton()));
    EXPECT_TRUE(container->show());
    // The data object was not told about page 3 by the test, so the index must come from the
    // container by the time the panel is open.
    EXPECT_EQ(channels->currentIndex(), 3);
    EXPECT_TRUE(container->menuView()->isHidden());
    EXPECT_FALSE(container->orderMenuBackView()->isHidden());
    EXPECT_EQ(container->orderMenuBackLabel()->text(), "频道排序");
    EXPECT_EQ(container->collectionView()->frame(), (CGRect{0, 64, 375, 150}));
    EXPECT_EQ(container->backGroundView()->superview(), container->view());
    driver.wait(0.35);
    EXPECT_FALSE(writeViewShot(window, "channel_panel").empty());

    ASSERT_TRUE(driver.tap(container->orderTitleButton()));
    // The flag changes with the tap itself. The grid and the dimmed view are checked for removal
    // only after the wait, when the closing animation has ended.
    EXPECT_FALSE(container->show());
    driver.wait(0.35);
    EXPECT_EQ(container->collectionView()->superview(), nullptr);
    EXPECT_EQ(container->backGroundView()->superview(), nullptr);
    EXPECT_FALSE(container->menuView()->isHidden());
}

TEST_F(ChannelPanelTest, AControllerThatGoesAwayWhileThePanelClosesIsNotTouched) {
    container->orderTitleAction();
    driver.wait(0.35);
    container->orderTitleAction();  // the closing animations run
    // A strong reference of its own keeps the dimmed view alive, so its superview can still be
    // checked once the controller is gone.
    auto dim = container->backGroundView();
    Weak<OVScrollContainerViewController> weak = container;
    container->willMoveToParentViewController(nullptr);
    container->removeFromParentViewController();
    container.reset();
    // After the reset nothing may hold the controller, the running animations included. If one
    // did, it would live on and the wait below would test nothing.
    ASSERT_TRUE(weak.expired());
    driver.wait(0.35);  // their completions run after the controller is gone
    EXPECT_EQ(dim->superview(), nullptr);
}

TEST_F(ChannelPanelTest, TappingTheDimmedAreaCloses) {
    container->orderTitleAction();
    // The grid ends at 64 + 150 = 214, so y = 500 is on the dimmed area beneath it.
    ASSERT_TRUE(driver.tapPoint({200, 500}));
    EXPECT_FALSE(container->show());
}

TEST_F(ChannelPanelTest, ChoosingAChannelClosesAndPages) {
    container->orderTitleAction();
    driver.wait(0.35);
    ASSERT_TRUE(container->collectionView()->simulateTapItem(NSIndexPath::indexPathForItem(0, 0)));
    EXPECT_FALSE(container->show());
    // Channel 0 is the page already shown, so choosing it closes the panel and reports "again",
    // just as a tap on its menu title would.
    EXPECT_EQ(calls->calls, std::vector<std::string>{"again 推荐"});
    calls->calls.clear();
    container->orderTitleAction();
    driver.wait(0.35);
    ASSERT_TRUE(container->collectionView()->simulateTapItem(NSIndexPath::indexPathForItem(2, 0)));
    EXPECT_EQ(calls->calls, std::vector<std::string>{"page 2 视频"});
}

TEST_F(ChannelPanelTest, DraggingAChannelReordersPagesAndMenuWithoutAPageChange) {
    container->scrollMenuViewSelectedIndex(3);
    // Clears anything the selection above reported, so the empty list at the end speaks for the
    // drag alone.
    calls->calls.clear();
    container->orderTitleAction();
    driver.wait(0.35);
    ASSERT_TRUE(container->collectionView()->simulateDragItem(NSIndexPath::indexPathForItem(2, 0),
                                                              NSIndexPath::indexPathForItem(4, 0)));
    // Moving 2 to 4 turns the order 0 1 2 3 4 into 0 1 3 4 2. The shown page 3 slides into place
    // 2, and the index has to follow it.
    EXPECT_EQ(container->currentIndex(), 2) << "the shown page moved one place up";
    // The fixture's pages keep the order in which they were created, so pages[3] still names the
    // same controller after the move.
    EXPECT_EQ(container->childControllers()[2], pages[3]);
    EXPECT_EQ(container->childControllers()[4], pages[2]);
    EXPECT_EQ(pages[3]->view()->frame().origin.x, 2 * 375);
    // The page's frame and the pager's offset both go from 1125 to 750. If only one of them moved,
    // another page would appear on screen.
    EXPECT_EQ(pager()->contentOffset().x, 2 * 375) << "the same screen stays on screen";
    EXPECT_EQ(container->menuView()->itemViewArray()[4]->text(), "视频");
    EXPECT_TRUE(calls->calls.empty());
    // Place 2 of the menu now holds another title, so code that needs the current order must not
    // read it from titles().
    EXPECT_EQ(container->titles()[2], "视频") << "the initial order is kept";
}

// With a single item the last index is 0, and a position worked out as index over last index would
// be 0 / 0. The offset must come through the move unchanged.
TEST(ScrollMenuSingleItemTest, MovingTheOnlyItemLeavesTheStripWhereItIs) {
    auto menu = New<OVScrollMenuView>(CGRect{0, 0, 320, 44});
    menu->setItemTitleArray({"推荐"});
    menu->layoutIfNeeded();
    const CGPoint before = menu->scrollView()->contentOffset();
    menu->moveItemFromIndex(0, 0);
    EXPECT_EQ(menu->scrollView()->contentOffset(), before);
    EXPECT_EQ(menu->currentIndex(), 0);
}

}  // namespace
