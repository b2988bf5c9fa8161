/*
 * Runs the account sign-in on top of the form built by LoginFormViewController. A tap on the login
 * button checks the fields and the network, then hands the credentials to ZKLogin with this screen
 * as delegate. The answers come back through the delegate methods: loginFail shows a message and
 * takes the waiting display down, showPicture moves on to the picture-code screen.
 */
#include "screens/LoginViewController.h"

#include "core/NSNotificationCenter.h"
#include "core/Value.h"
#include "core/ValueObject.h"
#include "device/toast/ToastCenter.h"
#include "login/ZKLogin.h"
#include "screens/VerificationCodeViewController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "util/CommonMethod.h"
#include "util/NSDictionary+VDExtension.h"

LoginViewController::LoginViewController()
    : LoginFormViewController(Style{338, 294, true, 22, "ZK/手机/邮箱", true, 0x89a9d1, true}) {}

void LoginViewController::viewDidLoad() {
    LoginFormViewController::viewDidLoad();
    // Text already in the field after the base class has loaded wins over the remembered account.
    if (!username_tf_->text().empty()) return;
    if (const auto account = ZKLogin::sharedZKLogin()->lastAccount()) username_tf_->setText(*account);
}

void LoginViewController::buildLoginButton() {
    addLoginButton(216, 0x283a52);
}

void LoginViewController::loginAction(const Ref<UIButton>&) {
    const std::string account = username_tf_->text();
    const std::string password = password_tf_->text();
    if (account.empty() || password.empty()) return;
    if (!CommonMethod::hasNetwork()) {
        ToastCenter::defaultCenter()->postAlertWithMessage("对不起！请检查网络连接。");
        return;
    }
    auto login = ZKLogin::sharedZKLogin();
    // The delegate is set on each attempt, not once at load, because the picture-code screen takes
    // the role over and clears it when it is left.
    login->setLoginDelegate(Weak<ZKLoginDelegate>(selfRef<LoginViewController>()));
    showTipStatus();
    login->login(account, password);
}

void LoginViewController::loginFail(const NSNotification& notification) {
    // The toast needs an object payload, and a missing "errorMsg" gives the default text. Without
    // such a payload no toast appears, but the waiting display is still hidden below.
    if (auto failure = std::dynamic_pointer_cast<ValueObject>(notification.object());
        failure && failure->value.is_object()) {
        ToastCenter::defaultCenter()->postAlertWithMessage(
            NSDictionary_VDExtension::stringValueForKey(failure->value, "errorMsg", "对不起！登录出错了。",
                                                      NSDictionary_VDExtension::kStringUnchanged));
    }
    hideTipStatus();
}

void LoginViewController::showPicture(const Bytes& picData, const std::string&) {
    auto next = New<VerificationCodeViewController>();
    // Handed over before the push, because the next screen draws its stored data in
    // viewWillAppear.
    next->setVerificationCodeData(picData);
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}
