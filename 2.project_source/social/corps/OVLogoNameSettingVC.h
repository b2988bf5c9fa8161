#pragma once
// "战队名称": the name of a team being created, at most 15 characters (whole
// characters; composing text is cut only once committed). "保存" refuses an
// empty name or a restricted word, hands the trimmed name over and closes.
#include <functional>
#include <string>

#include "base/OVBaseViewController.h"
#include "social/corps/OVCorpsKeyboardSwitch.h"
#include "uikit/UITextFieldDelegate.h"

class UITextField;

class OVLogoNameSettingVC : public OVBaseViewController, public UITextFieldDelegate {
public:
    void setSaveNameSucceed(std::function<void(const std::string&)> block) { saveNameSucceed_ = std::move(block); }
    const Ref<UITextField>& nameTextField() const { return nameTextField_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void saveClick();
    void textFieldDidChange();
    void customBackItemClicked();
    bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                const std::string& replacement) override;

private:
    std::function<void(const std::string&)> saveNameSucceed_;
    Ref<UITextField> nameTextField_;
    OVCorpsKeyboardSwitch keyboard_;
};
