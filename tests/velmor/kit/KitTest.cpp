// The presentation kit: the avatar screen in its own window with the app's
// windows moved off the screen and back, or as a controller; the routing of
// data and upload answers to the screen shown.
#include <gtest/gtest.h>

#include "Common/KWUiKit/KWUiKit.h"
#include "KitTestSupport.h"
#include "OpenApi/APIResponse.h"

namespace velmorkittest {
namespace {

// Records what the screen hands its delegate.
struct ScreenDelegate : NSObject, SetHeadImageDelegate {
    std::vector<std::string> calls;
    std::int32_t answer = 7;
    // Sends nothing: it notes the file name and the picture's pixel width, as in "upload face
    // 640", and returns the preset number.
    std::int32_t didFinishedSetUserLocalPic(SetHeadImageViewController&, const Ref<UIImage>& image,
                                            const std::string& fileName) override {
        calls.push_back("upload " + fileName + " " + std::to_string(image->pixelWidth()));
        return answer;
    }
    bool didCancelled(std::int32_t seq) override {
        calls.push_back("done " + std::to_string(seq));
        return true;
    }
};

// Works on the kit alone, with no session or platform behind it. The host window is made first, so
// that the kit has an app window to move aside.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = hostWindow();
        kit = KWUiKit::initWithAppId("1105230467");
        screenDelegate = New<ScreenDelegate>();
    }
    Ref<UIWindow> app;
    Ref<KWUiKit> kit;
    Ref<ScreenDelegate> screenDelegate;
    UITestDriver driver;
};

// Opening moves the app's window right by one screen width and closing moves it back. The parked
// window starts at that position, which tells windows the kit moved from those it must leave
// alone.
TEST_F(KitTest, TheWindowMovesTheAppOffTheScreenAndBack) {
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    // A window already off the screen stays where it is.
    auto parked = New<UIWindow>(CGRect{width, 0, width, 667});
    parked->setHidden(false);
    ASSERT_TRUE(kit->popSetHeadImageViewWnd(screenDelegate, photo(640, 480), std::string(""), std::string("星河旅人")));
    EXPECT_EQ(app->frame().origin.x, width);
    EXPECT_EQ(parked->frame().origin.x, width);
    ASSERT_TRUE(kit->window());
    EXPECT_EQ(kit->window()->frame(), UIScreen::mainScreen()->bounds());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), kit->window());
    auto screen = as<SetHeadImageViewController>(kit->window()->rootViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->fileName(), "zkPic") << "an empty file name";
    EXPECT_EQ(screen->appId(), "1105230467");
    EXPECT_FALSE(screen->image()) << "the photo follows on a timer";
    // Refused because the first window is still open; the same call succeeds at the end, after
    // doClose().
    EXPECT_FALSE(kit->popSetHeadImageViewWnd(screenDelegate, photo(10, 10), std::nullopt, std::nullopt))
        << "one kit window at a time";

    driver.wait(0.01);
    ASSERT_TRUE(screen->image());
    EXPECT_EQ(screen->image()->pixelWidth(), 640);
    EXPECT_EQ(screen->nick(), "星河旅人");
    EXPECT_TRUE(driver.findByText("星河旅人"));
    EXPECT_TRUE(driver.findByText("选取"));

    kit->doClose();
    EXPECT_FALSE(kit->window());
    EXPECT_EQ(app->frame().origin.x, 0);
    // Moved out as well, it would have stood at twice the width; moved back with the others, at 0.
    EXPECT_EQ(parked->frame().origin.x, width) << "neither moved out nor back";
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), app);
    EXPECT_TRUE(kit->popSetHeadImageViewWnd(screenDelegate, photo(10, 10), std::nullopt, std::nullopt))
        << "open again once closed";
}

// The picture is checked before anything is touched: no window is made and the app's window keeps
// its place.
TEST_F(KitTest, NoPictureNoScreen) {
    EXPECT_FALSE(kit->popSetHeadImageViewWnd(screenDelegate, nullptr, std::nullopt, std::nullopt));
    EXPECT_FALSE(kit->getHeadImageViewController(screenDelegate, nullptr, std::nullopt, std::nullopt));
    EXPECT_FALSE(kit->window());
    EXPECT_EQ(app->frame().origin.x, 0);
}

// Here the kit only holds the screen and passes data to it. It makes no window, and the photo
// comes later than in the window form, where 0.01 s was enough.
TEST_F(KitTest, TheControllerFormIsPresentedByTheApp) {
    auto screen = kit->getHeadImageViewController(screenDelegate, photo(800, 600), std::string("face"), std::nullopt);
    ASSERT_TRUE(screen);
    EXPECT_EQ(kit->headImageViewController(), screen);
    EXPECT_EQ(screen->fileName(), "face");
    EXPECT_FALSE(kit->window());
    EXPECT_EQ(app->frame().origin.x, 0) << "the app's windows stay";
    app->rootViewController()->presentViewController(screen, false, nullptr);
    // Two waits of 0.05 s bracket the timer: no photo halfway, the photo at 0.1 s.
    driver.wait(0.05);
    EXPECT_FALSE(screen->image());
    driver.wait(0.05);
    ASSERT_TRUE(screen->image()) << "0.1 s later";

    // The nick and the upload's answer reach the held screen.
    EXPECT_TRUE(kit->setViewControllerData(Value{{"nick", "周一鸣"}}));
    EXPECT_EQ(screen->nick(), "周一鸣");
    // An empty nick and a null value are both turned down, so false means that the data held
    // nothing to show.
    EXPECT_FALSE(kit->setViewControllerData(Value{{"nick", ""}}));
    EXPECT_FALSE(kit->setViewControllerData(Value()));
    auto answer = New<APIResponse>();
    // The answer is handed in directly, with no upload before it; a "ret" of 0 alone brings up the
    // success notice.
    answer->jsonResponse = Value{{"ret", 0}};
    EXPECT_TRUE(kit->setViewControllerResponse(answer));
    EXPECT_EQ(screen->notify()->text(), "设置成功");
    EXPECT_FALSE(kit->setViewControllerResponse(nullptr));

    kit->doClose();
    EXPECT_FALSE(kit->headImageViewController());
    // The same answer was accepted a moment ago, so it is the missing screen that makes the call
    // return false.
    EXPECT_FALSE(kit->setViewControllerResponse(answer)) << "no screen: dropped";
}

// Unlike the window form, which refuses a second call while one is open, this form makes a new
// screen and holds that one. Later answers go to the held screen, so the first no longer receives
// them.
TEST_F(KitTest, ANewControllerReplacesTheHeldOne) {
    auto first = kit->getHeadImageViewController(screenDelegate, photo(10, 10), std::nullopt, std::nullopt);
    auto second = kit->getHeadImageViewController(screenDelegate, photo(20, 20), std::nullopt, std::nullopt);
    EXPECT_NE(first, second);
    EXPECT_EQ(kit->headImageViewController(), second);
}

}  // namespace
}  // namespace velmorkittest
