// The community container: pages by class name, one child at a time, page
// reuse, and the page whose class does not exist.
#include <gtest/gtest.h>

#include "WelcomeTestSupport.h"
#include "core/ClassRegistry.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "welcome/OVCommunityContainerVC.h"
#include "widgets/OVScrollMenuView.h"

namespace {

// Stands for the nearby-players list in this test binary.
class OVLocalCommunityVC : public UIViewController {
public:
    void viewDidLoad() override { ++loads; }
    int loads = 0;
};
// The container makes its pages by class name, so this registration is what puts the class into
// vcs()[0]; without it the casts to OVLocalCommunityVC in the tests would give null.
OV_REGISTER_CLASS(OVLocalCommunityVC);

class CommunityContainerTest : public ::testing::Test {
protected:
    // The container must be in a visible, laid-out window before frames and taps mean anything.
    // The one second on the run loop lets work queued by the first display finish, so that a test
    // starts from a settled screen.
    void SetUp() override {
        container = New<OVCommunityContainerVC>();
        window = New<UIWindow>();
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        RunLoop::main().advance(1);
    }
    // EXPECT_EQ records a failure but does not stop the function, so the empty case returns null
    // instead of calling front() on an empty vector, which is undefined.
    Ref<UIViewController> onlyChild() {
        EXPECT_EQ(container->childViewControllers().size(), 1u);
        return container->childViewControllers().empty() ? nullptr : container->childViewControllers().front();
    }
    Ref<OVCommunityContainerVC> container;
    Ref<UIWindow> window;
};

TEST_F(CommunityContainerTest, FirstPageIsTheOnlyChildUnderTheMenu) {
    // ASSERT rather than EXPECT, because the lines below index into the vector.
    ASSERT_EQ(container->vcs().size(), 2u);
    auto local = as<OVLocalCommunityVC>(container->vcs()[0]);
    ASSERT_TRUE(local);
    EXPECT_EQ(onlyChild(), local);
    EXPECT_EQ(local->view()->superview(), container->contentView());
    EXPECT_EQ(container->currentIndex(), 0);

    auto menu = container->menuView();
    EXPECT_EQ(menu->frame(), (CGRect{0, 0, window->bounds().width(), 44}));
    ASSERT_EQ(menu->itemViewArray().size(), 2u);
    EXPECT_EQ(menu->itemViewArray()[0]->text(), "同城电竞圈");
    EXPECT_EQ(menu->itemViewArray()[1]->text(), "高校电竞圈");
    EXPECT_EQ(menu->itemViewArray()[0]->font()->pointSize(), 18) << "page 0 selected";
    EXPECT_EQ(menu->itemViewArray()[1]->font()->pointSize(), 16);
    EXPECT_FALSE(menu->scrollView()->scrollsToTop());
    // Separator of 5 points, then the pages down to the bottom.
    EXPECT_EQ(container->contentView()->frame().origin.y, 49);
    // The 49 points are the menu's 44 plus the separator's 5; the pages get what is left of the
    // container's height.
    EXPECT_EQ(container->contentView()->frame().height(), container->view()->bounds().height() - 49);
    EXPECT_EQ(local->view()->frame().size, container->contentView()->bounds().size);
}

TEST_F(CommunityContainerTest, SwitchingSwapsTheChildAndReusesPages) {
    auto local = as<OVLocalCommunityVC>(container->vcs()[0]);
    auto college = container->vcs()[1];
    UITestDriver driver(window);

    ASSERT_TRUE(driver.tapText("高校电竞圈"));
    RunLoop::main().advance(1);
    EXPECT_EQ(container->currentIndex(), 1);
    EXPECT_EQ(onlyChild(), college) << "a page class that does not exist shows an empty page";
    EXPECT_EQ(college->view()->superview(), container->contentView());
    // The page left behind must go from both trees, views and controllers, although vcs() still
    // holds it for the next switch.
    EXPECT_FALSE(local->view()->superview());
    EXPECT_FALSE(local->parentViewController());
    EXPECT_EQ(container->menuView()->itemViewArray()[1]->font()->pointSize(), 18);

    ASSERT_TRUE(driver.tapText("同城电竞圈"));
    RunLoop::main().advance(1);
    EXPECT_EQ(onlyChild(), local) << "the same page object comes back";
    EXPECT_EQ(container->vcs()[0], local);
    EXPECT_EQ(local->loads, 1) << "pages are made and loaded once";
}

TEST_F(CommunityContainerTest, TappingTheSelectedTitleChangesNothing) {
    auto local = as<OVLocalCommunityVC>(container->vcs()[0]);
    // The view is kept to compare identity afterwards: an equal pointer together with an unchanged
    // load count shows that the page was neither swapped nor rebuilt.
    auto pageView = local->view();
    UITestDriver driver(window);
    ASSERT_TRUE(driver.tapText("同城电竞圈"));
    RunLoop::main().advance(1);
    EXPECT_EQ(onlyChild(), local);
    EXPECT_EQ(local->view(), pageView);
    EXPECT_EQ(local->loads, 1);
}

}  // namespace
