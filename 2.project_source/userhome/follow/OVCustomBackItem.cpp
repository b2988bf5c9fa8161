/*
 * Builds a back button whose tap leaves the given screen; the leaving itself is a separate
 * function that a screen can also call directly.
 */
#include "userhome/follow/OVCustomBackItem.h"

#include "6_util/UIImage+Orvyn.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIViewController.h"

namespace OVCustomBackItem {

Ref<UIBarButtonItem> makeFor(const Ref<UIViewController>& screen) {
    // A screen that keeps this item would be kept alive by a strong capture in the tap handler.
    Weak<UIViewController> weak = screen;
    auto item = New<UIBarButtonItem>(UIImage_Orvyn::ovImageNamed("navigationBar_back_image.png"),
                                     UIBarButtonItemStyle::Plain, Weak<NSObject>(screen), [weak](UIBarButtonItem&) {
                                         if (auto self = weak.lock()) goBack(*self);
                                     });
    item->setAccessibilityLabel("返回");
    return item;
}

void goBack(UIViewController& screen) {
    auto nav = screen.navigationController();
    if (!nav) return;
    // A presented stack is dismissed whole, even with several screens pushed on it.
    if (auto presenter = nav->presentingViewController()) {
        presenter->dismissViewControllerAnimated(true);
    } else {
        nav->popViewControllerAnimated(true);
    }
}

}  // namespace OVCustomBackItem
