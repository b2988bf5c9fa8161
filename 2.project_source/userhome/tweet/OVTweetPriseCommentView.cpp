/*
 * Draws two tabs with counts and a bar under the chosen one. Both a tap and an outside call go
 * through selected, which stores the tab, recolours both buttons and requests a layout;
 * layoutSubviews then moves the bar. Only the click methods go on to call a block, so the owner
 * can switch tabs in code without triggering its own handler.
 */
#include "userhome/tweet/OVTweetPriseCommentView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

constexpr CGFloat kTweetTabIndicatorWidth = 120;

// Colours icon and title alike, replacing the previous image, so the same call serves for the
// chosen and the unchosen look.
void tintTweetTab(const Ref<UIButton>& button, const char* icon, const char* hex) {
    const auto colour = UIColor_HexString::colorWithHexString(hex);
    button->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(icon), colour),
                     UIControlStateNormal);
    button->setTitleColor(colour, UIControlStateNormal);
}

}  // namespace

void OVTweetPriseCommentView::didInit() {
    OVView::didInit();
    setupLayout();
}

void OVTweetPriseCommentView::setupLayout() {
    commentButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    praiseButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    indicatorView_ = New<UIView>();
    indicatorView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
    topLine_ = New<UIView>();
    bottomLine_ = New<UIView>();
    for (const auto& line : {topLine_, bottomLine_}) {
        line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    }
    // The handlers hold the view weakly because the buttons they sit on belong to it.
    Weak<OVTweetPriseCommentView> weakSelf = std::static_pointer_cast<OVTweetPriseCommentView>(selfRef());
    commentButton_->addTarget(
        selfRef(), [weakSelf](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->commentButtonClick();
        },
        UIControlEventTouchUpInside);
    praiseButton_->addTarget(
        selfRef(), [weakSelf](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->praiseButtonClick();
        },
        UIControlEventTouchUpInside);
    for (const auto& button : {commentButton_, praiseButton_}) {
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        addSubview(button);
    }
    // Added after the buttons so that the bar and lines draw over them; the bottom line in turn
    // covers the lower edge of the bar.
    for (const auto& view : {indicatorView_, topLine_, bottomLine_}) addSubview(view);
    setPraiseCount(0, 0);
    // Gives the buttons their first icons and colours, so it must come after they are created.
    selected(kCommentTab);
}

// Likes come first in the arguments although comments are the left tab; both are plain integers,
// so the compiler won't catch a swap.
void OVTweetPriseCommentView::setPraiseCount(std::int64_t praiseCount, std::int64_t commentCount) {
    praiseButton_->setTitle(" " + std::to_string(praiseCount), UIControlStateNormal);
    commentButton_->setTitle(" " + std::to_string(commentCount), UIControlStateNormal);
}

void OVTweetPriseCommentView::selected(std::int64_t tab) {
    // Any value other than kPraiseTab, such as 5 or -1, is stored as kCommentTab, so selectedTab_
    // holds just those two values.
    selectedTab_ = tab == kPraiseTab ? kPraiseTab : kCommentTab;
    const bool praise = selectedTab_ == kPraiseTab;
    tintTweetTab(praiseButton_, "post_praise_icon", praise ? "0x36a6fa" : "0x999999");
    tintTweetTab(commentButton_, "post_comment_icon", praise ? "0x999999" : "0x36a6fa");
    setNeedsLayout();
}

void OVTweetPriseCommentView::commentButtonClick() {
    // Selecting first means the block already sees the new selectedTab. Tapping the tab that is
    // already chosen calls the block again.
    selected(kCommentTab);
    if (commentClick) commentClick();
}

void OVTweetPriseCommentView::praiseButtonClick() {
    selected(kPraiseTab);
    if (praiseClick) praiseClick();
}

void OVTweetPriseCommentView::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    const CGFloat half = b.width() / 2;
    commentButton_->setFrame(CGRect{0, 0, half, b.height()});
    praiseButton_->setFrame(CGRect{half, 0, b.width() - half, b.height()});
    const auto& under = selectedTab_ == kPraiseTab ? praiseButton_ : commentButton_;
    // Reads the button's frame, so the buttons must be placed first. At width 375 the tab centres
    // are 93.75 and 281.25, which puts the bar at x 33.75 for comments and 221.25 for likes.
    indicatorView_->setFrame(CGRect{under->frame().midX() - kTweetTabIndicatorWidth / 2, b.height() - 2,
                                    kTweetTabIndicatorWidth, 2});
    topLine_->setFrame(CGRect{0, 0, b.width(), 0.5});
    bottomLine_->setFrame(CGRect{0, b.height() - 0.5, b.width(), 0.5});
}
