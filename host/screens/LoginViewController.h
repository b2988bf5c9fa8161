#pragma once
// Sign-in with account (IM number, phone or e-mail) and password. Empty
// fields do nothing; without network a toast says so; otherwise the screen
// becomes the login wrapper's delegate, shows the waiting HUD and starts the
// login. A picture-code request pushes the picture-code screen; a failure
// shows the wrapper's text as a toast. The account field starts with the
// account the library signed in last.
#include "login/ZKLoginDelegate.h"
#include "screens/LoginFormViewController.h"

class LoginViewController : public LoginFormViewController, public ZKLoginDelegate {
public:
    LoginViewController();

    void viewDidLoad() override;

    void loginAction(const Ref<UIButton>& sender) override;
    void loginFail(const NSNotification& notification) override;
    void showPicture(const Bytes& picData, const std::string& wording) override;

protected:
    void buildLoginButton() override;
};
