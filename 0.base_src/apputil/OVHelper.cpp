/*
 * Asks the image picker for its authorization status and, on refusal, leads the person to the
 * settings. Both checks share one test for refusal and one alert, and their result tells the
 * caller whether to open the picker.
 */
#include "apputil/OVHelper.h"

#include "6_util/UIDevice+Category.h"
#include "foundation/NSURL.h"
#include "hud/OVHudUtil.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImagePickerController.h"

namespace {
// An undecided status is not a refusal, so it passes here.
bool isRefusedAccess(UIImagePickerAuthorizationStatus status) {
    return status == UIImagePickerAuthorizationStatus::Restricted ||
           status == UIImagePickerAuthorizationStatus::Denied;
}
}  // namespace

bool OVHelper::checkPhotoLibraryAuthorizationStatus() {
    if (isRefusedAccess(UIImagePickerController::authorizationStatus(UIImagePickerControllerSourceType::PhotoLibrary))) {
        showSettingAlertStr(kPhotoSettingHint);
        return false;
    }
    return true;
}

bool OVHelper::checkCameraAuthorizationStatus() {
    using Source = UIImagePickerControllerSourceType;
    // Availability comes first: a missing camera cannot be cured in the settings, so it gets a
    // plain notice.
    if (!UIImagePickerController::isSourceTypeAvailable(Source::Camera)) {
        OVHudUtil::alert(kNoCameraText);
        return false;
    }
    if (isRefusedAccess(UIImagePickerController::authorizationStatus(Source::Camera))) {
        showSettingAlertStr(kCameraSettingHint);
        return false;
    }
    return true;
}

void OVHelper::showSettingAlertStr(const std::string& message) {
    // The settings address exists from system 8 on, so older systems get the text alone.
    if (!UIDevice_Category::isIOS8Version()) {
        OVHudUtil::alert(message);
        return;
    }
    TapBlockDelegate::showAlert("提示", message, "取消", {"设置"}, [](std::size_t index) {
        // Index 0 is the cancel button.
        if (index != 1) return;
        auto application = UIApplication::sharedApplication();
        const auto settings = NSURL::URLWithString(UIApplicationOpenSettingsURLString);
        if (settings && application->canOpenURL(*settings)) application->openURL(*settings);
    });
}
