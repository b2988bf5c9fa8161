#include "esports/guessrecord/OVEsportGuessListNewCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportGuessListNewCell);

OVEsportGuessListNewCell::OVEsportGuessListNewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessListNewCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    backView_ = New<UIView>();
    backView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    contentView()->addSubview(backView_);
    makeConstraints(backView_, [&](ConstraintMaker& make) { make.edges().equalTo(contentView()); });

    Weak<OVEsportGuessListNewCell> weak = weakSelf<OVEsportGuessListNewCell>();
    iconView_ = New<UIImageView>();
    iconView_->layer()->setCornerRadius(19);
    iconView_->setClipsToBounds(true);
    iconView_->setUserInteractionEnabled(true);
    iconView_->setAccessibilityLabel("头像");
    iconView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapAvatar();
    }));
    backView_->addSubview(iconView_);
    makeConstraints(iconView_, [&](ConstraintMaker& make) {
        make.left().equalTo(backView_).offset(15);
        make.centerY().equalTo(backView_);
        make.size().equalTo(CGSize{38, 38});
    });
    rank_ = backColor(textAlign(titleColor(fontSize(New<UILabel>(), 12), "0x333333"), NSTextAlignment::Center), "0xffffff");
    rank_->layer()->setCornerRadius(8);
    rank_->setClipsToBounds(true);
    backView_->addSubview(rank_);
    makeConstraints(rank_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(iconView_->layoutRight()).offset(-8);
        make.centerY().equalTo(iconView_->layoutBottom()).offset(-8);
        make.height().equalTo(16);
        make.width().greaterThanOrEqualTo(16);
    });
    rankImageView_ = New<UIImageView>();
    backView_->addSubview(rankImageView_);
    makeConstraints(rankImageView_, [&](ConstraintMaker& make) {
        make.center().equalTo(rank_);
        make.size().equalTo(CGSize{16, 17});
    });
    incomeRate_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x000000"), NSTextAlignment::Center);
    incomeRate_->setAdjustsFontSizeToFitWidth(true);
    backView_->addSubview(incomeRate_);
    makeConstraints(incomeRate_, [&](ConstraintMaker& make) {
        make.right().equalTo(backView_).offset(-10);
        make.centerY().equalTo(backView_);
        make.width().equalTo(70);
    });
    name_ = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x333333"), NSTextAlignment::Left);
    name_->setUserInteractionEnabled(true);
    name_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->tapUserName();
    }));
    backView_->addSubview(name_);
    makeConstraints(name_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconView_->layoutRight()).offset(16);
        make.right().lessThanOrEqualTo(incomeRate_->layoutLeft()).offset(-2);
        make.centerY().equalTo(backView_);
    });
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    backView_->addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(backView_);
        make.height().equalTo(0.5);
    });
}

void OVEsportGuessListNewCell::setIncome(const std::string& income, const std::string& name, const std::string& rank,
                                         const std::string& icon) {
    incomeRate_->setText(income);
    name_->setText(name);
    name_->setAccessibilityLabel(name);
    rank_->setText(rank);
    UIImageView_WebCache::setImageWithURL(iconView_, icon, UIImage_Orvyn::ovImageNamed("personal_default_profile"));
}

void OVEsportGuessListNewCell::setRankImageViewWithImage(const Ref<UIImage>& image) {
    rankImageView_->setImage(image);
    rankImageView_->setHidden(!image);
    rank_->setHidden(static_cast<bool>(image));
}

void OVEsportGuessListNewCell::tapAvatar() {
    if (clickAvatar) clickAvatar();
}

void OVEsportGuessListNewCell::tapUserName() {
    if (clickUserName) clickUserName();
}
