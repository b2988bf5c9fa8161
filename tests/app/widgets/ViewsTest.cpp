// Empty states, the not-signed-in view, the confirm alert and the small
// controls.
#include <gtest/gtest.h>

#include "WidgetsTestSupport.h"
#include "core/NSNotificationCenter.h"
#include "session/OVSession.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/CustomAlertController.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindow.h"
#include "uikit/ConstraintMaker.h"
#include "widgets/OVBundleImage.h"
#include "widgets/OVCheckButton.h"
#include "widgets/OVNoneDataCell.h"
#include "widgets/OVNormalConfirmAlertView.h"
#include "widgets/OVPercentView.h"
#include "widgets/OVPersonalNoLoginView.h"
#include "widgets/OVPersonalNoneDataView.h"
#include "widgets/OVPersonalNoneReplyView.h"
#include "widgets/OVPersonalNoneTweetView.h"
#include "widgets/OVSearchTextField.h"

namespace {

using widgettest::WidgetTest;

// Most tests here build one view, place it under the root view and compare frames, texts or
// picture names. Frames mean something only after layoutIfNeeded, so it is called again after a
// change that moves or resizes a view. The driver is needed for taps and for changes that take
// time.
class ViewsTest : public WidgetTest {
protected:
    // The view is added before its constraints are made, because they refer to the parent. Its
    // edges then fill the parent, and layout has already run when the view is returned, so callers
    // can read frames at once.
    Ref<UIView> host(const Ref<UIView>& view) {
        auto parent = root->view();
        parent->addSubview(view);
        makeConstraints(view, [&](ConstraintMaker& make) { make.edges().equalTo(parent); });
        window->layoutIfNeeded();
        return view;
    }
    static CGRect inWindow(const Ref<UIView>& view) { return view->convertRect(view->bounds(), nullptr); }
    UITestDriver driver;
};

TEST_F(ViewsTest, NoneDataViewTextsFollowWhosePageItIs) {
    auto view = New<OVPersonalNoneDataView>();
    // A new view speaks to the owner of the page, without setIsOther being called. Switching to
    // another person and back changes both tips each time, so no text may be fixed at
    // construction.
    EXPECT_EQ(view->tip1()->text(), "您还没有玩过苍穹战纪哟 ~");
    view->setIsOther(true);
    EXPECT_EQ(view->tip1()->text(), "TA还没有玩过苍穹战纪哟 ~");
    EXPECT_EQ(view->tip2()->text(), "赶紧邀请TA,快快加入我们 ~");
    view->setIsOther(false);
    EXPECT_EQ(view->tip2()->text(), "没有数据呢,快快加入我们 ~");
    host(view);
    // The picture is centred across the 375-point width: (375 - 113) / 2 = 131. Its top of 60 is
    // the default margin, which updateTopMargin replaces even after the view has been laid out.
    EXPECT_EQ(view->img()->frame(), (CGRect{131, 60, 113, 140}));
    view->updateTopMargin(20);
    window->layoutIfNeeded();
    EXPECT_EQ(view->img()->frame().origin.y, 20);
    EXPECT_EQ(OVBundleImage::shownName(view->img()), "personal_nodata_cry_img");
    render("none_data_view");
}

TEST_F(ViewsTest, NoneDataViewWrapsALongTipInsideItsMargins) {
    auto view = New<OVPersonalNoneDataView>();
    host(view);
    // Sixty wide letters without a space cannot fit on one line or break between words, so the
    // label has to wrap inside the text itself and stay between 10 and 375 - 10 = 365.
    view->tip1()->setText(std::string(60, 'W'));
    window->layoutIfNeeded();
    const CGRect tip = view->tip1()->frame();
    EXPECT_GE(tip.origin.x, 10);
    EXPECT_LE(tip.origin.x + tip.width(), 365);
    EXPECT_GT(tip.height(), 20) << "several lines";
}

TEST_F(ViewsTest, ReplyEmptyStateSitsBelowTheTopAndTweetOneIsCentred) {
    auto reply = New<OVPersonalNoneReplyView>();
    host(reply);
    EXPECT_EQ(reply->contentView()->frame().origin.y, 120);
    EXPECT_EQ(reply->tip1()->text(), "亲,您还没有收到回复哟");
    const CGRect group = reply->contentView()->frame();
    // Half of the 375-point width is 187.5, and the half-point tolerance allows for positions
    // rounded to the pixel grid.
    EXPECT_NEAR(group.origin.x + group.width() / 2, 187.5, 0.5);
    render("none_reply_view");
    // The first view leaves before the second is hosted, since both are pinned to all edges of the
    // same parent.
    reply->removeFromSuperview();

    auto tweet = New<OVPersonalNoneTweetView>();
    host(tweet);
    const CGRect content = tweet->contentView()->frame();
    // This empty state is centred vertically as well, unlike the reply one, whose content starts
    // at a fixed 120.
    EXPECT_NEAR(content.origin.y + content.height() / 2, root->view()->bounds().height() / 2, 0.5);
    EXPECT_EQ(tweet->img()->frame().size, (CGSize{55, 73}));
    EXPECT_EQ(tweet->tip1()->text(), "还没有发表过任何动态~");
}

TEST_F(ViewsTest, NoneDataCellKeepsAThirtyPointSlotUntilAnImageComes) {
    auto cell = New<OVNoneDataCell>(UITableViewCellStyle::Default, "OVNoneDataCell");
    // The cell has no table to size it, so the test gives it a frame before asking for layout.
    cell->setFrame(CGRect{0, 0, 375, 60});
    cell->setTipText("暂无数据");
    cell->layoutIfNeeded();
    // Without an image the label starts after a 30-point slot and a 10-point gap. Once a 20-point
    // image is set the slot takes its width, and the label moves to 20 + 10 = 30.
    EXPECT_EQ(cell->tipLabel()->frame().origin.x, 40);
    const CGRect group = cell->backView()->frame();
    EXPECT_NEAR(group.origin.x + group.width() / 2, 187.5, 0.5);
    // Each pixel takes four bytes, so the buffer needs 20 * 16 * 4 = 1280 of them. The size
    // reported afterwards is 20 by 16, one point per pixel.
    cell->setTipImage(UIImage::imageWithPixels(20, 16, std::vector<std::uint8_t>(20 * 16 * 4, 200)));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->tipIcon()->frame().size, (CGSize{20, 16}));
    EXPECT_EQ(cell->tipLabel()->frame().origin.x, 30);
    renderView(cell, "none_data_cell");
}

struct NoLoginCase {
    NSInteger type;
    // Whether the view has an icon at all. It is true for type 0 alone in the table below, and the
    // expected picture and text alignment follow from it.
    bool icon;
    const char* text;
};

class NoLoginTypeTest : public ViewsTest, public ::testing::WithParamInterface<NoLoginCase> {};

TEST_P(NoLoginTypeTest, PictureTextAndAlignmentFollowTheType) {
    auto view = New<OVPersonalNoLoginView>(GetParam().type);
    EXPECT_EQ(view->iconView() != nullptr, GetParam().icon);
    EXPECT_EQ(view->descLabel()->text(), GetParam().text);
    // Type 0 keeps a label's default alignment; the others centre.
    EXPECT_EQ(view->descLabel()->textAlignment(),
              GetParam().icon ? New<UILabel>()->textAlignment() : NSTextAlignment::Center);
    EXPECT_EQ(OVBundleImage::shownName(view->imageView()),
              GetParam().icon ? "person_no_login_image.png" : "post_no_login_image.png");
    EXPECT_EQ(view->loginBtn()->currentTitle(), "登录");
}

// Type 9 expects the same text, picture and alignment as type 1, so a number without a case of its
// own falls back to the community wording.
INSTANTIATE_TEST_SUITE_P(
    Types, NoLoginTypeTest,
    ::testing::Values(NoLoginCase{0, true, "登录后可以看到自己的战绩、个人能力和个人资产哦！"},
                      NoLoginCase{1, false, "登录之后可以在社区发帖、点赞、评论等，与小伙伴一起讨论关于苍穹战纪的一切事情！"},
                      NoLoginCase{2, false, "登录之后可以参与赛事竞猜哦～"},
                      NoLoginCase{5, false, "登录之后可以查看职业赛事赛况赛程、报名参加全民赛事、参与赛事竞猜、与附近的玩家互动哦～"},
                      NoLoginCase{9, false, "登录之后可以在社区发帖、点赞、评论等，与小伙伴一起讨论关于苍穹战纪的一切事情！"}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST_F(ViewsTest, NoLoginButtonSignsTheSessionOutEvenWithoutAnAccount) {
    auto view = New<OVPersonalNoLoginView>(1);
    auto parent = root->view();
    parent->addSubview(view);
    // There is no constraint on the height here, so the view must work it out from its content.
    // That is what the sum further down verifies.
    makeConstraints(view, [&](ConstraintMaker& make) {
        make.left().right().centerY().equalTo(parent);
    });
    window->layoutIfNeeded();
    int logouts = 0;
    // The observer is in place before the tap, because the notification is counted as it is
    // posted. The count is read straight after the tap without moving the clock.
    NSNotificationCenter::defaultCenter().addObserver(this, "OrvynLogoutNotificationName",
                                                      [&](const NSNotification&) { ++logouts; });
    ASSERT_TRUE(driver.tapText("登录"));
    EXPECT_EQ(logouts, 1);
    EXPECT_EQ(view->loginBtn()->frame().height(), 40);
    EXPECT_EQ(view->loginBtn()->frame().origin.x, 50);
    const CGFloat textHeight = view->descLabel()->frame().height();
    const CGFloat pictureHeight = view->imageView()->frame().height();
    // The picture's height is its image's own height. If no image could be loaded, the view must
    // collapse to 0, and the total below still holds.
    EXPECT_EQ(pictureHeight, view->imageView()->image() ? view->imageView()->image()->size().height : 0);
    // From top to bottom the height is the picture, 75 points of space, the text, 20 more points
    // and the 40-point button.
    EXPECT_FLOAT_EQ(view->frame().height(), pictureHeight + 75 + textHeight + 20 + 40)
        << "the height follows the content";
    render("no_login_view");
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ViewsTest, RecordsPlaceholderIconStandsBesideItsText) {
    // This type must be one that creates an icon view, since the lines below use it without a null
    // check of the view itself.
    auto view = New<OVPersonalNoLoginView>(OVPersonalNoLoginView::kGameRecords);
    auto parent = root->view();
    parent->addSubview(view);
    makeConstraints(view, [&](ConstraintMaker& make) { make.left().right().centerY().equalTo(parent); });
    window->layoutIfNeeded();
    ASSERT_TRUE(view->iconView()->image());
    const CGRect icon = view->iconView()->frame();
    const CGRect text = view->descLabel()->frame();
    const CGSize picture = view->iconView()->image()->size();
    EXPECT_DOUBLE_EQ(picture.width, icon.width()) << "drawn for its 83.5-point column, not stretched into it";
    // The icon's middle may differ from the text's by up to half the text's height, so the two
    // stand side by side without having to be aligned exactly.
    EXPECT_NEAR(icon.midY(), text.midY(), text.height() / 2) << "its mark level with the text";
}

TEST_F(ViewsTest, ConfirmAlertDismissesFirstThenRunsItsBlock) {
    // The frame passed in is not kept: the alert sets its own size of 290 by 200 at the origin.
    auto alertView = New<OVNormalConfirmAlertView>(CGRect{5, 5, 10, 10});
    EXPECT_EQ(alertView->frame(), (CGRect{0, 0, 290, 200}));
    alertView->infoLabel()->setText("您确定要退出战队?");
    // It starts as true so that a block that is not run cannot satisfy the check below.
    bool presentedWhenRun = true;
    int confirms = 0;
    auto alert = New<CustomAlertController>(alertView);
    // The controller is made before the block is set, because the block asks it whether it is
    // being dismissed. The flag becomes false if the alert is gone or on its way out at that
    // moment.
    alertView->setConfirmBlcock([&] {
        ++confirms;
        presentedWhenRun = root->presentedViewController() != nullptr && !alert->isBeingDismissed();
    });
    root->presentViewController(alert, true);
    driver.wait(1);
    window->layoutIfNeeded();
    // The two buttons share the alert's width: 290 / 2 = 145.
    EXPECT_EQ(alertView->cancelBtn()->frame().width(), 145);
    EXPECT_GE(alertView->infoLabel()->frame().height(), 50);
    render("confirm_alert");
    ASSERT_TRUE(driver.tapText("确认"));
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(presentedWhenRun) << "the alert is on its way out when the block runs";
    // The block has run during the tap, but the animated dismissal needs time before the presented
    // controller is cleared.
    driver.wait(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ViewsTest, ConfirmAlertWithoutBlocksOnlyDismisses) {
    // No frame and no blocks are given. Cancel must dismiss the alert by itself, without a block
    // to do it.
    auto alertView = New<OVNormalConfirmAlertView>();
    root->presentViewController(New<CustomAlertController>(alertView), false);
    driver.wait(1);
    ASSERT_TRUE(driver.tapText("取消"));
    driver.wait(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(ViewsTest, CheckButtonFlipsAndReports) {
    auto button = New<OVCheckButton>(CGRect{10, 100, 40, 40});
    root->view()->addSubview(button);
    std::vector<bool> states;
    button->setCheckClick([&](bool ticked) { states.push_back(ticked); });
    ASSERT_TRUE(driver.tap(button));
    ASSERT_TRUE(driver.tap(button));
    // The block receives the state after the flip, so a first tap on a new button reports true and
    // the second returns it to unticked.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_FALSE(button->isSelected());
}

TEST_F(ViewsTest, SearchFieldInsetsAndPlaceholderColour) {
    auto grey = UIColor::colorWithWhite(0.96, 1);
    auto field = New<OVSearchTextField>(CGRect{0, 0, 315, 28}, 10, UIColor::blackColor(), grey,
                                        "请搜索随纪全称/随纪UID/角色名称/游戏ID", "", "");
    EXPECT_EQ(field->placeholderLabel()->text(), "请搜索随纪全称/随纪UID/角色名称/游戏ID");
    EXPECT_EQ(field->layer()->cornerRadius(), 7);
    auto left = std::dynamic_pointer_cast<UIImageView>(field->leftView());
    ASSERT_TRUE(left);
    EXPECT_EQ(OVBundleImage::shownName(left), "searchbar_search_icon.png");
    // The qualified call goes past the field's own override to the plain text field's rectangle,
    // so the difference measured is exactly the extra 10 points. The same inset has to apply while
    // editing, or the text would jump when editing starts.
    const CGRect plain = field->UITextField::textRectForBounds(field->bounds());
    EXPECT_EQ(field->textRectForBounds(field->bounds()).origin.x, plain.origin.x + 10);
    EXPECT_EQ(field->editingRectForBounds(field->bounds()).origin.x, plain.origin.x + 10);
    const auto before = field->placeholderLabel()->textColor();
    // A null colour is ignored and the placeholder keeps what it had, so callers may pass on a
    // colour they do not have.
    field->setPlaceHolderColor(nullptr);
    EXPECT_EQ(field->placeholderLabel()->textColor(), before);
    auto light = UIColor::lightGrayColor();
    field->setPlaceHolderColor(light);
    EXPECT_EQ(field->placeholderLabel()->textColor(), light);
}

TEST_F(ViewsTest, PercentBarKeepsItsValueBetweenTenAndHundred) {
    auto bar = New<OVPercentView>(CGRect{0, 0, 200, 10});
    bar->setForegroundColor(UIColor::redColor());
    EXPECT_TRUE(bar->drawnLayers().empty()) << "a new bar draws nothing";
    // 150 is held at 100 and draws one layer. Setting 100 again matches the held value and adds
    // nothing.
    bar->setPercentage(150);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(100);
    EXPECT_EQ(bar->drawnLayers().size(), 1u) << "the same value draws once";
    // -5 is held at 10. Going down does not remove the earlier layer but adds a second one in the
    // background colour that covers the part given up.
    bar->setPercentage(-5);
    EXPECT_EQ(bar->percentage(), 10);
    ASSERT_EQ(bar->drawnLayers().size(), 2u);
    EXPECT_EQ(bar->drawnLayers()[1]->strokeColor(), bar->backgroundColor()) << "shrinking paints back";
    // The value is back at the lower limit at once, while the layers are checked after half a
    // second has been allowed for them to go.
    bar->reset();
    EXPECT_EQ(bar->percentage(), 10);
    driver.wait(0.5);
    EXPECT_TRUE(bar->drawnLayers().empty());
}

}  // namespace
