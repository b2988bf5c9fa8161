#pragma once
// "昵称": the signed-in user renames themselves. The name is checked here
// (not blank, no space, no emoji, no word of the sensitive list), confirmed
// with a text that depends on the renames made so far (three are free, then
// each costs 500 points, which the server charges), and sent with "1-5". A
// success raises the user's rename count, writes the profile cache, posts the
// two profile notifications, tells the opener and pops the page after 0.5 s.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVBaseViewController.h"
#include "uikit/KeyboardManagerSwitch.h"
#include "personal/name/OVTextLengthRule.h"
#include "uikit/UITextFieldDelegate.h"

class UITextField;

class OVPersonalNameViewController : public OVBaseViewController, public UITextFieldDelegate {
public:
    static constexpr std::size_t kMaxNameLength = 7;
    static constexpr std::int64_t kFreeRenames = 3;
    static constexpr const char* kTipText =
        "友情提示：每人有三次免费改名的机会，从第四次开始，每次改名需要消耗500积分。";
    static constexpr const char* kFreeConfirmText = "你只有三次免费改名的机会，确定要修改昵称么？";
    static constexpr const char* kPaidConfirmText = "本次改名需要消耗500积分，确定要修改昵称么？";
    static constexpr const char* kEmptyText = "请输入昵称,昵称不能只是空格";
    static constexpr const char* kSpaceText = "昵称不能包含空格";
    static constexpr const char* kEmojiText = "昵称不能包含emoji";
    static constexpr const char* kSensitiveText = "昵称包含限制文字,请重新输入";

    using NameBlock = std::function<void(const std::string& name)>;

    OVPersonalNameViewController();

    // Made on first use.
    const Ref<UITextField>& nameTextField();
    void setModifyNameSucceed(NameBlock block) { modifyNameSucceed_ = std::move(block); }
    const NameBlock& modifyNameSucceed() const { return modifyNameSucceed_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The "保存" bar button: checks, then asks for confirmation.
    void saveClick();
    // Sends "1-5" with the trimmed name.
    void modifyUserName();
    void textFieldDidChange(UITextField& field);
    bool textFieldShouldChangeCharactersInRange(UITextField& field, NSRange range,
                                                const std::string& replacement) override;

    // The refusal text of a trimmed name, or empty when it may be sent.
    static std::string refusalOf(const std::string& name);

private:
    Ref<UITextField> nameTextField_;
    NameBlock modifyNameSucceed_;
    OVTextLengthRule lengthRule_{kMaxNameLength};
    KeyboardManagerSwitch keyboard_;
};
