#pragma once
// The picture-code (captcha) step of an account login. While shown, the
// screen is the login wrapper's delegate: a new picture that arrives without
// the player asking for one means the typed code was rejected, and the tip
// shows. A tap on the picture or on "换一张" asks for a new picture. Failures
// are shown by the account screen underneath (its toast); this screen stays.
#include "core/Bytes.h"
#include "login/ZKLoginDelegate.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITextFieldDelegate.h"
#include "uikit/UIViewController.h"

class NSNotification;
class UIButton;
class UIImageView;
class UILabel;
class UITextField;

class VerificationCodeViewController : public UIViewController,
                                       public UIGestureRecognizerDelegate,
                                       public ZKLoginDelegate,
                                       public UITextFieldDelegate {
public:
    ~VerificationCodeViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void login();
    void clear();
    void changeVerificationCode();
    void changeVerificationCodeButton();
    void goBack();
    void resetVerificationCodeImageView();
    void loginSucess(const NSNotification& notification);

    bool textFieldShouldReturn(UITextField& textField) override;
    void showPicture(const Bytes& picData, const std::string& wording) override;
    void onLoginSuccess(const Ref<XloginUserInfo>& userInfo) override;

    const Bytes& verificationCodeData() const { return verificationCodeData_; }
    void setVerificationCodeData(Bytes data) { verificationCodeData_ = std::move(data); }
    const Ref<UIImageView>& verificationCodeImageView() const { return verificationCodeImageView_; }
    const Ref<UITextField>& verificationCodeTextField() const { return verificationCodeTextField_; }
    const Ref<UILabel>& tipInputWrongLabel() const { return tipInputWrongLabel_; }
    bool isManualChange() const { return isManualChange_; }

private:
    void showPictureData(const Bytes& data);

    Bytes verificationCodeData_;
    Ref<UIImageView> verificationCodeImageView_;
    Ref<UITextField> verificationCodeTextField_;
    Ref<UILabel> tipInputWrongLabel_;
    bool isManualChange_ = false;
};
