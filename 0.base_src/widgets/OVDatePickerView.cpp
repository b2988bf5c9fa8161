/*
 * Puts a date wheel into the toolbar sheet and forwards its events to three optional blocks.
 * Changes arrive through the wheel's own target, while confirm and cancel arrive through the
 * didConfirm() and didCancel() overrides. The wheel is created in didInit(), so setDate() needs an
 * initialised sheet.
 */
#include "widgets/OVDatePickerView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UIDatePicker.h"

OVDatePickerView::OVDatePickerView() : OVToolbarSheetView(UIColor_HexString::colorWithHexString("0x222e39")) {}

OVDatePickerView::~OVDatePickerView() {
    datePickerCancel_ = nullptr;
    datePickerConfirm_ = nullptr;
    datePickerValueChange_ = nullptr;
}

void OVDatePickerView::didInit() {
    OVToolbarSheetView::didInit();
    datePicker_ = New<UIDatePicker>();
    datePicker_->setDatePickerMode(UIDatePickerMode::Date);
    datePicker_->setTintColor(UIColor::whiteColor());
    // Read once: the limit does not advance while the sheet exists.
    datePicker_->setMaximumDate(NSDate::now());
    Weak<OVDatePickerView> weak = weakSelf<OVDatePickerView>();
    datePicker_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        auto self = weak.lock();
        if (self && self->datePickerValueChange_) self->datePickerValueChange_(self->datePicker_->date());
    }, UIControlEventValueChanged);
    placeWheel(datePicker_);
}

void OVDatePickerView::setDate(const NSDate& date) { datePicker_->setDate(date); }

void OVDatePickerView::showWithValueChangeBlock(DateBlock valueChange, DateBlock confirm, CancelBlock cancel) {
    // All three blocks are replaced, so an empty argument also clears one set earlier.
    datePickerValueChange_ = std::move(valueChange);
    datePickerConfirm_ = std::move(confirm);
    datePickerCancel_ = std::move(cancel);
    show();
}

void OVDatePickerView::didCancel() {
    if (datePickerCancel_) datePickerCancel_();
}

void OVDatePickerView::didConfirm() {
    if (datePickerConfirm_) datePickerConfirm_(datePicker_->date());
}
