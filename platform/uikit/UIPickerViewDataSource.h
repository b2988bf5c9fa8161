#pragma once
// The rows of a picker and what they show.
#include <string>

#include "uikit/Geometry.h"

class UIPickerView;

class UIPickerViewDataSource {
public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(UIPickerView& picker) = 0;
    virtual int pickerViewNumberOfRowsInComponent(UIPickerView& picker, int component) = 0;
};

class UIPickerViewDelegate {
public:
    virtual ~UIPickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRow(UIPickerView& /*picker*/, int /*row*/, int /*component*/) { return {}; }
    virtual void pickerViewDidSelectRow(UIPickerView& /*picker*/, int /*row*/, int /*component*/) {}
    virtual CGFloat pickerViewRowHeightForComponent(UIPickerView& /*picker*/, int /*component*/) { return 32; }
};
