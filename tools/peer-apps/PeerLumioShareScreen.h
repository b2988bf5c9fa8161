#pragma once
// The social-space side's post screen: "分享到卢米空间", the account that
// posts, the shared card (title, description, preview), "发表" and "取消".
// The choice goes to the completion.
#include <functional>
#include <string>

#include "core/Bytes.h"
#include "uikit/UIViewController.h"

class PeerLumioShareScreen : public UIViewController {
public:
    using Completion = std::function<void(bool posted)>;

    PeerLumioShareScreen(std::string accountName, std::string title, std::string description, Bytes preview,
                         Completion completion);
    void viewDidLoad() override;

private:
    void finish(bool posted);

    std::string accountName_, cardTitle_, cardDescription_;
    Bytes preview_;
    Completion completion_;
};
