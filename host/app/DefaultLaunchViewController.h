#pragma once
// The launch placeholder the window shows while the framework decides on the
// root: the launch picture for the screen's height, full screen, with the
// navigation bar hidden.
#include "uikit/UIViewController.h"

class UIImageView;

class DefaultLaunchViewController : public UIViewController {
public:
    void viewDidLoad() override;
    void initView();

    const Ref<UIImageView>& launchImageView() const { return launchImageView_; }

private:
    Ref<UIImageView> launchImageView_;
};
