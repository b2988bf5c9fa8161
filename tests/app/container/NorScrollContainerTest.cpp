// The non-scrolling container: locked and unlocked paging, titles, the
// indicator and the children's containment.
#include <gtest/gtest.h>

#include "6_util/UIColor+HexString.h"
#include "app/container/ContainerTestSupport.h"
#include "container/OVNorScrollContainerVC.h"
#include "support/ViewShots.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UITestDriver.h"

namespace {

// Drives OVNorScrollContainerVC inside a real window and compares frames, colours, the current
// index and which page has the container as parent. A test calls make() and then place(), because
// place() uses the container, owner and window that make() creates. Paging starts locked, so tests
// that move between pages call setScrollEnable(true) first. The pages all write to one shared log,
// which a test clears just before the step whose calls it compares.
class NorScrollContainerTest : public ::testing::Test {
protected:
    void make(std::vector<std::string> titles = {"常规赛", "季后赛(未开始)", "全明星"}) {
        owner = New<UIViewController>();
        window = showContainerInWindow(owner);
        std::vector<Ref<UIViewController>> children;
        for (const auto& t : titles) {
            auto page = New<LoggingPage>(t, &log);
            pages.push_back(page);
            children.push_back(page);
        }
        // The 40 is the height of the title row. In the 400 point view set by place(), the titles
        // take 0 to 40 and the pages get the remaining 360.
        container = OVNorScrollContainerVC::initWithControllers(children, 40, owner);
    }
    void place() {
        container->view()->setFrame({0, 64, 300, 400});
        owner->view()->addSubview(container->view());
        window->layoutIfNeeded();
    }
    Ref<UILabel> title(std::size_t i) { return container->titleArrays().at(i); }
    void swipeTo(int delta) {
        container->contentScrollView()->simulatePage(delta);
        // Lets the swipe settle, so that callers read the index and the parents after the page
        // change and not in the middle of it.
        driver.wait(0.55);
    }

    std::vector<std::string> log;
    std::vector<Ref<LoggingPage>> pages;
    Ref<UIViewController> owner;
    Ref<UIWindow> window;
    Ref<OVNorScrollContainerVC> container;
    UITestDriver driver;
};

TEST_F(NorScrollContainerTest, ThirdsOfTheWidthAndAnIndicatorAtTheBottom) {
    make();
    place();
    EXPECT_EQ(container->parentViewController(), owner);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(title(i)->frame(), (CGRect{100.0 * i, 0, 100, 40})) << i;
    // The indicator sits inside the title row: 40 - 3 = 37. The hairline likewise ends on the
    // row's bottom edge, at 40 - 0.5 = 39.5.
    EXPECT_EQ(container->indicatorView()->frame(), (CGRect{0, 37, 100, 3}));
    EXPECT_EQ(container->topLine()->frame(), (CGRect{0, 39.5, 300, 0.5}));
    EXPECT_EQ(container->contentScrollView()->frame(), (CGRect{0, 40, 300, 360}));
    EXPECT_EQ(container->contentScrollView()->contentSize(), (CGSize{900, 360}));
    EXPECT_TRUE(colorsEqual(title(0)->textColor(), UIColor_HexString::colorWithHexString("0x36a6fa")));
    EXPECT_TRUE(colorsEqual(title(1)->textColor(), UIColor_HexString::colorWithHexString("0x666666")));
    EXPECT_FALSE(writeViewShot(window, "nor_scroll_container").empty());
}

TEST_F(NorScrollContainerTest, LockedUntilEnabledAndLockedAgainForSwipes) {
    make();
    place();
    // The tap itself must succeed here, so the unchanged index below shows that the lock ignored a
    // touch and not that the touch missed.
    ASSERT_TRUE(driver.tap(title(1)));
    EXPECT_EQ(container->currentIndex(), 0) << "locked";
    EXPECT_FALSE(container->contentScrollView()->simulatePage(1));
    container->setScrollEnable(true);
    ASSERT_TRUE(driver.tap(title(1)));
    EXPECT_EQ(container->currentIndex(), 1);
    EXPECT_EQ(container->contentScrollView()->contentOffset().x, 300);
    EXPECT_EQ(container->indicatorView()->frame().origin.x, 100);
    container->setScrollEnable(false);
    EXPECT_FALSE(container->contentScrollView()->simulatePage(1));
    EXPECT_EQ(container->currentIndex(), 1);
}

TEST_F(NorScrollContainerTest, TappingTheCurrentTitleDoesNothing) {
    make();
    place();
    container->setScrollEnable(true);
    log.clear();
    ASSERT_TRUE(driver.tap(title(0)));
    EXPECT_TRUE(log.empty());
    // The first page has no parent although it is the current one. It is not attached at the
    // start, and a repeated tap must not do it either.
    EXPECT_EQ(pages[0]->parentViewController(), nullptr) << "nothing attached by a repeated tap";
}

TEST_F(NorScrollContainerTest, DraggingHalfwayPutsTheIndicatorHalfway) {
    make();
    place();
    container->setScrollEnable(true);
    auto pager = container->contentScrollView();
    pager->beginDragging();
    pager->dragTo({150, 0});
    // 150 of a 300 point page is half a page, so the indicator moves half of a 100 point title. It
    // follows during the drag, before the finger lifts.
    EXPECT_EQ(container->indicatorView()->frame().origin.x, 50);
    pager->endDragging({});
}

TEST_F(NorScrollContainerTest, SwipesMoveTheContainmentAndLeaversHearIt) {
    make();
    place();
    container->setScrollEnable(true);
    // The swipe below needs a page that is attached and can leave. Page 0 has no parent at the
    // start, so a tap on title 1 attaches one first.
    ASSERT_TRUE(driver.tap(title(1)));
    EXPECT_EQ(pages[1]->parentViewController(), container);
    log.clear();
    swipeTo(1);
    EXPECT_EQ(container->currentIndex(), 2);
    EXPECT_EQ(pages[2]->parentViewController(), container) << "a swipe attaches the new page";
    EXPECT_EQ(pages[1]->parentViewController(), nullptr);
    // The order is part of the check: the leaving page hears all four of its calls before the
    // arriving one hears its first.
    EXPECT_EQ(log, (std::vector<std::string>{"季后赛(未开始) willMoveTo nothing", "季后赛(未开始) willDisappear",
                                             "季后赛(未开始) didDisappear", "季后赛(未开始) didMoveTo nothing",
                                             "全明星 willMoveTo parent", "全明星 didMoveTo parent"}));
    EXPECT_TRUE(colorsEqual(title(2)->textColor(), UIColor_HexString::colorWithHexString("0x36a6fa")));
}

TEST_F(NorScrollContainerTest, TitlesComeFromTheChildrenOrTheOwner) {
    make({"常规赛", ""});
    // The owner's titles are set before place() and win over those of the children, one of which
    // is empty.
    container->setTitles({"上半程", "下半程"});
    place();
    EXPECT_EQ(title(0)->text(), "上半程");
    EXPECT_EQ(title(1)->text(), "下半程");

    // This container is never placed in a view, so its titles have to be ready once it is created.
    // It reuses the owner from make().
    auto plain = OVNorScrollContainerVC::initWithControllers({New<UIViewController>()}, 40, owner);
    EXPECT_EQ(plain->titles(), std::vector<std::string>{""}) << "a child without a title gives an empty one";
}

}  // namespace
