/*
 * Builds the bar with two tab buttons and a realm button, and turns taps into calls on the host's
 * blocks. The buttons are created the first time their getter is called, and didInit calls all
 * three getters, adds the buttons and lays them out. Each tap handler goes through a weak
 * reference back to the view. The selected flags of the two tab buttons are the bar's only record
 * of which tab is active, and selectedAlreadyBtn writes both together.
 */
#include "social/corps/OVCircleCropsHeaderView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVCircleCropsHeaderView::OVCircleCropsHeaderView(const CGRect& frame) : OVView(frame) {}

void OVCircleCropsHeaderView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::whiteColor());
    const Ref<UIView> self = selfRef<UIView>();
    // The getters create the buttons here, so the constraints below can use the fields directly.
    // Adding comes first because a constraint against self needs the button in the same view tree.
    addSubview(alreadyBtn());
    addSubview(recuitBtn());
    addSubview(chooseBtn());
    makeConstraints(alreadyBtn_, [&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(15);
        make.top().bottom().equalTo(self);
        make.width().equalTo(100);
    });
    makeConstraints(recuitBtn_, [&](ConstraintMaker& make) {
        // Tabs sit side by side: the first spans 15 to 115, so this one starts at 125 and ends at
        // 225.
        make.left().equalTo(alreadyBtn_->layoutRight()).offset(10);
        make.top().bottom().equalTo(self);
        make.width().equalTo(100);
    });
    // No width is set, so the button takes its size from title and arrow and grows leftwards from
    // its fixed right edge when a longer realm name is shown.
    makeConstraints(chooseBtn_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(self);
        make.right().equalTo(self).offset(-21);
    });
    // Sets the starting tab without running a block, so the host gets no call for this first
    // selection.
    selectedAlreadyBtn(true);
}

Ref<UIButton> OVCircleCropsHeaderView::makeTab(const std::string& title) {
    // The Custom type shows the two state images as they are, without the system tint. The
    // selected flag alone switches between them, and the title colour is the same for both states.
    auto tab = UIButton::buttonWithType(UIButtonType::Custom);
    tab->setTitle(title, UIControlStateNormal);
    tab->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    tab->setTitleColor(UIColor_HexString::colorWithHexString("0x333333"), UIControlStateNormal);
    tab->setImage(UIImage_Orvyn::ovImageNamed("post_report_normal.png"), UIControlStateNormal);
    tab->setImage(UIImage_Orvyn::ovImageNamed("post_report_selected.png"), UIControlStateSelected);
    return tab;
}

const Ref<UIButton>& OVCircleCropsHeaderView::alreadyBtn() {
    if (!alreadyBtn_) {
        alreadyBtn_ = makeTab("  已有战队");
        // The button keeps the handler and this view keeps the button, so a strong capture would
        // form a cycle and neither would be freed.
        const Weak<OVCircleCropsHeaderView> weak = weakSelf<OVCircleCropsHeaderView>();
        alreadyBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->alreadyClick(); },
            UIControlEventTouchUpInside);
    }
    return alreadyBtn_;
}

const Ref<UIButton>& OVCircleCropsHeaderView::recuitBtn() {
    if (!recuitBtn_) {
        recuitBtn_ = makeTab("  战队招募");
        const Weak<OVCircleCropsHeaderView> weak = weakSelf<OVCircleCropsHeaderView>();
        recuitBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->recuitClick(); },
            UIControlEventTouchUpInside);
    }
    return recuitBtn_;
}

const Ref<UIButton>& OVCircleCropsHeaderView::chooseBtn() {
    if (!chooseBtn_) {
        chooseBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
        chooseBtn_->setTitle("全部区服", UIControlStateNormal);
        chooseBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        chooseBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x36a6fa"), UIControlStateNormal);
        chooseBtn_->setImage(UIImage_Orvyn::ovImageNamed("esport_blue_down"), UIControlStateNormal);
        // Nothing in this class sets the selected state of this button. The up arrow appears once
        // the receiver of areaChoose's block selects the button it is handed.
        chooseBtn_->setImage(UIImage_Orvyn::ovImageNamed("esport_blue_up"), UIControlStateSelected);
        const Weak<OVCircleCropsHeaderView> weak = weakSelf<OVCircleCropsHeaderView>();
        chooseBtn_->addTarget(
            weak, [weak](UIControl&, UIEvent*) { if (auto self = weak.lock()) self->areaChoose(); },
            UIControlEventTouchUpInside);
    }
    return chooseBtn_;
}

void OVCircleCropsHeaderView::selectedAlreadyBtn(bool already) {
    // Both flags are written from one value, so exactly one tab is selected after each call.
    alreadyBtn()->setSelected(already);
    recuitBtn()->setSelected(!already);
}

void OVCircleCropsHeaderView::setAreaName(const std::string& name) {
    if (!name.empty()) chooseBtn()->setTitle(name, UIControlStateNormal);
}

void OVCircleCropsHeaderView::alreadyClick() {
    // A tap on the tab already selected ends here, so the host is not asked to load the same list
    // again.
    if (alreadyBtn()->isSelected()) return;
    selectedAlreadyBtn(true);
    if (tapForAlreadyHave_) tapForAlreadyHave_();
}

void OVCircleCropsHeaderView::recuitClick() {
    if (recuitBtn()->isSelected()) return;
    // The selection moves before the block runs, so a block that reads the tabs sees the new
    // state.
    selectedAlreadyBtn(false);
    if (tapForRecruit_) tapForRecruit_();
}

void OVCircleCropsHeaderView::areaChoose() {
    if (areaChooseBlock_) areaChooseBlock_(chooseBtn());
}
