#pragma once
// The first sign-in screen: quick login through the IM app ("ZK快捷登录";
// the account screen when the IM app cannot do it), the way to the account
// screen ("账号密码登录") and entry as a guest ("游客进入").
#include "login/ZKLoginDelegate.h"
#include "uikit/UIViewController.h"

class NSNotification;
class UIButton;
class UIImageView;

class LoginHomeViewController : public UIViewController, public ZKLoginDelegate {
public:
    ~LoginHomeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void phoneLoginAction();
    void changeAction();
    void guestAction();
    void loginSucess(const NSNotification& notification);

    Ref<UIButton> phoneLogin_bt() const { return phoneLogin_bt_.lock(); }
    Ref<UIButton> change_bt() const { return change_bt_.lock(); }
    const Ref<UIImageView>& backgroundImageView() const { return backgroundImageView_; }

private:
    void initView();

    Weak<UIButton> phoneLogin_bt_;
    Weak<UIButton> change_bt_;
    Ref<UIImageView> backgroundImageView_;
};
