/*
 * Builds a picture slot with a delete button over it and turns taps into calls of two closures the
 * owner sets. didInit creates both views, so showImage has to come after it. A tap changes nothing
 * in the slot itself; the owner answers by calling showImage again.
 */
#include "personal/contest/OVCertificateBaseView.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"

OVCertificateBaseView::OVCertificateBaseView(const CGRect& frame) : OVView(frame) {}

void OVCertificateBaseView::didInit() {
    OVView::didInit();
    iconView_ = New<UIImageView>();
    iconView_->setUserInteractionEnabled(true);
    iconView_->setImage(UIImage_Orvyn::ovImageNamed("esport_add_image"));
    iconView_->setAccessibilityLabel("选择证件照片");
    addSubview(iconView_);
    makeConstraints(iconView_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });
    // Weak, because the slot owns both views and they keep these closures; a strong reference
    // would be a cycle.
    Weak<OVCertificateBaseView> weak = weakSelf<OVCertificateBaseView>();
    iconView_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto self = weak.lock()) self->chooseImage();
    }));
    cancelBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    cancelBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_image_delete"), UIControlStateNormal);
    cancelBtn_->setAccessibilityLabel("删除证件照片");
    cancelBtn_->setHidden(true);
    cancelBtn_->addTarget(
        weak, [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->deleteImage();
        },
        UIControlEventTouchUpInside);
    // Added after the picture, so the button lies above it and gets the taps in its corner.
    addSubview(cancelBtn_);
    makeConstraints(cancelBtn_, [&](ConstraintMaker& make) {
        make.top().right().equalTo(selfRef<UIView>());
        make.width().height().equalTo(24);
    });
}

void OVCertificateBaseView::showImage(const Ref<UIImage>& image) {
    iconView_->setImage(image ? image : UIImage_Orvyn::ovImageNamed("esport_add_image"));
    cancelBtn_->setHidden(!image);
}

void OVCertificateBaseView::chooseImage() {
    // The closure may be left unset; calling an empty std::function would throw.
    if (chooseImageClick) chooseImageClick();
}

void OVCertificateBaseView::deleteImage() {
    if (deleteImageClick) deleteImageClick();
}
