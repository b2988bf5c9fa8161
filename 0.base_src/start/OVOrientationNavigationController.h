#pragma once
// A navigation controller that turns to every orientation but portrait
// upside down.
#include "uikit/UINavigationController.h"

class OVOrientationNavigationController : public UINavigationController {
public:
    using UINavigationController::UINavigationController;

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
        return orientation != UIInterfaceOrientation::PortraitUpsideDown;
    }
    bool shouldAutorotate() const override { return true; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskAllButUpsideDown;
    }
};
