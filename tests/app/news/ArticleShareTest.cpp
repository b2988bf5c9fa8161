// The article page's share button and its picture.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "device/photobrowser/PhotoBrowser.h"
#include "device/share/SocialShareClient.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "share/OVShareUtil.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

const bool kArticleShareResetRegistered = [] {
    testenv::addResetHook([] {
        SocialShareClient::resetForTesting();
        OVShareUtil::resetForTesting();
    });
    return true;
}();

Ref<OVInformationModel> article() {
    auto item = New<OVInformationModel>();
    item->newstitle = "星陨杯报名公告";
    item->newslead = "报名&nbsp;开始 &ldquo;八强&rdquo;";
    item->newsurl = "http://127.0.0.1/article.html?id=7";
    return item;
}

TEST(ArticleShareTest, ShareOffersTheArticleAsANewsShare) {
    (void)kArticleShareResetRegistered;
    auto page = New<OVInfoWebBrowserViewController>();
    page->setInformationModel(article());
    auto shown = newstest::showInNavigation(page);
    UITestDriver driver;
    ASSERT_TRUE(driver.pressBarButton(OVInfoWebBrowserViewController::kShareTitle));
    auto panel = OVShareUtil::sharedInstance();
    EXPECT_EQ(panel->superview(), shown.window);
    EXPECT_EQ(panel->shareTitle(), "星陨杯报名公告");
    EXPECT_EQ(panel->shareContent(), "报名 开始 \u201c八强\u201d");
    EXPECT_EQ(panel->shareUrl(), "http://127.0.0.1/article.html?id=7");
    EXPECT_EQ(panel->shareIdentifierType(), OVInfoWebBrowserViewController::kNewsShareKind);
    EXPECT_TRUE(panel->shareImage());
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(driver.tap(panel->shareImgs()[0]));
    RunLoop::main().advance(0.5);
    const auto& sent = SocialShareClient::shared()->sentShares();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channelTag, "share_identifier_news");
}

TEST(ArticleShareTest, PictureOpensInThePhotoBrowserOnceLoaded) {
    auto page = New<OVInfoWebBrowserViewController>();
    page->setInformationModel(article());
    auto shown = newstest::showInNavigation(page);
    page->openPicture();  // nothing loaded yet: nothing opens
    EXPECT_EQ(shown.window->subviews().size(), 1u);
    page->pictureView()->setImage(UIImage::imageWithPixels(2, 2, std::vector<std::uint8_t>(16, 99)));
    UITestDriver driver;
    ASSERT_TRUE(driver.tap(page->pictureView()));
    auto browserView = driver.findByText("1/1");
    ASSERT_TRUE(browserView);
    ASSERT_TRUE(driver.tapText(PhotoBrowser::kCloseTitle));
    EXPECT_FALSE(driver.findByText("1/1"));
}

}  // namespace
