#pragma once
// Shared set-up of the app utility tests: a clean application, screen and
// device, and a key window showing a navigation controller.
#include <gtest/gtest.h>

#include "core/NSObject.h"

class UINavigationController;
class UIViewController;
class UIWindow;

namespace apputiltest {

class AppUtilTest : public ::testing::Test {
protected:
    void SetUp() override;

    Ref<UIWindow> window;
    Ref<UINavigationController> navigation;
    Ref<UIViewController> root;
};

}  // namespace apputiltest
