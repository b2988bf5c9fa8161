/*
 * Shows two buttons side by side and reports a change of side to a weakly held delegate. didInit
 * places the buttons and wires their taps to leftAction and rightAction, which both go through
 * select, where a repeated index is dropped.
 */
#include "gamedata/browser/pve/OVGameRaidSegment.h"

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "gamedata/browser/pve/OVGameRaidSegmentDelegate.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

// Both buttons come from here, so they differ just in background colour and title.
Ref<UIButton> segmentButton(const char* colour, const char* titleKey) {
    auto button = New<UIButton>();
    button->setBackgroundColor(UIColor_HexString::colorWithHexString(colour));
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->setTitle(NSBundle_Orvyn::ovLocalizedString(titleKey), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    return button;
}

}  // namespace

const Ref<UIButton>& OVGameRaidSegment::leftBtn() {
    if (!leftBtn_) leftBtn_ = segmentButton("0x11638d", "Rpg_detailNorModel");
    return leftBtn_;
}

const Ref<UIButton>& OVGameRaidSegment::rightBtn() {
    if (!rightBtn_) rightBtn_ = segmentButton("0xa64345", "Rpg_detailHeroModel");
    return rightBtn_;
}

void OVGameRaidSegment::didInit() {
    OVView::didInit();
    auto self = selfRef<OVGameRaidSegment>();
    auto left = leftBtn();
    auto right = rightBtn();
    addSubview(left);
    addSubview(right);
    // Both buttons are measured from the centre line and the outer edges. In a view 320 points
    // wide the left one runs from 20 to 140 and the right one from 180 to 300.
    makeConstraints(left, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(20);
        make.right().equalTo(self->layoutCenterX()).offset(-20);
        make.top().bottom().equalTo(self);
    });
    makeConstraints(right, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutCenterX()).offset(20);
        make.right().equalTo(self->layoutRight()).offset(-20);
        make.top().bottom().equalTo(self);
    });
    // The view owns the buttons and they keep these handlers, so a strong capture would form a
    // cycle.
    Weak<OVGameRaidSegment> weak = self;
    left->addTarget(self, [weak](UIControl&, UIEvent*) {
        if (auto segment = weak.lock()) segment->leftAction();
    }, UIControlEventTouchUpInside);
    right->addTarget(self, [weak](UIControl&, UIEvent*) {
        if (auto segment = weak.lock()) segment->rightAction();
    }, UIControlEventTouchUpInside);
}

// Goes through the getters, so a button not made yet is created here rather than dereferenced as
// null.
void OVGameRaidSegment::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    leftBtn()->layer()->setCornerRadius(radius);
    rightBtn()->layer()->setCornerRadius(radius);
}

void OVGameRaidSegment::leftAction() { select(0); }

void OVGameRaidSegment::rightAction() { select(1); }

// The index starts at 0, so a first tap on the left button sends nothing. The new index is stored
// before the delegate is told, so a delegate that reads selectedSegmentIndex already sees it.
// Without a delegate the index still changes.
void OVGameRaidSegment::select(std::int64_t index) {
    if (selectedSegmentIndex_ == index) return;
    selectedSegmentIndex_ = index;
    if (auto listener = delegate()) listener->segmentDidSelectIndex(*this, index);
}
