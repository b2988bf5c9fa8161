// The article page's share button, there once the article has loaded.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/RunLoop.h"
#include "device/share/SocialShareClient.h"
#include "news/OVInfoShareReward.h"
#include "news/OVInfoWebBrowserViewController.h"
#include "news/OVInformationModel.h"
#include "share/OVShareUtil.h"
#include "support/TestEnvironment.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Shows an article page, calls its load-finished callback by hand and presses the share button
// that then appears. From there the article's texts are followed into the share panel and on to
// the share client's record of sent shares, and a second test checks the entity replacement by
// itself. Panel and client are singletons, so the hook registered here resets them.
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
    // The entities are there on purpose: the panel must show this text with them already replaced.
    item->newscontent = "报名&nbsp;开始 &ldquo;八强&rdquo;";
    item->newsurl = "http://127.0.0.1/article.html?id=7";
    return item;
}

TEST(ArticleShareTest, ShareOffersTheArticleAsANewsShare) {
    (void)kArticleShareResetRegistered;
    auto page = New<OVInfoWebBrowserViewController>();
    page->setInformationModel(article());
    auto shown = newstest::showInNavigation(page);
    UITestDriver driver;
    // Has to come before the callback below, since the button exists only after it.
    EXPECT_FALSE(driver.pressBarButton(OVInfoWebBrowserViewController::kShareTitle)) << "not before the article loaded";
    // Called directly, so the test does not depend on anything being served at the article's
    // address.
    page->webViewDidFinishLoad(*page->webView());
    const auto items = page->navigationItem()->rightBarButtonItems();
    ASSERT_FALSE(items.empty());
    ASSERT_TRUE(items.front()->image()) << "the share button is a picture";
    EXPECT_EQ(items.front()->image()->name(), UIImage_Orvyn::ovImageNamed("post_more_image.png")->name());
    EXPECT_EQ(items.front()->title(), "");
    // With a picture and an empty title, the label is what still gives the button a readable name.
    EXPECT_EQ(items.front()->accessibilityLabel(), "分享");
    ASSERT_TRUE(driver.pressBarButton(OVInfoWebBrowserViewController::kShareTitle));
    auto panel = OVShareUtil::sharedInstance();
    EXPECT_EQ(panel->superview(), shown.window);
    EXPECT_EQ(panel->shareTitle(), "星陨杯报名公告");
    EXPECT_EQ(panel->shareContent(), "报名 开始 \u201c八强\u201d");
    EXPECT_EQ(panel->shareUrl(), "http://127.0.0.1/article.html?id=7");
    EXPECT_EQ(panel->shareIdentifierType(), OVInfoShareReward::kNewsShareKind);
    EXPECT_TRUE(panel->shareImage());
    RunLoop::main().advance(0.5);
    ASSERT_TRUE(driver.tap(panel->shareImgs()[0]));
    RunLoop::main().advance(0.5);
    const auto& sent = SocialShareClient::shared()->sentShares();
    // One tap on a target must record exactly one share; the assertion also guards the index
    // below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channelTag, "share_identifier_news");
}

TEST(ArticleShareTest, SharedTextHasItsEntitiesReplacedOnce) {
    EXPECT_EQ(OVInfoShareReward::shareText("A&amp;B&nbsp;&ldquo;C&rdquo;"), "A&B \u201cC\u201d");
    // Replacing &amp; first and then scanning the result again would turn &amp;quot; into a bare
    // quotation mark. The replaced text must not be read a second time.
    EXPECT_EQ(OVInfoShareReward::shareText("&amp;quot;"), "&quot;") << "no double decoding";
}

}  // namespace
