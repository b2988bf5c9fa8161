#pragma once
// A bottom sheet with a toolbar over a one-column wheel of the two genders
// "男" and "女"; confirm hands the chosen text to the owner.
#include <functional>
#include <string>

#include "uikit/UIPickerViewDataSource.h"
#include "widgets/OVToolbarSheetView.h"

class UIPickerView;

class OVGenderPickerView : public OVToolbarSheetView, public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    using CancelBlock = std::function<void()>;
    using ConfirmBlock = std::function<void(const std::string& gender)>;

    OVGenderPickerView();
    ~OVGenderPickerView() override;

    Ref<UIPickerView> pickerView() const { return pickerView_; }
    void showWithCancelBlock(CancelBlock cancel, ConfirmBlock confirm);

    int numberOfComponentsInPickerView(UIPickerView& picker) override;
    int pickerViewNumberOfRowsInComponent(UIPickerView& picker, int component) override;
    std::string pickerViewTitleForRow(UIPickerView& picker, int row, int component) override;

protected:
    void didInit() override;
    void didCancel() override;
    void didConfirm() override;

private:
    Ref<UIPickerView> pickerView_;
    CancelBlock genderPickerCancel_;
    ConfirmBlock genderPickerConfirm_;
};
