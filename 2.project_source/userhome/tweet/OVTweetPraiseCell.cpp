/*
 * Shows one user in a row: avatar with badge, name, medals and a bottom line. didInit builds the
 * subviews and tap recognizers once, and displayWithTweetPraiseModel then fills them for each user
 * and asks for a new layout. The model is kept so that a tap can report its uid. layoutSubviews
 * works from left to right, since the name's measured width decides where the medals start.
 */
#include "userhome/tweet/OVTweetPraiseCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVTweetPraiseModel.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/CALayer.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVTweetPraiseCell);

namespace {

constexpr CGFloat kTweetPraiseAvatarSide = 35;

// Resolutions 6 and 7 get 15 and 16 points, all others 14. The size is read when the cell is built
// and not again on reuse.
double tweetPraiseNameFontSize() {
    switch (UIDevice_Category::currentResolution()) {
    case 6: return 15;
    case 7: return 16;
    default: return 14;
    }
}

}  // namespace

OVTweetPraiseCell::OVTweetPraiseCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

void OVTweetPraiseCell::didInit() {
    UITableViewCell::didInit();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    setupLayout();
}

void OVTweetPraiseCell::setupLayout() {
    avatarImageView_ = New<UIImageView>();
    avatarImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill lets the picture spill over its frame; clipping cuts it there and also makes the
    // corner radius set in layoutSubviews take effect.
    avatarImageView_->setClipsToBounds(true);
    vImageView_ = New<UIImageView>();
    // Starts hidden so that a cell without a model shows no badge.
    vImageView_->setHidden(true);
    nameLabel_ = New<UILabel>();
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    nameLabel_->setFont(UIFont::systemFontOfSize(tweetPraiseNameFontSize()));
    medalsView_ = New<OVUserMedalsView>();
    lineImageView_ = New<UIImageView>();
    lineImageView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe6e6e8"));
    // Order matters here: the badge comes after the avatar and so draws over its corner.
    for (const Ref<UIView>& view : {Ref<UIView>(avatarImageView_), Ref<UIView>(vImageView_), Ref<UIView>(nameLabel_),
                                    Ref<UIView>(medalsView_), Ref<UIView>(lineImageView_)}) {
        contentView()->addSubview(view);
    }
    Weak<OVTweetPraiseCell> weakSelf = std::static_pointer_cast<OVTweetPraiseCell>(selfRef());
    avatarImageView_->setAccessibilityLabel("头像");
    for (const Ref<UIView>& tappable : {Ref<UIView>(avatarImageView_), Ref<UIView>(nameLabel_)}) {
        // Image views and labels ignore touches by default in UIKit. Each view also gets its own
        // recognizer, because a recognizer belongs to one view at a time.
        tappable->setUserInteractionEnabled(true);
        tappable->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->avatarImgTap();
        }));
    }
}

// A null model leaves the cell as it was, including the user a tap reports.
void OVTweetPraiseCell::displayWithTweetPraiseModel(const Ref<OVTweetPraiseModel>& praise) {
    if (!praise) return;
    praiseModel_ = praise;
    UIImageView_WebCache::setImageWithURL(avatarImageView_, praise->avatar,
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    const auto medals = OVUserMedalsView::medalIdsOf(praise->medal);
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, nameLabel_, medals);
    medalsView_->showMedals(medals);
    nameLabel_->setText(praise->nickname);
    // A new name usually has a different width, which moves the medals.
    setNeedsLayout();
}

// Reads the model at tap time, so a reused cell reports the user it shows now.
void OVTweetPraiseCell::avatarImgTap() {
    if (clickAvatar && praiseModel_) clickAvatar(praiseModel_->uid);
}

void OVTweetPraiseCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = kTweetPraiseAvatarSide;
    avatarImageView_->setFrame(CGRect{10, (b.height() - side) / 2, side, side});
    avatarImageView_->layer()->setCornerRadius(side / 2);
    const CGFloat badge = side * 0.4;
    // The badge sits inside the avatar's lower right corner: 0.4 of 35 is 14, so it runs from x 31
    // to 45, where the avatar ends.
    vImageView_->setFrame(CGRect{10 + side - badge, avatarImageView_->frame().maxY() - badge, badge, badge});
    const CGFloat nameX = 10 + side + 5;
    // The name takes its natural width, up to 10 points before the right edge, and max keeps a
    // very narrow row from giving a negative width. In a row 320 wide the limit is 260: a name of
    // 100 puts the medals at 155 with 160 points of room, while a name of 300 is cut to 260 and
    // leaves them none.
    const CGFloat nameWidth = std::min(nameLabel_->intrinsicContentSize().width, std::max<CGFloat>(0, b.width() - nameX - 10));
    nameLabel_->setFrame(CGRect{nameX, 0, nameWidth, b.height()});
    const CGFloat medalsX = nameX + nameWidth + 5;
    medalsView_->setFrame(CGRect{medalsX, b.height() / 2 - 7, std::max<CGFloat>(0, b.width() - 5 - medalsX), 14});
    lineImageView_->setFrame(CGRect{0, b.height() - 1, b.width(), 1});
}
