// The page a favourites or data-line share gets when the IM app cannot take
// it: the share answers 8 and "出错提示" shows the share-error host's page.
#include "VelmorWebTestSupport.h"

#include "Common/KWUiKit/KWWebKit/KWWebViewController.h"
#include "support/ViewShots.h"
#include "uikit/UINavigationItem.h"
#include "ZKApi/Core/ZKApi.h"
#include "ZKApi/Objects/ZKApiMessage.h"
#include "ZKApi/Objects/ZKApiTextObject.h"

namespace velmorwebtest {
namespace {

// Sends a text share with the favourites flag and then with the data-line flag, and follows each
// refusal to the page ZKApi puts up: its window, title, texts and the one fetch from the platform.
// ZKApi holds that page in state shared by the whole process, so TearDown resets it before the
// base class cleans up. Only the page left by the last share is closed, which must make the app's
// window key again.
class ShareErrorPageTest : public VelmorWebTest {
protected:
    void TearDown() override {
        ZKApi::resetErrorPageForTesting();
        VelmorWebTest::TearDown();
    }
};

TEST_F(ShareErrorPageTest, AShareTheIMAppCannotTakeShowsTheErrorPage) {
    struct Case {
        std::uint64_t cflag;
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {ZKApiObject::kFlagFavorites, "/favorite/favorite_error.html", "当前版本的ZK不支持收藏，请升级到最新版本后再试。"},
        {ZKApiObject::kFlagDataLine, "/favorite/share_error.html",
         "当前版本的ZK不支持发送到我的设备，请升级到最新版本后再试。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto text = ZKApiTextObject::objectWithText("战报");
        text->cflag = c.cflag;
        // Both flags get the same code, favourites included; only the page's path and text tell
        // them apart.
        EXPECT_EQ(ZKApi::sendMessage(ZKApiMessage::messageWithObject(text, ZKApiMessage::kShareToFriend)),
                  ZKApi::kDataLineUnsupported);
        settle();
        const auto page = ZKApi::errorPage();
        ASSERT_TRUE(page && page->window());
        EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), page->window());
        EXPECT_EQ(page->webViewController()->navigationItem()->title(), "出错提示");
        // The fake counts calls by path without the leading slash, hence substr(1). The two paths
        // differ, so each count stays at 1 across the loop.
        EXPECT_EQ(platform.callCount(c.path.substr(1)), 1u);
        UITestDriver driver;
        EXPECT_TRUE(driver.findByText(c.text));
        EXPECT_TRUE(driver.findByText("关闭"));
        EXPECT_TRUE(UITestDriver::unlabelledControls(*page->window()).empty());
        if (c.cflag == ZKApiObject::kFlagFavorites) writeViewShot(page->window(), "velmor_share_error_page");
    }
    // The person closes it; the app's window is key again.
    ASSERT_TRUE(UITestDriver().pressBarButton("关闭"));
    // The window leaves with a slide on the virtual clock, so time must be moved past it before
    // the window is gone.
    slide();
    EXPECT_FALSE(ZKApi::errorPage()->window());
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), appWindow);
}

}  // namespace
}  // namespace velmorwebtest
