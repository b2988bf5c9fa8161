#pragma once
// A plainer account-and-password screen: white boxes without border, no
// background picture, input-area buttons under the boxes. An empty field is
// named in a toast; there is no network test and the screen does not become
// the wrapper's delegate. Any failure shows "对不起！登录出错了。".
#include "screens/LoginFormViewController.h"

class JRLoginViewController : public LoginFormViewController {
public:
    JRLoginViewController();

    void loginAction(const Ref<UIButton>& sender) override;
    void loginFail(const NSNotification& notification) override;

protected:
    void buildLoginButton() override;

private:
    Ref<UIButton> makeInputAreaButton(const Ref<UIView>& box, std::int64_t tag);
};
