#pragma once
// Shared pieces of the base screen, HUD and toast tests: a clean
// application, screen, device and analytics client before every test, and a
// key window showing a controller.
#include "device/analytics/AnalyticsClient.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

inline const bool kBaseUiResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        AnalyticsClient::resetForTesting();
    });
    return true;
}();

// A visible window as large as the screen showing `root`, at `level`; made
// key unless asked otherwise.
inline Ref<UIWindow> showInWindow(const Ref<UIViewController>& root, UIWindowLevel level = UIWindowLevelNormal,
                                  bool makeKey = true) {
    auto window = New<UIWindow>();
    window->setWindowLevel(level);
    window->setRootViewController(root);
    if (makeKey) {
        window->makeKeyAndVisible();
    } else {
        window->setHidden(false);
    }
    return window;
}
