#include "userhome/neighbours/OVNoReadBadge.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void OVNoReadBadge::didInit() {
    OVView::didInit();
    setHidden(true);
    backImageView_ = New<UIImageView>();
    auto picture = UIImage_Orvyn::ovImageNamed("tweet_message_badge");
    if (picture) picture = picture->stretchableImageWithLeftCapWidth(7, 1);
    backImageView_->setImage(picture);
    countLabel_ = New<UILabel>();
    countLabel_->setFont(UIFont::systemFontOfSize(10));
    countLabel_->setTextColor(UIColor::whiteColor());
    countLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(backImageView_);
    addSubview(countLabel_);
    auto self = selfRef<UIView>();
    makeConstraints(backImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(countLabel_, [&](ConstraintMaker& make) {
        make.center().equalTo(self);
        make.left().greaterThanOrEqualTo(self->layoutLeft()).offset(3);
        make.right().lessThanOrEqualTo(self->layoutRight()).offset(-3);
    });
    // The badge grows with its count: at least 3 points of picture on each side.
    makeConstraints(self, [&](ConstraintMaker& make) {
        make.width().greaterThanOrEqualTo(countLabel_).offset(6);
        make.width().greaterThanOrEqualTo(13);
    });
}

void OVNoReadBadge::setNoReadCount(std::int64_t count) {
    setHidden(count <= 0);
    countLabel_->setText(count >= 100 ? "99+" : std::to_string(std::max<std::int64_t>(count, 0)));
    setNeedsLayout();
}
