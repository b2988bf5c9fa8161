#pragma once
// What the scroll container tells its owner.
#include <cstdint>

#include "core/NSObject.h"

class UIViewController;

class OVScrollContainerViewControllerDelegate {
public:
    virtual ~OVScrollContainerViewControllerDelegate() = default;
    // The current page changed (a tap, a swipe, the first load and appearance).
    virtual void containerViewItemIndex(std::int64_t /*index*/, const Ref<UIViewController>& /*controller*/) {}
    // The title of the page already shown was tapped.
    virtual void containerViewTapCurrentController(const Ref<UIViewController>& /*controller*/) {}
};
