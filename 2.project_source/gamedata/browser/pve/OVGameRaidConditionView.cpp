/*
 * Builds a row of icon, progress bar and label in which the bar takes whatever width the other two
 * leave. Its three subviews are made on first request and then kept, so didInit and later callers
 * work on the same objects.
 */
#include "gamedata/browser/pve/OVGameRaidConditionView.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "widgets/OVLineProgressView.h"

const Ref<UIImageView>& OVGameRaidConditionView::strengthImgView() {
    if (!strengthImgView_) strengthImgView_ = New<UIImageView>();
    return strengthImgView_;
}

const Ref<OVLineProgressView>& OVGameRaidConditionView::needStrengthMeter() {
    if (!needStrengthMeter_) {
        needStrengthMeter_ = New<OVLineProgressView>();
        needStrengthMeter_->setBackgroudImage(UIImage_Orvyn::ovImageNamed("line_progress_backgroud"));
        needStrengthMeter_->setIndicateImage(UIImage_Orvyn::ovImageNamed("line_progress_physics"));
    }
    return needStrengthMeter_;
}

const Ref<UILabel>& OVGameRaidConditionView::strengthLabel() {
    if (!strengthLabel_) strengthLabel_ = New<UILabel>();
    return strengthLabel_;
}

// Going through the accessor makes the meter if it does not exist yet, so the call does not depend
// on didInit having run.
void OVGameRaidConditionView::setStrengthProgress(double progress) { needStrengthMeter()->setProgress(progress); }

void OVGameRaidConditionView::didInit() {
    OVView::didInit();
    auto self = selfRef<OVGameRaidConditionView>();
    auto icon = strengthImgView();
    auto meter = needStrengthMeter();
    auto label = strengthLabel();
    addSubview(icon);
    addSubview(meter);
    addSubview(label);
    makeConstraints(icon, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.width().equalTo(23);
        make.centerY().equalTo(self);
    });
    makeConstraints(label, [&](ConstraintMaker& make) {
        make.right().equalTo(self->layoutRight()).offset(-10);
        make.width().equalTo(80);
        make.centerY().equalTo(self);
    });
    // In a row 320 wide the icon ends at 33 and the label starts at 230, so the bar runs from 43
    // to 220. Fixed widths and gaps use 143 points, so a narrower row leaves the bar nothing.
    makeConstraints(meter, [&](ConstraintMaker& make) {
        make.height().equalTo(10);
        make.left().equalTo(icon->layoutRight()).offset(10);
        make.right().equalTo(label->layoutLeft()).offset(-10);
        make.centerY().equalTo(self);
    });
}
