// The photo browser page: pictures by address from a loopback server, titles
// from the delegate, paging, reloading, the subclass's toolbar and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "device/photobrowser/PhotoBrowserPage.h"
#include "device/photobrowser/PhotoBrowserPageDelegate.h"
#include "support/servers/HttpTestServer.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIToolbar.h"
#include "uikit/UIWindow.h"

namespace {

// Opens a photo browser page on a navigation stack and checks which addresses it loads, which
// titles it asks for and when it closes. Album is the delegate: tests change its address list
// directly, and it logs each index whose title is requested. ToolbarBrowser adds a toolbar and
// counts layouts. The fixture serves four pictures from a local server and fills the album with
// their addresses before any browser exists. A changed album reaches an open browser through
// reloadData, which asks for the count again.
class Album : public NSObject, public PhotoBrowserPageDelegate {
public:
    std::vector<std::string> urls;
    std::vector<std::size_t> titlesAsked;
    std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowserPage&) override { return urls.size(); }
    std::string photoBrowserPhotoURLAtIndex(PhotoBrowserPage&, std::size_t index) override { return urls[index]; }
    std::string photoBrowserTitleForPhotoAtIndex(PhotoBrowserPage&, std::size_t index) override {
        titlesAsked.push_back(index);
        return "第" + std::to_string(index + 1) + "张";
    }
};

// A subclass that puts its own items into the toolbar once the controls are laid out.
class ToolbarBrowser : public PhotoBrowserPage {
public:
    using PhotoBrowserPage::PhotoBrowserPage;
    // Opening a page is expected to lay it out exactly once.
    int layouts = 0;

protected:
    void performLayout() override {
        PhotoBrowserPage::performLayout();
        ++layouts;
        view()->addSubview(toolbar());
        // The empty target and null action leave the button without effect.
        toolbar()->setItems({New<UIBarButtonItem>("上一张", UIBarButtonItemStyle::Plain, Weak<NSObject>(), nullptr)});
    }
};

class PhotoBrowserPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        const auto png = UIImagePNGRepresentation(UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 200)));
        // Paths count from 1 and album indexes from 0, so index 2 is /p3.png. All four paths serve
        // the same bytes; only the address tells pages apart.
        for (int i = 1; i <= 4; ++i) {
            const std::string path = "/p" + std::to_string(i) + ".png";
            server.reply("GET", path, {200, "image/png", std::string(png.begin(), png.end())});
            album->urls.push_back(server.url(path));
        }
        // The plain controller at the bottom is what must be on top again once a browser closes
        // itself.
        navigation = New<UINavigationController>(New<UIViewController>());
        window = New<UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    Ref<ToolbarBrowser> push(std::size_t start) {
        // The browser gets a weak reference, so the fixture's own reference is what keeps the
        // album alive.
        auto browser = New<ToolbarBrowser>(Weak<PhotoBrowserPageDelegate>(album));
        // The start index is set before the push, so the first layout already opens on that page.
        browser->setCurrentPhotoIndex(start);
        navigation->pushViewController(browser, false);
        driver.wait(0.1);
        return browser;
    }

    testsupport::HttpTestServer server;
    Ref<Album> album = New<Album>();
    Ref<UINavigationController> navigation;
    Ref<UIWindow> window;
    UITestDriver driver;
};


TEST_F(PhotoBrowserPageTest, OpensOnTheGivenPageAndLoadsItAndItsNeighbours) {
    auto browser = push(2);
    EXPECT_EQ(browser->photoCount(), 4u);
    EXPECT_EQ(browser->currentIndex(), 2u);
    EXPECT_EQ(browser->title(), "第3张");
    // Page 0 is two steps from page 2 and has no address yet, while pages 1 and 3 are direct
    // neighbours.
    EXPECT_EQ(browser->loadedURLAtIndex(0), "");
    EXPECT_EQ(browser->loadedURLAtIndex(1), album->urls[1]);
    EXPECT_EQ(browser->loadedURLAtIndex(3), album->urls[3]);
    // The picture arrives over HTTP, so the main loop has to run until it is there or the time
    // limit is reached.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return browser->photoViews()[2]->image() != nullptr; }, 5));
    EXPECT_EQ(browser->layouts, 1);
    EXPECT_EQ(browser->toolbar()->superview(), browser->view());
}

TEST_F(PhotoBrowserPageTest, PagingAsksTheTitleOfEachPageShown) {
    auto browser = push(0);
    browser->setCurrentPhotoIndex(3);
    EXPECT_EQ(browser->title(), "第4张");
    browser->setCurrentPhotoIndex(9);  // beyond the end: the last page
    EXPECT_EQ(browser->currentIndex(), 3u);
    const CGFloat width = browser->view()->bounds().width();
    auto* pages = dynamic_cast<UIScrollView*>(browser->photoViews()[0]->superview().get());
    ASSERT_NE(pages, nullptr);
    // An offset of one page width puts page 1 in view, as a finger would, without going through
    // setCurrentPhotoIndex.
    pages->setContentOffset(CGPoint{width, 0});
    EXPECT_EQ(browser->currentIndex(), 1u);
    // Index 0 comes from opening, the first 3 from the jump, the second 3 from the request for 9
    // that ends on the last page, and 1 from scrolling.
    EXPECT_EQ(album->titlesAsked, (std::vector<std::size_t>{0, 3, 3, 1}));
}

TEST_F(PhotoBrowserPageTest, ReloadAsksTheDelegateAgainAndOnlyWebAddressesLoad) {
    auto browser = push(0);
    album->urls = {"file:///etc/passwd", "javascript:alert(1)", server.url("/p1.png")};
    browser->setCurrentPhotoIndex(0);
    // The count drops from 4 to 3. Addresses that are not web addresses still count as pages, but
    // their loaded address stays empty.
    browser->reloadData();
    EXPECT_EQ(browser->photoCount(), 3u);
    EXPECT_EQ(browser->loadedURLAtIndex(0), "");
    EXPECT_EQ(browser->loadedURLAtIndex(1), "");
    browser->setCurrentPhotoIndex(2);
    EXPECT_EQ(browser->loadedURLAtIndex(2), album->urls[2]);
    // An album that becomes empty while the browser is open must leave no pages and no title.
    album->urls.clear();
    browser->reloadData();
    EXPECT_EQ(browser->photoCount(), 0u);
    EXPECT_EQ(browser->title(), "");
}

TEST_F(PhotoBrowserPageTest, ASwipeDownClosesItUnlessTurnedOff) {
    auto browser = push(1);
    ASSERT_TRUE(driver.swipe({180, 200}, {180, 450}));
    driver.wait(0.5);
    // The first controller is on top again, so the browser was popped from the stack.
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().front());

    auto kept = New<ToolbarBrowser>(Weak<PhotoBrowserPageDelegate>(album));
    kept->enableSwipeToDismiss = false;
    navigation->pushViewController(kept, false);
    driver.wait(0.1);
    // Whether the gesture was delivered is not asserted; the page staying on top is what counts.
    driver.swipe({180, 200}, {180, 450});
    driver.wait(0.5);
    EXPECT_EQ(navigation->topViewController(), kept);
}

}  // namespace
