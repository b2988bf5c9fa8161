/*
 * Picks an orientation that a mask permits and turns the app to one. choose only computes its
 * answer, while turnTo does the work, handing UIApplication a block that resizes the main screen
 * and then the windows. Neither calls the other.
 */
#include "uikit/InterfaceRotation.h"

#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace {
UIInterfaceOrientation interfaceOfDeviceOrientation(UIDeviceOrientation device) {
    // Turning the device one way turns the interface the other: their landscape sides are swapped.
    switch (device) {
        case UIDeviceOrientation::Portrait: return UIInterfaceOrientation::Portrait;
        case UIDeviceOrientation::PortraitUpsideDown: return UIInterfaceOrientation::PortraitUpsideDown;
        case UIDeviceOrientation::LandscapeLeft: return UIInterfaceOrientation::LandscapeRight;
        case UIDeviceOrientation::LandscapeRight: return UIInterfaceOrientation::LandscapeLeft;
        default: return UIInterfaceOrientation::Unknown;
    }
}
}  // namespace

UIInterfaceOrientation InterfaceRotation::choose(UIInterfaceOrientationMask mask, UIInterfaceOrientation wanted) {
    if (mask == 0 || allows(mask, wanted)) return wanted;
    const auto device = interfaceOfDeviceOrientation(UIDevice::currentDevice()->orientation());
    // Unknown is ruled out first, as it marks a device position with no interface counterpart and
    // must not be matched against the mask.
    if (device != UIInterfaceOrientation::Unknown && allows(mask, device)) return device;
    for (auto candidate : {UIInterfaceOrientation::Portrait, UIInterfaceOrientation::LandscapeRight,
                           UIInterfaceOrientation::LandscapeLeft, UIInterfaceOrientation::PortraitUpsideDown}) {
        if (allows(mask, candidate)) return candidate;
    }
    // Reached when the mask has bits set, but none for these four orientations.
    return wanted;
}

void InterfaceRotation::turnTo(UIInterfaceOrientation orientation, const std::vector<Ref<UIView>>& keepingSizeOf) {
    auto app = UIApplication::sharedApplication();
    const auto old = app->statusBarOrientation();
    if (orientation == UIInterfaceOrientation::Unknown || orientation == old) return;
    app->setStatusBarOrientation(orientation, [&] {
        // Between the two landscapes, or the two portraits, the sides keep their lengths and only
        // the status bar orientation changes.
        if (isLandscape(orientation) == isLandscape(old)) return;
        auto screen = UIScreen::mainScreen();
        const CGRect before = screen->bounds();
        // Only the sides swap: 320 by 480 becomes 480 by 320 at the same origin.
        const CGRect after{before.origin.x, before.origin.y, before.height(), before.width()};
        screen->setBounds(after);
        std::vector<UIViewAutoresizing> masks;
        for (const auto& view : keepingSizeOf) {
            masks.push_back(view->autoresizingMask());
            // Must come before the windows resize, or these views would stretch with them; the
            // saved masks go back by index afterwards.
            view->setAutoresizingMask(UIViewAutoresizingNone);
        }
        for (const auto& window : app->windows()) {
            // Compared with the old bounds, since the screen already has the new ones; windows of
            // another size keep their frame.
            if (window->frame() == before) window->setFrame(after);
        }
        for (std::size_t i = 0; i < keepingSizeOf.size(); ++i) keepingSizeOf[i]->setAutoresizingMask(masks[i]);
    });
}
