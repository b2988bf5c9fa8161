/*
 * Prepares the simulated user interface for the app utility tests. A hook registered with the test
 * environment puts shared UI state back to its defaults and selects the folder of generated
 * pictures, while SetUp builds a visible key window around a navigation controller with one plain
 * screen.
 */
#include "AppUtilTestSupport.h"

#include "6_util/UIDevice+Category.h"
#include "core/BuildPaths.h"
#include "storage/GeneratedResources.h"
#include "support/TestEnvironment.h"
#include "uikit/UIApplication.h"
#include "uikit/UIColor.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace apputiltest {
namespace {
// The constant exists for its initialiser, which registers the hook once per process instead of
// once per test.
const bool kAppUtilResetRegistered = [] {
    testenv::addResetHook([] {
        UIApplication::resetForTesting();
        UIScreen::resetForTesting();
        UIDevice::resetForTesting();
        UIDevice_Category::resetForTesting();
        UIImagePickerController::resetForTesting();
        UIImage::clearNamedCache();
        // The pictures the build draws, after the shipped resources.
        GeneratedResources::setPath(buildpaths::generatedResourcesDir());
    });
    return true;
}();
}  // namespace

void AppUtilTest::SetUp() {
    (void)kAppUtilResetRegistered;
    root = New<UIViewController>();
    navigation = New<UINavigationController>(root);
    window = New<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    root->view()->setBackgroundColor(UIColor::whiteColor());
    window->layoutIfNeeded();
}

}  // namespace apputiltest
