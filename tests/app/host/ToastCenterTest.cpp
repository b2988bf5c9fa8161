// The toast alert centre: messages in line, each shown for a while on the
// run loop's clock, then faded out.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "device/toast/ToastCenter.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

namespace {

// Drives the shared toast centre on the run loop's clock and checks it from outside. One message
// shows at a time, in a box that sits in the key window and takes no touches, while the others
// wait and are counted as pending. The box leaves its window once the show time and the fade have
// passed, and the next message then takes its place.
TEST(ToastCenterTest, MessagesFollowOneAnother) {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    UITestDriver driver;
    auto center = ToastCenter::defaultCenter();
    center->postAlertWithMessage("第一条");
    center->postAlertWithMessage("第二条");

    EXPECT_TRUE(driver.findByText("第一条"));
    EXPECT_FALSE(driver.findByText("第二条"));
    EXPECT_EQ(center->pendingCount(), 1u);
    auto box = center->currentToastView();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->superview(), window);
    EXPECT_FALSE(box->isUserInteractionEnabled());

    // The two waits lie on either side of the end of the show time: 0.1 s before it the first
    // message is still current, and the last 0.1 s plus the fade takes its box away.
    driver.wait(ToastCenter::kShowDuration - 0.1);
    EXPECT_EQ(center->currentMessage(), "第一条");
    driver.wait(0.1 + ToastCenter::kFadeDuration);
    EXPECT_FALSE(box->superview());
    EXPECT_TRUE(driver.findByText("第二条"));
    EXPECT_FALSE(driver.findByText("第一条"));

    driver.wait(ToastCenter::kShowDuration + ToastCenter::kFadeDuration);
    EXPECT_EQ(center->currentMessage(), "");
    EXPECT_FALSE(center->currentToastView());
    EXPECT_EQ(center->postedMessages(), (std::vector<std::string>{"第一条", "第二条"}));
}

TEST(ToastCenterTest, LongTextWrapsInsideTheWindow) {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    ToastCenter::defaultCenter()->postAlertWithMessage(std::string(300, 'x'));
    auto box = ToastCenter::defaultCenter()->currentToastView();
    ASSERT_TRUE(box);
    EXPECT_LE(box->frame().size.width, window->bounds().size.width - ToastCenter::kMaxWidthMargin);
    EXPECT_GE(box->frame().origin.x, 0);
    EXPECT_GT(box->frame().size.height, 40);
}

TEST(ToastCenterTest, WithoutKeyWindowNothingShows) {
    ToastCenter::defaultCenter()->postAlertWithMessage("无窗口");
    EXPECT_FALSE(ToastCenter::defaultCenter()->currentToastView());
    // Without a key window the message is recorded as posted but not queued, so it is not left
    // waiting for a window to appear.
    EXPECT_EQ(ToastCenter::defaultCenter()->pendingCount(), 0u);
    EXPECT_EQ(ToastCenter::defaultCenter()->postedMessages(), std::vector<std::string>{"无窗口"});
}

}  // namespace
