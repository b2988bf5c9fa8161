/*
 * Shows one comment under an entry: author strip, praise button, text and a bottom line. didInit
 * builds the views and connects their taps, displayWithTweetCommentModel stores the comment and
 * fills them, and layoutSubviews places them. The static height method uses the same attributed
 * text and the same width as the drawing, which keeps the row and its content in agreement.
 */
#include "userhome/tweet/OVTweetCommentCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetCommentModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVListPostCell.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "forum/OVPostCellContentSubView.h"
#include "forum/OVPostHelper.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVTweetCommentCell);

namespace {

constexpr const char* kTweetCommentPraisedHex = "0x36a6fa";
constexpr const char* kTweetCommentPlainHex = "0x999999";

// Ten points of margin on each side, measured on the screen because the height is computed without
// a cell.
CGFloat tweetCommentWidth() { return UIScreen::mainScreen()->bounds().width() - 20; }

}  // namespace

OVTweetCommentCell::OVTweetCommentCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void OVTweetCommentCell::didInit() {
    UITableViewCell::didInit();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    // Called here and not in the constructor, because setupLayout needs selfRef() for its
    // handlers.
    setupLayout();
}

void OVTweetCommentCell::setupLayout() {
    avatarSubView_ = New<OVPostCellAvatarSubView>();
    praiseButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    praiseButton_->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    const auto plain = UIColor_HexString::colorWithHexString(kTweetCommentPlainHex);
    praiseButton_->setImage(
        UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_praise_icon"), plain),
        UIControlStateNormal);
    praiseButton_->setTitleColor(plain, UIControlStateNormal);
    praiseButton_->setTitle(" 0", UIControlStateNormal);
    contentSubView_ = New<OVPostCellContentSubView>();
    lineImageView_ = New<UIImageView>();
    lineImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    // The order matters: the praise button overlaps the right end of the author strip, and being
    // added later it lies on top and gets the touches there.
    for (const Ref<UIView>& view : {Ref<UIView>(avatarSubView_), Ref<UIView>(praiseButton_),
                                    Ref<UIView>(contentSubView_), Ref<UIView>(lineImageView_)}) {
        contentView()->addSubview(view);
    }
    // The handlers look up the cell's own callbacks at tap time, so the owner may set them after
    // the cell is built. They are weak, as the cell owns the views that hold them.
    Weak<OVTweetCommentCell> weakSelf = std::static_pointer_cast<OVTweetCommentCell>(selfRef());
    praiseButton_->addTarget(
        selfRef(), [weakSelf](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) self->praiseClick();
        },
        UIControlEventTouchUpInside);
    contentSubView_->clickUrl = [weakSelf](const std::string& url) {
        auto self = weakSelf.lock();
        if (self && self->clickUrl) self->clickUrl(url);
    };
    avatarSubView_->avatarClick = [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->clickAvatar && self->commentModel_) self->clickAvatar(self->commentModel_->from_uid);
    };
}

double OVTweetCommentCell::contentFontSize() {
    // The size of the forum list cells' text.
    return OVListPostCell::detailFontSize();
}

// The one source of the text for both measuring and drawing; a font change made here reaches both.
Ref<NSAttributedString> OVTweetCommentCell::getShowAttributedStringWithTweetCommentModel(
    const OVTweetCommentModel& comment) {
    return OVPostHelper::dtAttributedStringWithContent(comment.msg, contentFontSize(), UIColor::blackColor());
}

// The 65 is the 55 above the text (10 margin, 35 strip, 10 gap) plus 10 below it. A text 40 high
// gives a row of 105, with the text ending at 95 and the line at 104.
double OVTweetCommentCell::cellHeightWithTweetCommentModel(const Ref<OVTweetCommentModel>& comment) {
    if (!comment) return 0;
    return OVPostCellContentSubView::heightForContentAttributedString(
               getShowAttributedStringWithTweetCommentModel(*comment), tweetCommentWidth()) +
           65;
}

// Null leaves the previous comment on show and still stored for the taps.
void OVTweetCommentCell::displayWithTweetCommentModel(const Ref<OVTweetCommentModel>& comment) {
    if (!comment) return;
    commentModel_ = comment;
    UIImageView_WebCache::setImageWithURL(avatarSubView_->avatarImageView(), comment->photourl,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    avatarSubView_->nameLabel()->setText(comment->username);
    const auto medals = OVUserMedalsView::medalIdsOf(comment->medal);
    avatarSubView_->medalsView()->showMedals(medals);
    avatarSubView_->showVWithMedals(medals);
    avatarSubView_->subInfoLabel()->setText(OVPostHelper::postTimeStringWithTime(static_cast<double>(comment->add_time)));
    contentSubView_->setContent(getShowAttributedStringWithTweetCommentModel(*comment));
    // Any value but 0 counts as praised; icon and number take the same colour.
    const auto colour =
        UIColor_HexString::colorWithHexString(comment->isRecommon != 0 ? kTweetCommentPraisedHex : kTweetCommentPlainHex);
    // The colour is part of the tinted picture, so a change of state needs a new picture, not just
    // a new title colour.
    praiseButton_->setImage(
        UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("post_praise_icon"), colour),
        UIControlStateNormal);
    praiseButton_->setTitleColor(colour, UIControlStateNormal);
    praiseButton_->setTitle(" " + std::to_string(comment->praise_num), UIControlStateNormal);
    // The text's height depends on the comment, so a reused cell has to be laid out again.
    setNeedsLayout();
}

// Only reports the comment. Number and colour stay as they are until the owner displays the
// comment again.
void OVTweetCommentCell::praiseClick() {
    if (clickPraise && commentModel_) clickPraise(commentModel_);
}

void OVTweetCommentCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect bounds = contentView()->bounds();
    avatarSubView_->setFrame(CGRect{10, 10, bounds.width() - 20, 35});
    praiseButton_->setFrame(CGRect{bounds.width() - 50, 0, 50, 30});
    lineImageView_->setFrame(CGRect{0, bounds.height() - 1, bounds.width(), 1});
    const CGFloat width = tweetCommentWidth();
    // Asks the text view for its height at the width the row was measured with. The 55 is part of
    // the 65 in cellHeightWithTweetCommentModel, so the two change together.
    contentSubView_->setFrame(
        CGRect{10, 55, width, contentSubView_->suggestedHeightToFitEntireStringConstraintedToWidth(width)});
}
