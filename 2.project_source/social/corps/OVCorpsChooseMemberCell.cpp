/*
 * Lays out a row with a choice image, a round icon and three labels. The getters create each part
 * on first access but do not put it on screen; setupLayout adds the parts and chains them from
 * left to right. Nothing ties them to the bottom of the content view, so the row height has to
 * come from the table.
 */
#include "social/corps/OVCorpsChooseMemberCell.h"

#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

const Ref<UIImageView>& OVCorpsChooseMemberCell::chooseView() {
    if (!chooseView_) chooseView_ = New<UIImageView>();
    return chooseView_;
}

const Ref<UIImageView>& OVCorpsChooseMemberCell::iconView() {
    if (!iconView_) {
        iconView_ = New<UIImageView>();
        // Half of the 40 point side given in setupLayout, so the icon is a circle; the two values
        // belong together.
        iconView_->layer()->setCornerRadius(20);
        iconView_->layer()->setMasksToBounds(true);
    }
    return iconView_;
}

const Ref<UILabel>& OVCorpsChooseMemberCell::nameLabel() {
    if (!nameLabel_) nameLabel_ = New<UILabel>();
    return nameLabel_;
}

const Ref<UILabel>& OVCorpsChooseMemberCell::sectionLabel() {
    if (!sectionLabel_) sectionLabel_ = New<UILabel>();
    return sectionLabel_;
}

const Ref<UILabel>& OVCorpsChooseMemberCell::scoreLabel() {
    if (!scoreLabel_) scoreLabel_ = New<UILabel>();
    return scoreLabel_;
}

void OVCorpsChooseMemberCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    hidenBottomLine(false);
    const auto& content = contentView();
    // Calling the getters here creates the parts, which the constraints below then read straight
    // from the fields. They must be in the content view first, as constraints need a common
    // ancestor.
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{chooseView(), iconView(), nameLabel(),
                                                                      sectionLabel(), scoreLabel()}) {
        content->addSubview(part);
    }
    makeConstraints(chooseView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{25, 25});
        make.left().equalTo(content).offset(15);
        make.centerY().equalTo(content);
    });
    makeConstraints(iconView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{40, 40});
        // The icon spans 15 + 25 + 20 = 60 to 100, so the name and section labels start at 105.
        make.left().equalTo(chooseView_->layoutRight()).offset(20);
        make.centerY().equalTo(content);
    });
    makeConstraints(nameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconView_->layoutRight()).offset(5);
        make.top().equalTo(iconView_->layoutTop()).offset(5);
    });
    makeConstraints(sectionLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(iconView_->layoutRight()).offset(5);
        // The name hangs 5 below the icon's top and this label sits 5 above its bottom, giving two
        // lines within the icon's height.
        make.bottom().equalTo(iconView_->layoutBottom()).offset(-5);
    });
    makeConstraints(scoreLabel_, [&](ConstraintMaker& make) {
        // Follows the section text, so it shifts with that text's length; with an empty section
        // label it starts at 110.
        make.left().equalTo(sectionLabel_->layoutRight()).offset(5);
        make.bottom().equalTo(iconView_->layoutBottom()).offset(-5);
    });
}
