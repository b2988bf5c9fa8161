/*
 * Flips the selected state on each touch-up inside and passes the new state to the owner's block,
 * if one is set.
 */
#include "widgets/OVCheckButton.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIColor.h"

OVCheckButton::OVCheckButton(const CGRect& frame) : UIButton(frame, UIButtonType::Custom) {}

void OVCheckButton::didInit() {
    UIButton::didInit();
    setImage(UIImage_Orvyn::ovImageNamed("esport_uncheck"), UIControlStateNormal);
    setImage(UIImage_Orvyn::ovImageNamed("esport_check"), UIControlStateSelected);
    setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    Weak<OVCheckButton> weak = weakSelf<OVCheckButton>();
    addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto button = weak.lock()) button->checkClickAction();
    }, UIControlEventTouchUpInside);
}

void OVCheckButton::checkClickAction() {
    // The state flips first, so the block receives the new value: an unticked box reports true.
    setSelected(!isSelected());
    if (checkClick_) checkClick_(isSelected());
}
