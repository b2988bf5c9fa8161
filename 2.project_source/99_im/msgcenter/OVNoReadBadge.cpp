#include "99_im/msgcenter/OVNoReadBadge.h"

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
    addSubViewWithAutoLayout();
}

const Ref<UILabel>& OVNoReadBadge::countLabel() {
    if (!countLabel_) {
        countLabel_ = New<UILabel>();
        countLabel_->setFont(UIFont::systemFontOfSize(10));
        countLabel_->setTextColor(UIColor::whiteColor());
        countLabel_->setTextAlignment(NSTextAlignment::Center);
    }
    return countLabel_;
}

const Ref<UIImageView>& OVNoReadBadge::countBack() {
    if (!countBack_) {
        countBack_ = New<UIImageView>();
        auto picture = UIImage_Orvyn::ovImageNamed("tweet_message_badge");
        if (picture) picture = picture->stretchableImageWithLeftCapWidth(7, 1);
        countBack_->setImage(picture);
    }
    return countBack_;
}

void OVNoReadBadge::addSubViewWithAutoLayout() {
    const auto& back = countBack();
    const auto& label = countLabel();
    addSubview(back);
    addSubview(label);
    auto self = selfRef<UIView>();
    makeConstraints(back, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.center().equalTo(self);
        make.left().greaterThanOrEqualTo(self->layoutLeft()).offset(3);
        make.right().lessThanOrEqualTo(self->layoutRight()).offset(-3);
    });
    // Owners give only the height: the picture keeps 3 points on each side.
    makeConstraints(self, [&](ConstraintMaker& make) {
        make.width().greaterThanOrEqualTo(label).offset(6);
        make.width().greaterThanOrEqualTo(13);
    });
}

void OVNoReadBadge::setNoReadCount(std::int64_t count) {
    // A count below 0 is no count.
    if (count <= 0) {
        setHidden(true);
        return;
    }
    setHidden(false);
    countLabel()->setText(count >= 100 ? "99+" : std::to_string(count));
    setNeedsLayout();
}
