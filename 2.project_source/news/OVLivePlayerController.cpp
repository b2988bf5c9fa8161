/*
 * Turns the device to landscape right as the player page appears, after the base class's handling.
 */
#include "news/OVLivePlayerController.h"

#include "uikit/UIDevice.h"

void OVLivePlayerController::viewWillAppear(bool animated) {
    MPMoviePlayerViewController::viewWillAppear(animated);
    UIDevice::currentDevice()->setOrientation(UIDeviceOrientation::LandscapeRight);
}
