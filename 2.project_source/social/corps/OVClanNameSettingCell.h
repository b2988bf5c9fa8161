#pragma once
// The older create form's name row: "战队名称:" and a field of at most 15
// characters (cut at whole characters); Done ends editing and hands the
// text over.
#include <functional>
#include <string>

#include "base/OVBaseCell.h"
#include "uikit/UITextFieldDelegate.h"

class UITextField;

class OVClanNameSettingCell : public OVBaseCell, public UITextFieldDelegate {
public:
    static constexpr const char* kLimitMessage = "最多只能输入15个字哦!";

    using OVBaseCell::OVBaseCell;
    static float cellHeight() { return 44; }

    void setEndEditingName(std::function<void(const std::string&)> block) { endEditingName_ = std::move(block); }
    const Ref<UITextField>& nameTextField() const { return nameTextField_; }

    void setupLayout() override;
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;

private:
    std::function<void(const std::string&)> endEditingName_;
    Ref<UITextField> nameTextField_;
};
