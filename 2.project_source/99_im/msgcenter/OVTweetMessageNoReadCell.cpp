#include "99_im/msgcenter/OVTweetMessageNoReadCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "99_im/msgcenter/OVNoReadBadge.h"

OV_REGISTER_CLASS(OVTweetMessageNoReadCell);

void OVTweetMessageNoReadCell::setupLayout() {
    iconImageView_ = New<UIImageView>();
    nameLabel_ = New<UILabel>();
    nameLabel_->setFont(UIFont::systemFontOfSize(15));
    nameLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    badge_ = New<OVNoReadBadge>();
    tipView_ = New<UIView>();
    tipView_->setBackgroundColor(UIColor::redColor());
    tipView_->layer()->setCornerRadius(3);
    tipView_->setHidden(true);
    const auto& content = contentView();
    for (const Ref<UIView>& view : {Ref<UIView>(iconImageView_), Ref<UIView>(nameLabel_), Ref<UIView>(badge_), tipView_}) {
        content->addSubview(view);
    }
    // The icon keeps its picture's own size.
    makeConstraints(iconImageView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(15);
        make.centerY().equalTo(content->layoutCenterY());
    });
    makeConstraints(badge_, [&](ConstraintMaker& make) {
        make.top().equalTo(iconImageView_->layoutTop()).offset(-7);
        make.right().equalTo(iconImageView_->layoutRight()).offset(7);
        make.height().equalTo(13);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconImageView_->layoutRight()).offset(10);
        make.top().equalTo(content->layoutTop());
        make.bottom().equalTo(content->layoutBottom());
    });
    makeConstraints(tipView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{6, 6});
        make.left().equalTo(iconImageView_->layoutRight()).offset(-1);
        make.centerY().equalTo(iconImageView_->layoutTop());
    });
}

void OVTweetMessageNoReadCell::setIcon(const Ref<UIImage>& icon) {
    iconImageView_->setImage(icon);
    iconImageView_->invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void OVTweetMessageNoReadCell::setName(const std::string& name) { nameLabel_->setText(name); }

void OVTweetMessageNoReadCell::setNoReadCount(std::int64_t count) { badge_->setNoReadCount(count); }

void OVTweetMessageNoReadCell::setTipShow(bool show) { tipView_->setHidden(!show); }
