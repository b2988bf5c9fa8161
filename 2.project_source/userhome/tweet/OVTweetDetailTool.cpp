/*
 * Builds a bar of three equal buttons and passes each tap to a block that the owner sets. didInit
 * builds the views once through setupLayout, where each button's touch-up is tied to its click
 * method, and that method calls the matching block if there is one. A tap changes no icon here, so
 * the owner has to call setBeStore when the state changes. layoutSubviews places everything from
 * the current bounds.
 */
#include "userhome/tweet/OVTweetDetailTool.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

constexpr const char* kTweetToolStoreIcon = "card_icon_favorite";
constexpr const char* kTweetToolPraiseIcon = "post_praise_icon";

Ref<UIImage> tweetToolIcon(const char* name, bool tinted) {
    auto image = UIImage_Orvyn::ovImageNamed(name);
    // The untinted icon is returned as loaded, so passing false also undoes an earlier tint.
    if (!tinted) return image;
    return UIImage_OVTinted::tintedImageWithColor(image, UIColor_HexString::colorWithHexString("0x36a6fa"));
}

Ref<UIButton> tweetToolButton(const char* icon, const char* titleKey) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setImage(UIImage_Orvyn::ovImageNamed(icon), UIControlStateNormal);
    // The leading space keeps the title from touching the icon.
    button->setTitle(" " + NSBundle_Orvyn::ovLocalizedString(titleKey), UIControlStateNormal);
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    return button;
}

}  // namespace

void OVTweetDetailTool::didInit() {
    OVView::didInit();
    setupLayout();
}

void OVTweetDetailTool::setupLayout() {
    storeButton_ = tweetToolButton(kTweetToolStoreIcon, "store");
    praiseButton_ = tweetToolButton(kTweetToolPraiseIcon, "favor");
    commentButton_ = tweetToolButton("post_comment_icon", "comment");
    // The buttons are subviews of this view and keep their handlers, so a strong reference in a
    // handler would form a cycle and the bar would never be freed.
    Weak<OVTweetDetailTool> weakSelf = std::static_pointer_cast<OVTweetDetailTool>(selfRef());
    // Ties one button to one member function and adds it to the view. The handler copies weakSelf
    // and the member pointer, so it stays valid after setupLayout returns.
    auto wire = [&](const Ref<UIButton>& button, void (OVTweetDetailTool::*handler)()) {
        button->addTarget(
            selfRef(), [weakSelf, handler](UIControl&, UIEvent*) {
                if (auto self = weakSelf.lock()) ((*self).*handler)();
            },
            UIControlEventTouchUpInside);
        addSubview(button);
    };
    wire(storeButton_, &OVTweetDetailTool::storeButtonClick);
    wire(praiseButton_, &OVTweetDetailTool::praiseButtonClick);
    wire(commentButton_, &OVTweetDetailTool::commentButtonClick);
    firstSeparator_ = New<UIView>();
    secondSeparator_ = New<UIView>();
    topLine_ = New<UIView>();
    firstSeparator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    secondSeparator_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    topLine_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    // The lines are added after the buttons, so they draw on top of the button edges they share.
    for (const auto& line : {firstSeparator_, secondSeparator_, topLine_}) addSubview(line);
}

// Sets both icons on every call, so the caller must pass the current value of both flags even if
// just one changed. Until the first call both icons are untinted.
void OVTweetDetailTool::setBeStore(bool store, bool praise) {
    storeButton_->setImage(tweetToolIcon(kTweetToolStoreIcon, store), UIControlStateNormal);
    praiseButton_->setImage(tweetToolIcon(kTweetToolPraiseIcon, praise), UIControlStateNormal);
}

void OVTweetDetailTool::praiseButtonClick() {
    if (praiseClick) praiseClick();
}

void OVTweetDetailTool::commentButtonClick() {
    if (commentClick) commentClick();
}

void OVTweetDetailTool::storeButtonClick() {
    if (storeClick) storeClick();
}

void OVTweetDetailTool::layoutSubviews() {
    OVView::layoutSubviews();
    const CGRect b = bounds();
    const CGFloat third = b.width() / 3;
    storeButton_->setFrame(CGRect{0, 0, third, b.height()});
    praiseButton_->setFrame(CGRect{third, 0, third, b.height()});
    // The last button takes whatever width is left, so rounding in the thirds leaves no gap at the
    // right edge. At width 375 the buttons start at 0, 125 and 250, and the separators stand at
    // 125 and 250.
    commentButton_->setFrame(CGRect{2 * third, 0, b.width() - 2 * third, b.height()});
    firstSeparator_->setFrame(CGRect{third, 0, 0.5, b.height()});
    secondSeparator_->setFrame(CGRect{2 * third, 0, 0.5, b.height()});
    topLine_->setFrame(CGRect{0, 0, b.width(), 0.5});
}
