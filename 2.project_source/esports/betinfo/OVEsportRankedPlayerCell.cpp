/*
 * Supplies the building blocks of a ranking row and the code that fills them. A subclass calls the
 * add methods in an order that respects their ties: the back view first, the place before the
 * medal, and the avatar and the value before the name. After that setIncome and
 * setRankImageViewWithImage refill the same views for each player, and taps reach whichever
 * callbacks are set at that moment.
 */
#include "esports/betinfo/OVEsportRankedPlayerCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OVEsportRankedPlayerCell::OVEsportRankedPlayerCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

// Must come before the other pieces, which all go into backView_. The inset is taken off both
// sides, so 10 makes the white area 20 narrower than the cell.
void OVEsportRankedPlayerCell::addBackView(CGFloat inset) {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(contentView());
        make.left().equalTo(contentView()).offset(inset);
        make.right().equalTo(contentView()).offset(-inset);
    });
}

void OVEsportRankedPlayerCell::addAvatar() {
    // The cell owns the view, the view its recognizer, and the recognizer this closure. A strong
    // reference here would close the circle and keep the cell alive for good.
    Weak<OVEsportRankedPlayerCell> weak = weakSelf<OVEsportRankedPlayerCell>();
    iconView_ = New<UIImageView>();
    // Half of 38, so the avatar is a full circle when the row lays it out 38 by 38. Clipping is
    // needed for the image to follow the corners.
    iconView_->layer()->setCornerRadius(19);
    iconView_->setClipsToBounds(true);
    // Image views and labels ignore touches by default, so without this the recognizer would not
    // fire.
    iconView_->setUserInteractionEnabled(true);
    iconView_->setAccessibilityLabel("头像");
    iconView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapAvatar();
    }));
    backView_->addSubview(iconView_);
}

void OVEsportRankedPlayerCell::addRank(Ref<UILabel> rank) {
    rank_ = std::move(rank);
    backView_->addSubview(rank_);
}

void OVEsportRankedPlayerCell::addMedal(CGSize size) {
    rankImageView_ = New<UIImageView>();
    backView_->addSubview(rankImageView_);
    makeConstraints(rankImageView_, [&](ConstraintMaker& make) {
        // Centred on the place label, which must exist by now. Being added later, the medal lies
        // on top of the number.
        make.center().equalTo(rank_);
        make.size().equalTo(size);
    });
}

void OVEsportRankedPlayerCell::addValue(CGFloat width) {
    using namespace UILabel_ChainSetters;
    value_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x000000"), NSTextAlignment::Center);
    // The width is fixed, so long earnings shrink to fit instead of being cut.
    value_->setAdjustsFontSizeToFitWidth(true);
    backView_->addSubview(value_);
    makeConstraints(value_, [&](ConstraintMaker& make) {
        make.right().equalTo(backView_).offset(-10);
        make.centerY().equalTo(backView_);
        make.width().equalTo(width);
    });
}

void OVEsportRankedPlayerCell::addName() {
    using namespace UILabel_ChainSetters;
    Weak<OVEsportRankedPlayerCell> weak = weakSelf<OVEsportRankedPlayerCell>();
    name_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x333333"), NSTextAlignment::Left);
    name_->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    name_->setUserInteractionEnabled(true);
    name_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapUserName();
    }));
    backView_->addSubview(name_);
    makeConstraints(name_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconView_->layoutRight()).offset(16);
        // Only an upper limit: a short name keeps its own width, and so its tap area, while a long
        // one is truncated 2 before the value.
        make.right().lessThanOrEqualTo(value_->layoutLeft()).offset(-2);
        make.centerY().equalTo(backView_);
    });
}

void OVEsportRankedPlayerCell::addBottomLine() {
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    backView_->addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(backView_);
        make.height().equalTo(0.5);
    });
}

void OVEsportRankedPlayerCell::setIncome(const std::string& income, const std::string& name, const std::string& rank,
                                         const std::string& icon) {
    value_->setText(income);
    name_->setText(name);
    name_->setAccessibilityLabel(name);
    rank_->setText(rank);
    UIImageView_WebCache::setImageWithURL(iconView_, icon, UIImage_Orvyn::ovImageNamed("personal_default_profile"));
}

void OVEsportRankedPlayerCell::setRankImageViewWithImage(const Ref<UIImage>& image) {
    rankImageView_->setImage(image);
    // Hiding the view as well as clearing it lets the number beneath show for places without a
    // medal.
    rankImageView_->setHidden(!image);
}

void OVEsportRankedPlayerCell::tapAvatar() {
    if (clickAvatar) clickAvatar();
}

void OVEsportRankedPlayerCell::tapUserName() {
    if (clickUserName) clickUserName();
}
