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
    // Only the picture for this screen's size: the generic one would be
    // decoded just to be replaced.
    LoginScreenParts::showImageNamed(launchImageView_, LoginScreenParts::backgroundImageName());
    root->addSubview(launchImageView_);
    root->sendSubviewToBack(launchImageView_);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
}
