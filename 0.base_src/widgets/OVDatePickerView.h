#pragma once
// A bottom sheet for picking a calendar date, never later than the moment the
// sheet was made. Reports every settled change of the wheels, the confirmed
// date, or a cancel (button or veil), then slides away.
#include <functional>

#include "foundation/NSDate.h"
#include "widgets/OVToolbarSheetView.h"

class UIDatePicker;

class OVDatePickerView : public OVToolbarSheetView {
public:
    using CancelBlock = std::function<void()>;
    using DateBlock = std::function<void(const NSDate& date)>;

    OVDatePickerView();
    ~OVDatePickerView() override;

    Ref<UIDatePicker> datePicker() const { return datePicker_; }
    void setDate(const NSDate& date);

    void showWithValueChangeBlock(DateBlock valueChange, DateBlock confirm, CancelBlock cancel);

    void setDatePickerCancel(CancelBlock block) { datePickerCancel_ = std::move(block); }
    void setDatePickerConfirm(DateBlock block) { datePickerConfirm_ = std::move(block); }
    void setDatePickerValueChange(DateBlock block) { datePickerValueChange_ = std::move(block); }

protected:
    void didInit() override;
    void didCancel() override;
    void didConfirm() override;

private:
    Ref<UIDatePicker> datePicker_;
    CancelBlock datePickerCancel_;
    DateBlock datePickerConfirm_;
    DateBlock datePickerValueChange_;
};
