/*
 * Answers a navigation controller's two rotation questions from its top controller. Both go
 * through the same class-name test, so they agree on which page is the exception.
 */
#include "start/UINavigationController+OVOrientation.h"

#include "uikit/UINavigationController.h"

namespace UINavigationController_OVOrientation {

namespace {
// The top controller when it is a live-stream page, else null.
Ref<UIViewController> liveStreamTop(const UINavigationController& navigationController) {
    auto top = navigationController.topViewController();
    // The class name must match exactly; a subclass that reports another name gets the portrait
    // rule.
    if (top && top->className() == kLiveStreamPageClassName) return top;
    return nullptr;
}
}  // namespace

bool shouldAutorotate(const UINavigationController& navigationController) {
    return liveStreamTop(navigationController) != nullptr;
}

UIInterfaceOrientationMask supportedInterfaceOrientations(const UINavigationController& navigationController) {
    auto live = liveStreamTop(navigationController);
    return live ? live->supportedInterfaceOrientations() : UIInterfaceOrientationMaskPortrait;
}

}  // namespace UINavigationController_OVOrientation
