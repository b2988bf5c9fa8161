// The photo and camera permission checks and the settings alert.
#include <gtest/gtest.h>

#include "AppUtilTestSupport.h"
#include "apputil/OVHelper.h"
#include "uikit/UIApplication.h"
#include "uikit/UIDevice.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UITestDriver.h"

namespace {

using apputiltest::AppUtilTest;
using Source = UIImagePickerControllerSourceType;
using Status = UIImagePickerAuthorizationStatus;

// Sets an authorization status or the camera's availability on UIImagePickerController, calls a
// check in OVHelper and then looks through a UITestDriver at what the check left on the screen. A
// refused check both returns false and raises an alert, so the two are asserted together. The
// other tests raise the settings alert directly, press its buttons and read the opened URLs from
// the shared UIApplication.
class PermissionPromptTest : public AppUtilTest {};

// One row drives both the photo and the camera test: the status set before the check, and whether
// the check must return true without an alert.
struct AccessCase {
    const char* name;
    Status status;
    bool allowed;
};

// The fixture already brings the test base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class PhotoAccessTest : public AppUtilTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(PhotoAccessTest, PhotoPickerOpensUnlessRefused) {
    UIImagePickerController::setAuthorizationStatus(Source::PhotoLibrary, GetParam().status);
    EXPECT_EQ(OVHelper::checkPhotoLibraryAuthorizationStatus(), GetParam().allowed);
    UITestDriver driver;
    EXPECT_EQ(driver.isAlertShown(), !GetParam().allowed);
    // The text is compared only on refusal, since an allowed check leaves no alert to read.
    if (!GetParam().allowed) { EXPECT_EQ(driver.alertMessage(), OVHelper::kPhotoSettingHint); }
}

TEST_P(PhotoAccessTest, CameraOpensUnlessRefused) {
    UIImagePickerController::setAuthorizationStatus(Source::Camera, GetParam().status);
    EXPECT_EQ(OVHelper::checkCameraAuthorizationStatus(), GetParam().allowed);
    UITestDriver driver;
    EXPECT_EQ(driver.isAlertShown(), !GetParam().allowed);
    if (!GetParam().allowed) { EXPECT_EQ(driver.alertMessage(), OVHelper::kCameraSettingHint); }
}

// NotDetermined counts as allowed: the check returns true and shows no settings alert, just as for
// Authorized.
INSTANTIATE_TEST_SUITE_P(States, PhotoAccessTest,
                         ::testing::Values(AccessCase{"NotDetermined", Status::NotDetermined, true},
                                           AccessCase{"Authorized", Status::Authorized, true},
                                           AccessCase{"Denied", Status::Denied, false},
                                           AccessCase{"Restricted", Status::Restricted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PermissionPromptTest, NoCameraIsSaidWhateverTheAccess) {
    UIImagePickerController::setCameraAvailable(false);
    // Access is granted on purpose, so the missing camera is the one reason left for the refusal
    // and its own text must appear instead of the settings hint.
    UIImagePickerController::setAuthorizationStatus(Source::Camera, Status::Authorized);
    EXPECT_FALSE(OVHelper::checkCameraAuthorizationStatus());
    UITestDriver driver;
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), OVHelper::kNoCameraText);
}

TEST_F(PermissionPromptTest, SettingsButtonOpensTheAppsSettingsPage) {
    OVHelper::showSettingAlertStr("去设置");
    UITestDriver driver;
    EXPECT_EQ(driver.alertTitle(), "提示");
    EXPECT_EQ(driver.alertButtonTitles(), (std::vector<std::string>{"取消", "设置"}));
    ASSERT_TRUE(driver.pressAlertButton("设置"));
    const auto& opened = UIApplication::sharedApplication()->openedURLs();
    // Stops the test here if nothing was opened, since the next line reads element 0.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].absoluteString(), UIApplicationOpenSettingsURLString);
}

TEST_F(PermissionPromptTest, CancelOpensNothing) {
    OVHelper::showSettingAlertStr("去设置");
    UITestDriver driver;
    ASSERT_TRUE(driver.pressAlertButton("取消"));
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
    EXPECT_FALSE(driver.isAlertShown());
}

TEST_F(PermissionPromptTest, OlderSystemsGetAOneButtonAlert) {
    // Set before the alert is raised, so that the call sees the old version. The same call shows
    // two buttons in the settings test above.
    UIDevice::currentDevice()->setSystemVersion("7.1");
    OVHelper::showSettingAlertStr("去设置");
    UITestDriver driver;
    ASSERT_TRUE(driver.isAlertShown());
    EXPECT_EQ(driver.alertMessage(), "去设置");
    EXPECT_EQ(driver.alertButtonTitles().size(), 1u);
}

}  // namespace
