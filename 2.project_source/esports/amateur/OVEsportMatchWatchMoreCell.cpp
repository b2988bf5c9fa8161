/*
 * Shows the closing row of a list as one centred label whose look follows the type. setType stores
 * the type and restyles the label, which is created on first use, so it can be called before or
 * after setupLayout. Until then type_ is -1 and the label has been given no text.
 */
#include "esports/amateur/OVEsportMatchWatchMoreCell.h"

#include "core/ClassRegistry.h"
#include "esports/amateur/OVEsportAmateurStyle.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportMatchWatchMoreCell);

namespace S = OVEsportAmateurStyle;

const Ref<UILabel>& OVEsportMatchWatchMoreCell::moreLabel() {
    if (!moreLabel_) {
        moreLabel_ = S::label("0x333333", 14);
        moreLabel_->setTextAlignment(NSTextAlignment::Center);
    }
    return moreLabel_;
}

void OVEsportMatchWatchMoreCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->addSubview(moreLabel());
    makeConstraints(moreLabel_, [&](ConstraintMaker& make) {
        make.center().equalTo(contentView());
        make.height().equalTo(20);
    });
}

void OVEsportMatchWatchMoreCell::setType(std::int64_t type) {
    type_ = type;
    refreshMoreLabel();
}

void OVEsportMatchWatchMoreCell::refreshMoreLabel() {
    auto label = moreLabel();
    if (type_ == 0) {
        // The label has no set width and fits its text, so these blanks keep the letters off the
        // border.
        label->setText(" 查看全部队伍 ");
        label->setTextColor(S::color("0xef7000"));
        label->layer()->setBorderColor(S::color("0xef7000"));
        label->layer()->setBorderWidth(0.5);
        label->layer()->setCornerRadius(2);
    } else if (type_ == 1) {
        label->setText("点击查看更多 >");
        label->setTextColor(S::color("0x36a6fa"));
        // Removes the border a reused row may still have from type 0.
        label->layer()->setBorderWidth(0);
    }
}
