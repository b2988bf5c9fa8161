/*
 * Draws two counters side by side, each a label with an invisible button over it. Taps travel from
 * the button through the click method to the owner's block and change nothing here. The look
 * changes only when the owner calls setIsPraised, which rebuilds both texts from the numbers it is
 * given.
 */
#include "forum/OVPostDetailPraiseCommentBottom.h"

#include <string>

#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/NSMutableAttributedString.h"
#include "uikit/NSTextAttachment.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
Ref<UILabel> praiseBarLabel() {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}
}  // namespace

void OVPostDetailPraiseCommentBottom::didInit() {
    OVView::didInit();
    Weak<OVPostDetailPraiseCommentBottom> weak = weakSelf<OVPostDetailPraiseCommentBottom>();
    // Each label is added before its button, so the button lies on top and gets the taps.
    praiseCountLabel_ = praiseBarLabel();
    addSubview(praiseCountLabel_);
    praiseButton_ = New<UIButton>(CGRect(), UIButtonType::Custom);
    praiseButton_->setAccessibilityLabel("赞");
    praiseButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->praiseButtonClick();
    }, UIControlEventTouchUpInside);
    addSubview(praiseButton_);
    commentCountLabel_ = praiseBarLabel();
    addSubview(commentCountLabel_);
    commentButton_ = New<UIButton>(CGRect(), UIButtonType::Custom);
    commentButton_->setAccessibilityLabel("评论");
    commentButton_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->commentButtonClick();
    }, UIControlEventTouchUpInside);
    addSubview(commentButton_);
    lineImageView_ = New<UIImageView>();
    lineImageView_->setBackgroundColor(UIColor::colorWithRed(38 / 255.0, 55 / 255.0, 75 / 255.0, 1));
    addSubview(lineImageView_);
    // Gives both labels an icon and a zero, so the bar is not blank before the owner sets real
    // numbers.
    setIsPraised(0, 0, 0);
}

Ref<NSAttributedString> OVPostDetailPraiseCommentBottom::countText(const char* iconName, const Ref<UIColor>& color,
                                                                   std::int64_t count) {
    auto text = New<NSMutableAttributedString>();
    NSTextAttributes icon;
    icon.font = UIFont::systemFontOfSize(12);
    icon.foregroundColor = color;
    icon.attachment = New<NSTextAttachment>();
    // The text colour does not reach an attached image, so the icon is tinted to match.
    icon.attachment->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(iconName), color));
    // The icon sits 3 points below the text's baseline.
    icon.attachment->setBounds(CGRect{0, -3, 15, 15});
    // These bytes are U+FFFC in UTF-8, the object replacement character; the attachment is drawn
    // in its place.
    text->append("\xEF\xBF\xBC", icon);
    NSTextAttributes plain;
    plain.font = UIFont::systemFontOfSize(12);
    plain.foregroundColor = color;
    text->append("  " + std::to_string(count), plain);
    return text;
}

void OVPostDetailPraiseCommentBottom::setIsPraised(std::int64_t praised, std::int64_t praiseCount,
                                                   std::int64_t commentCount) {
    // Values such as 0, 2 or -1 all count as not praised.
    isPraised_ = praised == 1;
    const auto praiseColor = isPraised_ ? UIColor::orangeColor() : UIColor::whiteColor();
    praiseCountLabel_->setTextColor(praiseColor);
    // With (1, 12, 3) the left half shows the icon, two spaces and 12 in orange, while the right
    // half shows 3 in white whatever the flag.
    praiseCountLabel_->setAttributedText(countText("post_praise_icon", praiseColor, praiseCount));
    commentCountLabel_->setAttributedText(countText("post_comment_icon", UIColor::whiteColor(), commentCount));
}

// Does not flip isPraised_, so a failed request leaves nothing to undo in the bar.
void OVPostDetailPraiseCommentBottom::praiseButtonClick() {
    if (praiseClick) praiseClick();
}

void OVPostDetailPraiseCommentBottom::commentButtonClick() {
    if (commentClick) commentClick();
}

void OVPostDetailPraiseCommentBottom::layoutSubviews() {
    OVView::layoutSubviews();
    const CGFloat width = bounds().width();
    const CGFloat height = bounds().height();
    const CGFloat half = width / 2;
    praiseCountLabel_->setFrame(CGRect{0, 0, half, height});
    praiseButton_->setFrame(CGRect{0, 0, half, height});
    commentCountLabel_->setFrame(CGRect{width - half, 0, half, height});
    commentButton_->setFrame(CGRect{half, 0, width - half, height});
    // Centred on the split: at width 375 the halves meet at 187.5 and the line runs from 187.25 to
    // 187.75.
    lineImageView_->setFrame(CGRect{(width - 0.5) / 2, 0, 0.5, height});
}
