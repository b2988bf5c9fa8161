// The custom alert controller centres its content over a dimmed screen.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "uikit/CustomAlertController.h"
#include "uikit/UIColor.h"
#include "uikit/UITestDriver.h"

// Presents a 280 by 200 view through the alert controller without animation, then checks its
// centre, its unchanged width and that dismissal removes it from what the driver finds.
TEST(AlertCustomTest, ContentSitsInTheMiddleOverTheStillVisiblePresenter) {
    auto root = New<UIViewController>();
    auto window = showInWindow(root);
    UITestDriver driver;
    auto content = New<UIView>(CGRect{0, 0, 280, 200});
    content->setAccessibilityIdentifier("confirm");
    auto alert = New<CustomAlertController>(content);
    root->presentViewController(alert, false);
    window->layoutIfNeeded();
    ASSERT_TRUE(driver.findByAccessibilityIdentifier("confirm"));
    // Converting to a null view gives window coordinates. The content was created at the origin,
    // so its own frame says nothing about where it ended up on screen.
    auto inWindow = content->convertRect(content->bounds(), static_cast<const UIView*>(nullptr));
    EXPECT_DOUBLE_EQ(inWindow.midX(), window->bounds().midX());
    EXPECT_DOUBLE_EQ(inWindow.midY(), window->bounds().midY());
    EXPECT_DOUBLE_EQ(inWindow.size.width, 280);
    EXPECT_EQ(alert->view()->frame(), window->bounds());
    EXPECT_TRUE(root->isVisible()) << "over full screen leaves the presenter on";
    alert->dismissViewControllerAnimated(false);
    EXPECT_FALSE(driver.findByAccessibilityIdentifier("confirm"));
}
