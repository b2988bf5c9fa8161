#pragma once
// The IM app's sign-in screen: "授权登录", the app asking (its display name)
// and what it may do with the account, the account that signs in,
// "授权并登录" and "取消". The choice goes to the completion.
#include <functional>
#include <string>
#include <vector>

#include "uikit/UIViewController.h"

class PeerSignInScreen : public UIViewController {
public:
    using Completion = std::function<void(bool approved)>;

    PeerSignInScreen(std::string appName, std::vector<std::string> permissions, std::string accountName,
                     Completion completion);
    void viewDidLoad() override;
    // What the screen says a permission allows.
    static std::string permissionText(const std::string& permission);

private:
    void finish(bool approved);

    std::string appName_;
    std::vector<std::string> permissions_;
    std::string accountName_;
    Completion completion_;
};
