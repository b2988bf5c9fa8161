/*
 * Builds and fills one comment row. setupLayout creates the views and pins them with constraints,
 * displayData then writes a comment into them, and displayMeta adds badge and medals once the ids
 * are known. The layout has to come first, because filling uses most of the view fields directly;
 * just the like button and the text label are created on demand. Taps end in favorBlock or
 * avatarBlock, which the owner sets.
 */
#include "esports/comment/OVEsportGuessCommCell.h"

#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/favor/OVDBFavorService.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportGuessCommentModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "foundation/ValueAccess.h"
#include "forum/OVPostHelper.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportGuessCommCell);

namespace {

using UIColor_HexString::colorWithHexString;

// The quoted comment's text, or "" when the comment answers nobody.
std::string quotedText(const OVEsportGuessCommentModel& comment) {
    // Both callers read replyToUser->name only after getting a non-empty text back, so this check
    // is also what protects them from a null user.
    if (!comment.replyToUser) return {};
    return stringForKey(comment.replyToComment, "content");
}

}  // namespace

std::string OVEsportGuessCommCell::likesTitle(std::uint64_t likes) { return " " + std::to_string(likes) + " "; }

// With content "ok" answering Ann's "hi" the result is "ok //@Ann:hi". displayData assembles the
// same characters in three coloured pieces, so a change to the separators belongs in both places.
std::string OVEsportGuessCommCell::displayText(const OVEsportGuessCommentModel& comment) {
    const std::string quoted = quotedText(comment);
    if (quoted.empty()) return comment.content;
    return comment.content + " //@" + comment.replyToUser->name + ":" + quoted;
}

void OVEsportGuessCommCell::setupLayout() {
    contentView()->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor::whiteColor());
    contentView()->addSubview(backView_);

    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(15));
    titleLabel_->setTextColor(colorWithHexString("0x333333"));
    imgView_ = New<UIImageView>();
    // Half of the 36-point side set below, which makes the avatar a circle. Clipping is needed for
    // the image itself to follow the rounded corner.
    imgView_->layer()->setCornerRadius(18);
    imgView_->setClipsToBounds(true);
    imgView_->setAccessibilityLabel("头像");
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    medalsView_ = New<OVUserMedalsView>();
    timeLabel_ = New<UILabel>();
    timeLabel_->setFont(UIFont::systemFontOfSize(11));
    timeLabel_->setTextColor(colorWithHexString("0x999999"));
    // The accessors create the button and the text label here, and the constraint blocks below use
    // favorBtn_ and commentLabel_ directly, so this loop must run before them. vImageView_ comes
    // after imgView_ in order to be drawn on top of the avatar.
    for (const auto& view : std::vector<Ref<UIView>>{titleLabel_, imgView_, vImageView_, medalsView_, timeLabel_,
                                                     favorBtn(), commentLabel()}) {
        backView_->addSubview(view);
    }
    remakeBackViewConstraints();

    const auto back = backView_;
    const auto avatar = imgView_;
    makeConstraints(avatar, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{36, 36});
        make.left().equalTo(back->layoutLeft()).offset(17);
        make.top().equalTo(back->layoutTop()).offset(15);
    });
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        // 0.4 of 36 gives a badge 14.4 points wide, and as high, in the avatar's bottom right
        // corner.
        make.width().equalTo(avatar->layoutWidth()).multipliedBy(0.4);
        make.height().equalTo(vImageView_->layoutWidth());
        make.bottom().right().equalTo(avatar);
    });
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatar->layoutRight()).offset(10);
        // The avatar's centre lies 15 + 18 = 33 points down, so the name ends at 31 and the time
        // below it starts at 38.
        make.bottom().equalTo(avatar->layoutCenterY()).offset(-2);
    });
    makeConstraints(favorBtn_, [&](ConstraintMaker& make) {
        make.right().equalTo(back->layoutRight()).offset(-10);
        make.top().equalTo(back->layoutTop());
        // A minimum rather than a fixed width: the button can grow with a long like count, and the
        // medals, tied to its left edge, give way.
        make.width().greaterThanOrEqualTo(44);
        make.height().equalTo(44);
    });
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.height().equalTo(14);
        make.left().equalTo(titleLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(titleLabel_);
        make.right().equalTo(favorBtn_->layoutLeft()).offset(-10);
    });
    makeConstraints(timeLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatar->layoutRight()).offset(10);
        make.top().equalTo(avatar->layoutCenterY()).offset(5);
    });
    makeConstraints(commentLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(back->layoutLeft()).offset(15);
        make.right().equalTo(back->layoutRight()).offset(-15);
        // The text starts at 15 + 36 + 10 = 61 and leaves 15 below it, together the 76 of
        // kHeightWithoutText. Changing one of these offsets means changing that constant too.
        make.top().equalTo(avatar->layoutBottom()).offset(10);
        make.bottom().equalTo(back->layoutBottom()).offset(-15);
    });

    // The row owns the views and these own the closures, so capturing the row strongly would form
    // a cycle and keep it alive.
    const Weak<OVEsportGuessCommCell> weak = weakSelf<OVEsportGuessCommCell>();
    // Image views and labels ignore touches by default, hence the switch. A recognizer belongs to
    // one view at a time, so each gets its own.
    for (const auto& view : std::vector<Ref<UIView>>{imgView_, titleLabel_}) {
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto cell = weak.lock()) cell->tapAvatar();
        }));
    }
    favorBtn_->addTarget(
        selfRef<OVEsportGuessCommCell>(),
        [weak](UIControl&, UIEvent*) {
            if (auto cell = weak.lock()) cell->favorAction();
        },
        UIControlEventTouchUpInside);
    // Gives the button its first icon and colour, as favorBtn() sets neither.
    showLiked(false);
}

const Ref<UIButton>& OVEsportGuessCommCell::favorBtn() {
    if (!favorBtn_) {
        favorBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        favorBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(11));
        favorBtn_->setAccessibilityLabel("点赞");
    }
    return favorBtn_;
}

const Ref<UILabel>& OVEsportGuessCommCell::commentLabel() {
    if (!commentLabel_) {
        commentLabel_ = New<UILabel>();
        commentLabel_->setFont(UIFont::systemFontOfSize(15));
        commentLabel_->setTextColor(colorWithHexString("0x333333"));
        // Zero means no line limit, so a long comment wraps instead of being cut.
        commentLabel_->setNumberOfLines(0);
    }
    return commentLabel_;
}

void OVEsportGuessCommCell::remakeBackViewConstraints() {
    const auto content = contentView();
    const CGFloat inset = useInset_ ? 5 : 0;
    // Replaces the earlier constraints, since a second set with other offsets would conflict with
    // them. With the inset the white area is 10 points narrower than the content view, 5 on each
    // side.
    remakeConstraints(backView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.left().equalTo(content->layoutLeft()).offset(inset);
        make.right().equalTo(content->layoutRight()).offset(-inset);
    });
}

// Needs backView_, so it can be called only after setupLayout; later calls may switch the inset
// either way.
void OVEsportGuessCommCell::setUseInset(bool useInset) {
    useInset_ = useInset;
    remakeBackViewConstraints();
}

void OVEsportGuessCommCell::showLiked(bool liked) {
    const auto colour = colorWithHexString(liked ? kLikedColour : kUnlikedColour);
    favorBtn_->setTitleColor(colour, UIControlStateNormal);
    favorBtn_->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(kLikeIcon), colour),
                        UIControlStateNormal);
}

// A null comment leaves the row as it was.
void OVEsportGuessCommCell::displayData(const Ref<OVEsportGuessCommentModel>& comment, bool sync) {
    if (!comment) return;
    const std::string quoted = quotedText(*comment);
    if (!quoted.empty()) {
        const auto font = UIFont::systemFontOfSize(15);
        // Texts, fonts and colours are matched by position: "ok //", "@Ann" and ":hi", with the
        // different colour on the name.
        commentLabel()->setAttributedText(OVStrUtil::genAttributeStringWithStrs(
            {comment->content + " //", "@" + comment->replyToUser->name, ":" + quoted}, {font, font, font},
            {colorWithHexString("0x333333"), colorWithHexString("0x4b7ea2"), colorWithHexString("0x333333")}));
    } else {
        commentLabel()->setText(comment->content);
    }
    timeLabel_->setText(OVPostHelper::postTimeStringWithTime(static_cast<double>(comment->createTime)));
    titleLabel_->setText(comment->user ? comment->user->name : std::string());
    favorBtn()->setTitle(likesTitle(comment->likes), UIControlStateNormal);
    // A missing user or an address that fails the check becomes an empty string; the placeholder
    // is passed in either case.
    const std::string avatar =
        comment->user && OVLeagueWebAddress::isWebAddress(comment->user->avatar) ? comment->user->avatar : std::string();
    UIImageView_WebCache::setImageWithURL(imgView_, avatar, UIImage_Orvyn::ovImageNamed(kAvatarPlaceholder));
    // A reused row must not keep the previous commenter's badge, colour or medals.
    displayMeta({});
    // Without sync the button keeps the colour it had before this fill.
    if (sync) showLiked(OVDBFavorService::isFavorExist(comment->id));
}

// Call this after displayData, which passes an empty list here and so clears medals set earlier.
void OVEsportGuessCommCell::displayMeta(const std::vector<std::int64_t>& medalIds) {
    showVWithMedals(medalIds);
    medalsView_->showMedals(medalIds);
}

void OVEsportGuessCommCell::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, titleLabel_, medalIds, UIColor::blackColor());
}

// Reached from both the avatar and the name. Calling an empty std::function would throw, hence the
// test.
void OVEsportGuessCommCell::tapAvatar() {
    if (avatarBlock) avatarBlock();
}

// Colour and count stay unchanged here; new values arrive through displayData.
void OVEsportGuessCommCell::favorAction() {
    if (favorBlock) favorBlock();
}
