#pragma once
// What the two account-and-password screens share: the account and password
// boxes with their fields and clear buttons, the sign-in button, the back
// button, the waiting HUD ("稍等..."), closing the keyboard by a tap on the
// screen, the return keys, and the answers to "LoginNotification" (pop back
// to the first screen) and "LoginFailNotification".
//
// Frames follow the screen: every box is placed from the bottom of the
// screen by auto layout.
#include <cstdint>
#include <string>

#include "uikit/UITextFieldDelegate.h"
#include "uikit/UIViewController.h"

class NSNotification;
class ProgressHUD;
class UIButton;
class UIColor;
class UIImageView;
class UITextField;
class UIView;

class LoginFormViewController : public UIViewController, public UITextFieldDelegate {
public:
    ~LoginFormViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    virtual void loginAction(const Ref<UIButton>& sender) = 0;
    virtual void loginSucess(const NSNotification& notification);
    virtual void loginFail(const NSNotification& notification) = 0;
    void backAction();
    void tapView();
    void clearUserName();
    void clearPassword();
    // A non-zero tag means the password row.
    void clickInputArea(std::int64_t senderTag);
    void cancelInput(std::int64_t senderTag);

    void showTipStatus();
    void hideTipStatus();
    void clearTipStatus();

    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldDidBeginEditing(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;

    const Ref<UITextField>& username_tf() const { return username_tf_; }
    const Ref<UITextField>& password_tf() const { return password_tf_; }
    const Ref<UIButton>& username_cancel_bt() const { return username_cancel_bt_; }
    const Ref<UIButton>& password_cancel_bt() const { return password_cancel_bt_; }
    const Ref<UIButton>& loginButton() const { return loginButton_; }
    const Ref<UIButton>& username_input_bt() const { return username_input_bt_; }
    const Ref<UIButton>& password_input_bt() const { return password_input_bt_; }
    const Ref<ProgressHUD>& mTipProgressStatus() const { return mTipProgressStatus_; }
    const Ref<UIView>& accountBox() const { return accountBox_; }
    const Ref<UIView>& passwordBox() const { return passwordBox_; }
    const Ref<UIImageView>& backgroundImageView() const { return backgroundImageView_; }

protected:
    // How a screen differs from the other.
    struct Style {
        CGFloat accountBoxFromBottom;   // box top = screen height − this
        CGFloat passwordBoxFromBottom;
        bool boxBorder;                 // 1 point, 0x768faf
        CGFloat clearButtonFromRight;   // clear button x = box width − this
        std::string accountPlaceholder;
        bool styledFields;              // system 20, ASCII keyboard, secure password
        std::uint32_t fieldTextColor;
        bool backgroundImage;
    };
    explicit LoginFormViewController(Style style);

    // The sign-in button (and what else comes with it); called by loadView
    // after the input boxes.
    virtual void buildLoginButton() = 0;
    // Both fields close the keyboard.
    void resignFields();
    // The sign-in button "登录": white title on 0x265999 with a 1-point
    // border, W − 40 wide and 50 high, its top `fromBottom` above the
    // screen's bottom; it calls loginAction.
    void addLoginButton(CGFloat fromBottom, std::uint32_t borderColor);

    Ref<UITextField> username_tf_;
    Ref<UITextField> password_tf_;
    Ref<UIButton> username_cancel_bt_;
    Ref<UIButton> password_cancel_bt_;
    Ref<UIButton> loginButton_;
    Ref<UIButton> username_input_bt_;
    Ref<UIButton> password_input_bt_;

private:
    Ref<UIView> makeInputBox(CGFloat fromBottom);
    Ref<UITextField> makeField(const Ref<UIView>& box, const std::string& placeholder);
    Ref<UIButton> makeClearButton(const Ref<UIView>& box, void (LoginFormViewController::*action)());
    void initView();
    void initCustomViews();

    Style style_;
    Ref<UIView> accountBox_;
    Ref<UIView> passwordBox_;
    Ref<UIImageView> backgroundImageView_;
    Ref<ProgressHUD> mTipProgressStatus_;
};
