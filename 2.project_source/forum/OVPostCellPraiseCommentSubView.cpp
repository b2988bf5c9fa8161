/*
 * Draws the praise and comment counters, each a grey icon with a number and a transparent button
 * over both. didInit creates the views, setIsPraised writes the numbers, and layoutSubviews places
 * everything from right to left by the numbers' widths. fittingWidth adds up the same pieces, so a
 * host can size the view to its content.
 */
#include "forum/OVPostCellPraiseCommentSubView.h"

#include <string>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr CGFloat kPraiseCommentGap = 5;
}  // namespace

void OVPostCellPraiseCommentSubView::didInit() {
    OVView::didInit();
    auto grey = UIColor_HexString::colorWithHexString("999999");
    auto icon = [&](const char* name) {
        auto view = New<UIImageView>();
        view->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(name), grey));
        view->setContentMode(UIViewContentMode::Center);
        return view;
    };
    auto label = [&] {
        auto view = New<UILabel>();
        view->setFont(UIFont::systemFontOfSize(11));
        view->setTextColor(grey);
        return view;
    };
    praiseImageView_ = icon("post_praise_icon");
    praiseCountLabel_ = label();
    praiseButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    praiseButton_->setAccessibilityLabel("赞");
    commentImageView_ = icon("post_comment_icon");
    commentCountLabel_ = label();
    commentButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    commentButton_->setAccessibilityLabel("评论");
    // Each button is added after its icon and label, so it lies above them and takes the taps.
    for (const Ref<UIView>& view : {Ref<UIView>(praiseImageView_), Ref<UIView>(praiseCountLabel_),
                                    Ref<UIView>(praiseButton_), Ref<UIView>(commentImageView_),
                                    Ref<UIView>(commentCountLabel_), Ref<UIView>(commentButton_)}) {
        addSubview(view);
    }
    // Comes last because it writes into both labels; it makes them read 0 until the host passes
    // real counts.
    setIsPraised(false, 0, 0);
}

void OVPostCellPraiseCommentSubView::setIsPraised(bool, std::int64_t praiseCount, std::int64_t commentCount) {
    praiseCountLabel_->setText(std::to_string(praiseCount));
    commentCountLabel_->setText(std::to_string(commentCount));
    // New digits change the label widths, and through them the position of every view here.
    setNeedsLayout();
}

CGFloat OVPostCellPraiseCommentSubView::fittingWidth() const {
    // Icons are squares as high as the view, so the height must be set before asking. With height
    // 20 and counts 7 and 14 wide, the result is 40 + 21 + 15 = 76.
    const CGFloat side = bounds().height();
    return side * 2 + praiseCountLabel_->intrinsicContentSize().width +
           commentCountLabel_->intrinsicContentSize().width + kPraiseCommentGap * 3;
}

void OVPostCellPraiseCommentSubView::layoutSubviews() {
    OVView::layoutSubviews();
    // Laid out from the right edge, which the host pins: longer counts push
    // the icons left.
    const CGFloat h = bounds().height();
    CGFloat right = bounds().width();
    const CGFloat commentWidth = commentCountLabel_->intrinsicContentSize().width;
    // At that width of 76, the comment label starts at 62 and its icon at 37.
    commentCountLabel_->setFrame(CGRect{right - commentWidth, 0, commentWidth, h});
    commentImageView_->setFrame(CGRect{right - commentWidth - kPraiseCommentGap - h, 0, h, h});
    commentButton_->setFrame(CGRect{commentImageView_->frame().minX(), 0, h + kPraiseCommentGap + commentWidth, h});
    // The praise group ends one gap left of the comment icon, at 32 in the example. Its label then
    // starts at 25 and its icon at 0, which uses up the fitting width exactly.
    right = commentImageView_->frame().minX() - kPraiseCommentGap;
    const CGFloat praiseWidth = praiseCountLabel_->intrinsicContentSize().width;
    praiseCountLabel_->setFrame(CGRect{right - praiseWidth, 0, praiseWidth, h});
    praiseImageView_->setFrame(CGRect{right - praiseWidth - kPraiseCommentGap - h, 0, h, h});
    praiseButton_->setFrame(CGRect{praiseImageView_->frame().minX(), 0, h + kPraiseCommentGap + praiseWidth, h});
}
