#pragma once
// What an action sheet tells its delegate when a button is tapped.
#include <cstddef>

class UIActionSheet;

class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(UIActionSheet& /*sheet*/, std::size_t /*buttonIndex*/) {}
    virtual void actionSheetWillDismissWithButtonIndex(UIActionSheet& /*sheet*/, std::size_t /*buttonIndex*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(UIActionSheet& /*sheet*/, std::size_t /*buttonIndex*/) {}
};
