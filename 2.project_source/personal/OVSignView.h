#pragma once
// The daily sign-in popup. show() opens its own window above the main window
// (status-bar level minus 2) holding the popup; close() takes the window
// down. Stand-in until the personal centre is built: the popup is an empty
// dimmed view that a tap closes, and signing in from it is not possible yet.
#include "base/OVView.h"

class UIWindow;

class OVSignView : public OVView {
public:
    static constexpr double kWindowLevelBelowStatusBar = 2;

    void show();
    void close();
    // The popup's window while it is shown.
    const Ref<UIWindow>& window() const { return window_; }

private:
    Ref<UIWindow> window_;
};
