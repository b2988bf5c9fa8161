#pragma once
// What an alert view tells its delegate when a button is tapped: clicked,
// then will-dismiss, then did-dismiss, all with the button's index.
#include <cstddef>

class UIAlertView;

class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(UIAlertView& /*alertView*/, std::size_t /*buttonIndex*/) {}
    virtual void alertViewWillDismissWithButtonIndex(UIAlertView& /*alertView*/, std::size_t /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView& /*alertView*/, std::size_t /*buttonIndex*/) {}
    // Whether the first non-cancel button is enabled (text input styles ask on every change).
    virtual bool alertViewShouldEnableFirstOtherButton(UIAlertView& /*alertView*/) { return true; }
};
