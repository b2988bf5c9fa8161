// The article page base's building blocks: the header bar with its three
// views, the tool bar with its two buttons, and the attributed-text view that
// never lays its text out.
#include <gtest/gtest.h>

#include "NewsTestSupport.h"
#include "core/RunLoop.h"
#include "news/OVAttributedTextView.h"
#include "news/OVInfoBrowserViewController.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"

namespace {

// Counting replaces the share action, so a press on the share button can be checked without any
// share panel.
class RecordingArticleBase : public OVInfoBrowserViewController {
public:
    int shares = 0;
    void shareAction() override { ++shares; }
};

class ArticleBlocksTest : public ::testing::Test {
protected:
    // The page is pushed above an empty root controller because the back button test needs a
    // controller to return to.
    void SetUp() override {
        shown = newstest::showInNavigation(New<UIViewController>());
        page = New<RecordingArticleBase>();
        shown.navigation->pushViewController(page, false);
        shown.window->layoutIfNeeded();
    }
    newstest::Shown shown;
    Ref<RecordingArticleBase> page;
};


TEST_F(ArticleBlocksTest, HeaderBarHoldsBackSettingsAndTitle) {
    auto header = page->headerView();
    // The second call must return the same object. A new bar on each call would leave the buttons
    // checked below in a different one.
    EXPECT_EQ(page->headerView(), header) << "made once";
    EXPECT_EQ(header->subviews().size(), 3u);
    EXPECT_EQ(page->leftItemBtn()->superview(), header);
    EXPECT_EQ(page->rightItemBtn()->superview(), header);
    EXPECT_EQ(page->centerItemLabel()->superview(), header);
    EXPECT_EQ(page->centerItemLabel()->text(), "资讯详情");
    EXPECT_TRUE(page->leftItemBtn()->imageForState(UIControlStateNormal));
    EXPECT_TRUE(page->rightItemBtn()->imageForState(UIControlStateNormal));

    // With a bar of 375 by 40, the right picture ends 15 before the edge, at 360. The title is
    // centred at 375 / 2 = 187.5, and both have their middle at half the height, 20. The right
    // picture's width is only required to be above zero.
    header->setFrame(CGRect{0, 0, 375, 40});
    header->layoutIfNeeded();
    EXPECT_EQ(page->leftItemBtn()->frame(), (CGRect{0, 0, 30, 40}));
    const CGRect right = page->rightItemBtn()->frame();
    EXPECT_DOUBLE_EQ(right.maxX(), 360);
    EXPECT_DOUBLE_EQ(right.midY(), 20);
    EXPECT_GT(right.width(), 0);
    const CGRect title = page->centerItemLabel()->frame();
    EXPECT_DOUBLE_EQ(title.midX(), 187.5);
    EXPECT_DOUBLE_EQ(title.midY(), 20);

    // Taps are delivered through the window, so the bar has to be part of the page's view and laid
    // out before its button can be hit.
    page->view()->addSubview(header);
    shown.window->layoutIfNeeded();
    ASSERT_TRUE(UITestDriver(shown.window).tap(page->leftItemBtn()));
    // The pop may be animated, so time passes before the top controller is read.
    RunLoop::main().advance(1);
    EXPECT_NE(shown.navigation->topViewController(), page) << "the back picture pops the page";
}

TEST_F(ArticleBlocksTest, ToolBarButtonsCommentAndShare) {
    // The two buttons exist on their own and are not children of the bar, which is why the test
    // places them in the page's view itself before tapping them.
    EXPECT_TRUE(page->toolBar()->subviews().empty()) << "the bar receives no buttons";
    EXPECT_TRUE(page->toolBar()->backgroundColor()->isEqual(*UIColor::colorWithRed(6 / 255.0, 17 / 255.0, 31 / 255.0, 1)));
    EXPECT_EQ(page->commentBtn()->titleForState(UIControlStateNormal), "我要说");
    EXPECT_EQ(page->shareBtn()->titleForState(UIControlStateNormal), "分享");

    page->view()->addSubview(page->commentBtn());
    page->view()->addSubview(page->shareBtn());
    // Both buttons get frames that do not overlap, 0 to 80 and 100 to 180, so each tap can reach
    // only the one it names.
    page->commentBtn()->setFrame(CGRect{0, 100, 80, 30});
    page->shareBtn()->setFrame(CGRect{100, 100, 80, 30});
    UITestDriver driver(shown.window);
    ASSERT_TRUE(driver.tapText("分享"));
    EXPECT_EQ(page->shares, 1);
    ASSERT_TRUE(driver.tapText("我要说"));
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "添加评论");
}

// The text is set before the layout runs, so a label left without text cannot be explained by
// missing input.
TEST(AttributedTextViewTest, LayoutMakesTheTextViewButLaysNothingOut) {
    auto view = New<OVAttributedTextView>(CGRect{0, 0, 200, 100});
    view->setAttributedString(NSAttributedString::withString("一段文字", NSTextAttributes{}));
    view->layoutIfNeeded();
    ASSERT_TRUE(view->textLabel());
    EXPECT_EQ(view->textLabel()->superview(), view);
    EXPECT_FALSE(view->textLabel()->attributedText()) << "the renderer's own layout did not run";
}

}  // namespace
