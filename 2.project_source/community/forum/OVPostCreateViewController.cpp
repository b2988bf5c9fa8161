/*
 * Shows the picture to attach, if one was set, as an 80-point square thumbnail on a white page.
 */
#include "community/forum/OVPostCreateViewController.h"

#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIView.h"

OVPostCreateViewController::OVPostCreateViewController() { setTitle("发帖"); }

void OVPostCreateViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    // Anything added below this return is skipped when there is no picture.
    if (!shareImage_) return;
    attachedPicture_ = New<UIImageView>(CGRect{15, 15, 80, 80});
    attachedPicture_->setImage(shareImage_);
    attachedPicture_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Aspect fill overflows the square: a 1600 by 800 picture is drawn 160 by 80, and clipping
    // hides the excess.
    attachedPicture_->setClipsToBounds(true);
    view()->addSubview(attachedPicture_);
}
