#pragma once
// What a scroll menu tells its owner. Both methods are optional: the default
// bodies do nothing.
#include <cstdint>

class OVScrollMenuView;

class OVScrollMenuViewDelegate {
public:
    virtual ~OVScrollMenuViewDelegate() = default;
    // An item was tapped (or selectedIndexItem was called) with its index.
    virtual void scrollMenuView(OVScrollMenuView& /*menuView*/, std::int64_t /*selectedIndex*/) {}
    // The choose button was tapped.
    virtual void scrollMenuViewSelectedToOrderTitle() {}
};
