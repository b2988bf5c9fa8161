// Resets the device stand-ins these tests change before every test.
#include "device/share/SocialShareClient.h"
#include "support/TestEnvironment.h"
#include "uikit/UIImagePickerController.h"

namespace {
const bool deviceTestHooksInstalled = [] {
    testenv::addResetHook([] {
        UIImagePickerController::resetForTesting();
        SocialShareClient::resetForTesting();
    });
    return true;
}();
}  // namespace
