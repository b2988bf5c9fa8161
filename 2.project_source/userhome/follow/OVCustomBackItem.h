#pragma once
// The back button of screens that are pushed by their openers and presented
// in a new navigation controller by the notification router: it dismisses a
// presented stack, otherwise pops one screen.
#include "core/NSObject.h"

class UIBarButtonItem;
class UIViewController;

namespace OVCustomBackItem {

// A plain item with "navigationBar_back_image.png" that goes back from the
// screen (held weakly).
Ref<UIBarButtonItem> makeFor(const Ref<UIViewController>& screen);
void goBack(UIViewController& screen);

}  // namespace OVCustomBackItem
