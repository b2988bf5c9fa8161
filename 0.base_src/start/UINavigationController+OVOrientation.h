#pragma once
// The app's orientation rule for every navigation controller (category
// OVOrientation): portrait only, except when a live-stream page (the class
// named "OVPlutvHtmlViewController", looked up by name at each call) is on
// top, whose own answer applies.
#include "uikit/UIOrientation.h"

class UINavigationController;

namespace UINavigationController_OVOrientation {

inline constexpr const char* kLiveStreamPageClassName = "OVPlutvHtmlViewController";

bool shouldAutorotate(const UINavigationController& navigationController);
UIInterfaceOrientationMask supportedInterfaceOrientations(const UINavigationController& navigationController);

}  // namespace UINavigationController_OVOrientation
