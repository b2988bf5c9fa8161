#pragma once
// "二维码扫描": reads one QR code from the camera (or a photo from the
// album) and hands its text to callBack once, after popping itself. A text
// with "position=#position#" of one of the maker's pages is first filled
// with the signed position blob, after the person agreed and a location fix
// came; other texts go on unchanged. Camera or location refused, restricted
// or failing: an alert, and the page goes back.
#include <functional>
#include <string>

#include "base/OVBaseViewController.h"
#include "device/capture/CaptureMetadataOutput.h"
#include "device/location/CLLocationManagerDelegate.h"
#include "uikit/UIAlertViewDelegate.h"
#include "uikit/UIImagePickerControllerDelegate.h"

class BgView;
class CaptureSession;
class CaptureVideoPreviewLayer;
class CLLocation;
class CLLocationManager;

class OVScanViewController : public OVBaseViewController,
                             public CaptureMetadataOutputObjectsDelegate,
                             public CLLocationManagerDelegate,
                             public UIAlertViewDelegate,
                             public UIImagePickerControllerDelegate {
public:
    static constexpr const char* kCameraAlertTitle = "相机权限未开启";
    static constexpr const char* kLocationAlertTitle = "定位功能未开启";
    static constexpr const char* kConsentMessage = "该页面需要获取你的位置和登录信息以完成验证，是否同意？";

    ~OVScanViewController() override;

    std::function<void(const std::string& text)> callBack;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void selectPhotoRecQrcode();
    // A code's text, from the camera or a photo.
    void handleScannedText(const std::string& text);

    const Ref<CaptureSession>& session() const { return session_; }
    const Ref<CaptureMetadataOutput>& output() const { return output_; }
    const Ref<CaptureVideoPreviewLayer>& preview() const { return preview_; }
    const Ref<CLLocationManager>& locationManager() const { return locationManager_; }
    const Ref<BgView>& frameView() const { return bgView_; }
    const std::string& urlstr() const { return urlstr_; }

    void captureOutputDidOutputMetadataObjects(CaptureMetadataOutput& output,
                                               const std::vector<CaptureMetadataObject>& objects) override;
    void didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) override;
    void didFailWithError(CLLocationManager& manager, const Ref<NSError>& error) override;
    void alertViewDidDismissWithButtonIndex(UIAlertView& alertView, std::size_t buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const MediaInfo& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

private:
    void setupCamera();
    void stopCamera();
    void askForPosition();
    void judgeLocation();
    void configLocationManager();
    void genLocationUrl();
    void showAlert(const std::string& title, const std::string& message);
    void handOver(const std::string& text);

    Ref<BgView> bgView_;
    Ref<CaptureSession> session_;
    Ref<CaptureMetadataOutput> output_;
    Ref<CaptureVideoPreviewLayer> preview_;
    Ref<CLLocationManager> locationManager_;
    Ref<CLLocation> location_;
    std::string urlstr_;
    bool isGenLocationUrl_ = false;
    bool handedOver_ = false;
};
