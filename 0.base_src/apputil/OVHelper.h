#pragma once
// The photo and camera permission checks before a picker opens; when access
// is refused the person is told where to grant it, with a button that opens
// the app's page in the settings. Main thread only.
#include <string>

class OVHelper {
public:
    static constexpr const char* kPhotoSettingHint = "请在iPhone的“设置->隐私->照片”中打开本应用的访问权限";
    static constexpr const char* kCameraSettingHint = "请在iPhone的“设置->隐私->相机”中打开本应用的访问权限";
    static constexpr const char* kNoCameraText = "该设备不支持拍照";

    // True when the photo picker may open (also before the person decided).
    static bool checkPhotoLibraryAuthorizationStatus();
    // True when the camera may open.
    static bool checkCameraAuthorizationStatus();
    // "提示" with the message, "取消" and "设置" (opens the settings page) on
    // system 8 and later; a one-button alert before.
    static void showSettingAlertStr(const std::string& message);
};
