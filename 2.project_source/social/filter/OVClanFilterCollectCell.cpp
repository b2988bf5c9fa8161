/*
 * Shows one team as a name button that fills the cell and passes its taps to a callback. The owner
 * sets the team and the callback whenever it fills the cell. Selection is only displayed here; it
 * is read from the model and changed elsewhere.
 */
#include "social/filter/OVClanFilterCollectCell.h"

#include "6_util/UIColor+HexString.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVClanFilterCollectCell::didInit() {
    UICollectionViewCell::didInit();
    nameBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    nameBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    // Half the 30-point height that the filter panel gives its items, so the button's ends are
    // round.
    nameBtn_->layer()->setCornerRadius(15);
    nameBtn_->layer()->setBorderWidth(1);
    nameBtn_->setBackgroundColor(UIColor::whiteColor());
    nameBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x999999"), UIControlStateNormal);
    nameBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0xef7305"), UIControlStateSelected);
    Weak<OVClanFilterCollectCell> weak = weakSelf<OVClanFilterCollectCell>();
    nameBtn_->addTarget(
        Weak<NSObject>(),
        [weak](UIControl&, UIEvent*) {
            auto self = weak.lock();
            // Looked up at the time of the tap, so a reused cell runs the callback set last.
            if (self && self->tapForChoose_) self->tapForChoose_();
        },
        UIControlEventTouchUpInside);
    contentView()->addSubview(nameBtn_);
    auto content = contentView();
    makeConstraints(nameBtn_, [&](ConstraintMaker& make) { make.edges().equalTo(content); });
}

// A null team gives an empty, unselected button.
void OVClanFilterCollectCell::setInfoWithModel(const Ref<OVEsportTeamModel>& team) {
    const bool selected = team && team->isSelected;
    nameBtn_->setTitle(team ? team->name : std::string(), UIControlStateNormal);
    nameBtn_->setSelected(selected);
    // A layer's border has no per-state colour as the title does, so it is set by hand on each
    // fill.
    nameBtn_->layer()->setBorderColor(UIColor_HexString::colorWithHexString(selected ? "0xef7305" : "0x999999"));
}
