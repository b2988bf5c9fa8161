#pragma once
// A settings row: the item's title, a grey placeholder, an editable field
// (kind 0) or a value label, the disclosure arrow for kind 1 and the red "*"
// unless hidden. Least form until the personal centre is built.
#include <string>

#include "base/OVBaseCell.h"

class OVSettingItem;
class UILabel;
class UITextField;

class OVTrueSettingCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    void setItem(const Ref<OVSettingItem>& item);
    // Shows the text as the value; the placeholder hides exactly when it is not empty.
    void setInfo(const std::string& text);

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& placeholderLabel() const { return placeholderLabel_; }
    const Ref<UILabel>& valueLabel() const { return valueLabel_; }
    const Ref<UILabel>& requiredMark() const { return requiredMark_; }
    const Ref<UITextField>& textField() const { return textField_; }

    void setupLayout() override;

private:
    Ref<UILabel> titleLabel_;
    Ref<UILabel> placeholderLabel_;
    Ref<UILabel> valueLabel_;
    Ref<UILabel> requiredMark_;
    Ref<UITextField> textField_;
};
