// The paged photo browser: pages, page text, toolbar, long press, closing.
#include <gtest/gtest.h>

#include "device/photobrowser/PhotoBrowser.h"
#include "device/photobrowser/PhotoView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

// Shows a paged photo browser over a window and checks paging, page text, long press and closing.
// Calling show puts its view into the key window and hides the status bar, and closing undoes
// both. The fixture opens three photos on the middle one, and tests move on by gesture or by index
// and read the index and label back. The long-press handler belongs to the class, not to one
// browser, so it is cleared both before and after each test.
Ref<UIImage> shade(std::uint8_t grey) {
    // 8 by 8 pixels of four bytes each make the 256 bytes.
    return UIImage::imageWithPixels(8, 8, std::vector<std::uint8_t>(256, grey));
}

class PhotoBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        PhotoBrowser::setPhotoViewLongTapHandler(nullptr);
        window = New<UIWindow>();
        window->setRootViewController(New<UIViewController>());
        window->makeKeyAndVisible();
        // Index 1 of three leaves a page on either side, so a swipe has somewhere to go.
        browser = New<PhotoBrowser>(std::vector<Ref<UIImage>>{shade(10), shade(120), shade(240)}, 1);
        browser->show();
    }
    void TearDown() override {
        // This also runs after a test that has closed the browser itself, so closing twice must do
        // no harm.
        browser->close();
        // A handler may capture a test's local variables by reference and must not outlive that
        // test.
        PhotoBrowser::setPhotoViewLongTapHandler(nullptr);
    }
    Ref<UIWindow> window;
    Ref<PhotoBrowser> browser;
    UITestDriver driver;
};

TEST_F(PhotoBrowserTest, OpensOnItsStartPageWithTheToolbarAndNoStatusBar) {
    EXPECT_TRUE(browser->isShown());
    EXPECT_EQ(browser->view()->superview(), window);
    EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden());
    EXPECT_EQ(browser->currentIndex(), 1u);
    // The label counts from 1 and the index from 0, so index 1 of three reads 2/3.
    EXPECT_EQ(browser->pageLabel()->text(), "2/3");
    ASSERT_TRUE(browser->toolbar());
    // Top edge plus height equals the window height, so the toolbar sits flush with the bottom.
    EXPECT_EQ(browser->toolbar()->frame().origin.y + UIToolbar::kHeight, window->bounds().size.height);
    EXPECT_TRUE(driver.isVisible(*browser->photoViews()[1]));
    EXPECT_FALSE(driver.isVisible(*browser->photoViews()[0]));
}

TEST_F(PhotoBrowserTest, SwipesPage) {
    const CGFloat w = window->bounds().size.width, h = window->bounds().size.height;
    // The finger moves left, from 80 to 20 percent of the width, which brings in the next page.
    ASSERT_TRUE(driver.swipe(CGPoint{w * 0.8, h / 2}, CGPoint{w * 0.2, h / 2}));
    driver.wait(1);
    EXPECT_EQ(browser->currentIndex(), 2u);
    EXPECT_EQ(browser->pageLabel()->text(), "3/3");
    browser->setCurrentIndex(0);
    EXPECT_EQ(browser->pageLabel()->text(), "1/3");
    browser->setCurrentIndex(7);  // out of range: nothing changes
    // Index 7 is ignored rather than limited to the last page, which would have given 2.
    EXPECT_EQ(browser->currentIndex(), 0u);
}

TEST_F(PhotoBrowserTest, LongPressGoesToTheHandlerWithThePressedPhoto) {
    Ref<UIImage> pressed;
    PhotoBrowser* from = nullptr;
    PhotoBrowser::setPhotoViewLongTapHandler([&](PhotoBrowser& b, PhotoView& view) {
        from = &b;
        pressed = view.photo();
    });
    ASSERT_TRUE(driver.longPress(browser->photoViews()[1]));
    EXPECT_EQ(from, browser.get());
    EXPECT_EQ(pressed, browser->photos()[1]);
}

TEST_F(PhotoBrowserTest, LongPressWithoutAHandlerDoesNothing) {
    ASSERT_TRUE(driver.longPress(browser->photoViews()[1]));
    EXPECT_TRUE(browser->isShown());
}

TEST_F(PhotoBrowserTest, TapAndCloseButtonClose) {
    ASSERT_TRUE(driver.tapText(PhotoBrowser::kCloseTitle));
    EXPECT_FALSE(browser->isShown());
    EXPECT_EQ(browser->view()->superview(), nullptr);
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
    // A closed browser can be shown again, and the second way of closing is tried on the same
    // object.
    browser->show();
    ASSERT_TRUE(driver.tap(browser->photoViews()[1]));
    // Closing by a tap on the photo is checked after a wait; the close button above takes effect
    // at once.
    driver.wait(1);
    EXPECT_FALSE(browser->isShown());
}

TEST(PhotoBrowserEmpty, NoPhotosIsNoCrash) {
    auto window = New<UIWindow>();
    window->makeKeyAndVisible();
    // Start index 5 lies outside the empty list, and the label must read 0/0 rather than count
    // from that index.
    auto browser = New<PhotoBrowser>(std::vector<Ref<UIImage>>{}, 5);
    browser->show();
    EXPECT_EQ(browser->pageLabel()->text(), "0/0");
    browser->close();
}

}  // namespace
