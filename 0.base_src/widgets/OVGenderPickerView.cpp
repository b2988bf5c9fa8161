/*
 * Serves as data source and delegate of its own two-row wheel and translates the selected row into
 * text on confirm. The wheel asks for titles by row, and didConfirm() reads the row back, so both
 * rely on the same title order. Cancel passes no value.
 */
#include "widgets/OVGenderPickerView.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/UIColor.h"
#include "uikit/UIPickerView.h"

namespace {
// The index is the wheel's row; changing the order changes both the titles and the confirmed text.
const char* const kGenderPickerTitles[] = {"男", "女"};
}

OVGenderPickerView::OVGenderPickerView() : OVToolbarSheetView(UIColor_HexString::colorWithRed(6, 17, 31)) {}

OVGenderPickerView::~OVGenderPickerView() {
    genderPickerCancel_ = nullptr;
    genderPickerConfirm_ = nullptr;
}

void OVGenderPickerView::didInit() {
    OVToolbarSheetView::didInit();
    pickerView_ = New<UIPickerView>();
    pickerView_->setBackgroundColor(UIColor::whiteColor());
    // The sheet owns the wheel, so the wheel gets weak references back; strong ones could keep
    // both alive.
    pickerView_->setDataSource(weakSelf<OVGenderPickerView>());
    pickerView_->setDelegate(weakSelf<OVGenderPickerView>());
    placeWheel(pickerView_);
}

void OVGenderPickerView::showWithCancelBlock(CancelBlock cancel, ConfirmBlock confirm) {
    genderPickerCancel_ = std::move(cancel);
    genderPickerConfirm_ = std::move(confirm);
    show();
}

int OVGenderPickerView::numberOfComponentsInPickerView(UIPickerView&) { return 1; }

int OVGenderPickerView::pickerViewNumberOfRowsInComponent(UIPickerView&, int) { return 2; }

std::string OVGenderPickerView::pickerViewTitleForRow(UIPickerView&, int row, int) {
    return row == 0 ? kGenderPickerTitles[0] : kGenderPickerTitles[1];
}

void OVGenderPickerView::didCancel() {
    if (genderPickerCancel_) genderPickerCancel_();
}

void OVGenderPickerView::didConfirm() {
    const int row = pickerView_->selectedRowInComponent(0);
    // A row outside the two (none selected) reads as the first.
    const std::string gender = row == 1 ? kGenderPickerTitles[1] : kGenderPickerTitles[0];
    if (genderPickerConfirm_) genderPickerConfirm_(gender);
}
