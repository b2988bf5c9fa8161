// The analytics service's feedback client: its key and how its screen opens.
#include <gtest/gtest.h>

#include "device/analytics/AnalyticsClient.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

class AnalyticsFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::resetForTesting();
        AnalyticsClient::resetForTesting();
        // The controllers are wired from the inside out: root sits at the bottom of the navigation
        // stack, and the navigation controller fills the key window. A test can therefore hand
        // over root and look for the result on the navigation controller.
        root = New<UIViewController>();
        navigation = New<UINavigationController>(root);
        window = New<UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
    Ref<UIViewController> root;
};

TEST_F(AnalyticsFeedbackTest, PushedScreenGoesOntoTheNavigationStack) {
    auto client = AnalyticsClient::shared();
    client->setFeedbackAppKey("0123456789abcdef01234567");
    client->setFeedbackOpening(AnalyticsClient::FeedbackOpening::Push);
    auto screen = client->openFeedbackFrom(root);
    ASSERT_TRUE(screen);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->title(), "用户反馈");
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(AnalyticsFeedbackTest, PresentedScreenIsPresented) {
    auto client = AnalyticsClient::shared();
    // The opening style is left as the reset in SetUp leaves it, and the test expects that to
    // present the screen.
    client->setFeedbackAppKey("k");
    auto screen = client->openFeedbackFrom(root);
    ASSERT_TRUE(screen);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // Either controller may report the presented screen, as root sits inside navigation.
    EXPECT_TRUE(root->presentedViewController() || navigation->presentedViewController());
}

TEST_F(AnalyticsFeedbackTest, WithoutAKeyOrAPlaceNothingOpens) {
    auto client = AnalyticsClient::shared();
    // Root is a usable place, so the first refusal can only come from the missing key. With the
    // key set, the next two can only come from the place.
    client->setFeedbackOpening(AnalyticsClient::FeedbackOpening::Push);
    EXPECT_FALSE(client->openFeedbackFrom(root));
    client->setFeedbackAppKey("k");
    EXPECT_FALSE(client->openFeedbackFrom(nullptr));
    EXPECT_FALSE(client->openFeedbackFrom(New<UIViewController>()));  // not in a navigation controller
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
