/*
 * Sets up the shared form with its own measures and puts an outlined tap area behind each input
 * box. The base class calls buildLoginButton while loading the view, and both its button and its
 * return key lead to loginAction. The login outcome comes back as a notification, which the base
 * class routes to loginFail here or to its own loginSucess.
 */
#include "screens/JRLoginViewController.h"

#include "device/toast/ToastCenter.h"
#include "login/ZKLogin.h"
#include "screens/LoginScreenParts.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UITextField.h"

using LoginScreenParts::color;

// The boxes are 45 high, so the rows touch: the account box ends 221 − 45 = 176 above the screen's
// bottom, where the password box starts.
JRLoginViewController::JRLoginViewController()
    : LoginFormViewController(Style{221, 176, false, 17, "ZK/手机邮箱", false, 0xa1a0a6, false}) {}

Ref<UIButton> JRLoginViewController::makeInputAreaButton(const Ref<UIView>& box, std::int64_t tag) {
    auto root = view();
    // A dark backdrop of the row, then the bordered button over it; both sit
    // under the white box so that the field stays visible.
    auto backdrop = New<UIView>();
    backdrop->setBackgroundColor(color(0x16212f));
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(tag);
    button->setBackgroundColor(UIColor::clearColor());
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(color(0x7baed4));
    root->insertSubviewBelow(backdrop, box);
    // Inserted second, the button lands between the backdrop and the box; in the other order the
    // backdrop would cover its border.
    root->insertSubviewBelow(button, box);
    for (const auto& view : {Ref<UIView>(backdrop), Ref<UIView>(button)}) {
        // Negative insets grow both views one point past the box on each side, so the button's
        // border shows around it.
        makeConstraints(view, [&](ConstraintMaker& make) { make.edges().equalTo(box).insets({-1, -1, -1, -1}); });
    }
    Weak<JRLoginViewController> weak = selfRef<JRLoginViewController>();
    button->addTarget(selfRef<JRLoginViewController>(), [weak](UIControl& sender, UIEvent*) {
        if (auto self = weak.lock()) self->clickInputArea(sender.tag());
    }, UIControlEventTouchUpInside);
    return button;
}

void JRLoginViewController::buildLoginButton() {
    username_input_bt_ = makeInputAreaButton(accountBox(), 0);
    password_input_bt_ = makeInputAreaButton(passwordBox(), 1);
    addLoginButton(111, 0x3e5d9e);
}

void JRLoginViewController::loginAction(const Ref<UIButton>&) {
    if (username_tf_->text().empty()) {
        ToastCenter::defaultCenter()->postAlertWithMessage("请输入账号");
        return;
    }
    if (password_tf_->text().empty()) {
        ToastCenter::defaultCenter()->postAlertWithMessage("请输入密码");
        return;
    }
    // Shown before the login starts, so that a failure reported during the call still finds the
    // HUD up and hides it.
    showTipStatus();
    ZKLogin::sharedZKLogin()->login(username_tf_->text(), password_tf_->text());
}

void JRLoginViewController::loginFail(const NSNotification&) {
    ToastCenter::defaultCenter()->postAlertWithMessage("对不起！登录出错了。");
    hideTipStatus();
}
