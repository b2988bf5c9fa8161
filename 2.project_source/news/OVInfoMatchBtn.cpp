/*
 * Builds a fixed-size button from three layers: picture, title and a control that takes the
 * touches. The control is added last so that it lies on top and covers the whole area.
 */
#include "news/OVInfoMatchBtn.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

Ref<OVInfoMatchBtn> OVInfoMatchBtn::initWithImage(const std::string& imageName, const std::string& title,
                                                  Action action) {
    auto btn = New<OVInfoMatchBtn>(CGRect{0, 0, kMatchBtnWidth, kMatchBtnHeight});
    btn->imgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed(imageName));
    btn->imgView_->setFrame(btn->bounds());
    btn->addSubview(btn->imgView_);
    // The title's area is smaller than the button and starts at its top left corner, so the text
    // is centred around x 29.5.
    btn->label_ = New<UILabel>(CGRect{0, 0, 59, 23});
    btn->label_->setTextColor(UIColor::whiteColor());
    btn->label_->setTextAlignment(NSTextAlignment::Center);
    btn->label_->setFont(UIFont::systemFontOfSize(16));
    btn->label_->setText(title);
    btn->addSubview(btn->label_);
    btn->button_ = New<UIButton>(btn->bounds());
    btn->button_->setAccessibilityLabel(title);  // the button lies over its picture and title
    // The handler owns the action, and an empty action makes the tap do nothing.
    btn->button_->addTarget(Weak<NSObject>(), [action = std::move(action)](UIControl&, UIEvent*) {
        if (action) action();
    }, UIControlEventTouchUpInside);
    btn->addSubview(btn->button_);
    return btn;
}
