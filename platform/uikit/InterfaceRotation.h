#pragma once
// Turns the whole interface: the status bar orientation (with its will/did
// notifications), the main screen's bounds (sides swapped between portrait
// and landscape) and every window that covered the screen, whose views then
// lay out again. Presentations turn it to what the front-most controller
// allows and back when it is dismissed; nothing turns on its own.
#include <vector>

#include "core/NSObject.h"
#include "uikit/UIOrientation.h"

class UIView;

class InterfaceRotation {
public:
    static bool isLandscape(UIInterfaceOrientation orientation) {
        return orientation == UIInterfaceOrientation::LandscapeLeft ||
               orientation == UIInterfaceOrientation::LandscapeRight;
    }
    static bool allows(UIInterfaceOrientationMask mask, UIInterfaceOrientation orientation) {
        return (mask & (1u << static_cast<unsigned>(orientation))) != 0;
    }
    // `wanted` when the mask allows it; else the device's orientation when
    // allowed; else the first allowed of portrait, landscape right, landscape
    // left, upside down. An empty mask keeps `wanted`.
    static UIInterfaceOrientation choose(UIInterfaceOrientationMask mask, UIInterfaceOrientation wanted);
    // Turns to `orientation`; nothing happens when the interface is already
    // there. The views in `keepingSizeOf` do not autoresize with their window
    // (views on their way out, which would not survive a round trip of sizes).
    static void turnTo(UIInterfaceOrientation orientation, const std::vector<Ref<UIView>>& keepingSizeOf = {});
};
