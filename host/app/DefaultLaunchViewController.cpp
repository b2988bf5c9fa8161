#include "app/DefaultLaunchViewController.h"

#include "screens/LoginScreenParts.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

void DefaultLaunchViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    initView();
}

void DefaultLaunchViewController::initView() {
    auto root = view();
    launchImageView_ = New<UIImageView>(UIScreen::mainScreen()->bounds());
    LoginScreenParts::showImageNamed(launchImageView_, "Default.png");
    root->addSubview(launchImageView_);
    root->sendSubviewToBack(launchImageView_);
    LoginScreenParts::showImageNamed(launchImageView_, LoginScreenParts::backgroundImageName());
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}
