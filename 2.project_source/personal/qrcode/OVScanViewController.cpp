/*
 * Runs the scan page from the camera or a picked photo to a single result. Both sources end in
 * handleScannedText, which either hands the text over at once or keeps it in urlstr_ and goes
 * through the sign-in check, consent, permission, a location fix and genLocationUrl before
 * handOver. The handedOver_ flag closes the page's work: once it is set, later codes, fixes and
 * errors are dropped. An alert from showAlert ends the page without calling callBack, as does the
 * sign-in offer. callBack has to be set before a code can arrive.
 */
#include "personal/qrcode/OVScanViewController.h"

#include "6_util/CLLocation+Sino.h"
#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIDevice+Category.h"
#include "community/OVPostApiData.h"
#include "core/ClassRegistry.h"
#include "device/capture/CaptureAuthorization.h"
#include "device/capture/CaptureDevice.h"
#include "device/capture/CaptureSession.h"
#include "device/capture/CaptureVideoPreviewLayer.h"
#include "device/location/CLLocation.h"
#include "device/location/CLLocationManager.h"
#include "device/qrcode/QRCodeDetector.h"
#include "hud/OVHudUtil.h"
#include "personal/qrcode/BgView.h"
#include "personal/qrcode/OVPositionLink.h"
#include "router/OVAppInnerJumpHelper.h"
#include "session/OVAppConstant.h"
#include "session/OVSession.h"
#include "storage/NSBundle.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TapBlockDelegate.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImagePickerController.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVScanViewController);

namespace {

// The jump request's callback is attached before the page is returned, so it is in place when
// scanning starts.
OV_JUMP_SCREEN_BUILDER(OVScanViewController, [](const OVJumpScreenRequest& request) {
    auto scanner = New<OVScanViewController>();
    scanner->callBack = request.scanCallback;
    scanner->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(scanner);
});

constexpr const char* kScanLocationMessage = "请在'设置'-'隐私-'定位服务'中开启权限'";
constexpr const char* kScanCameraMessage = "请在'设置'-'隐私-'相机'中开启权限'";
constexpr const char* kScanSignInMessage = "需要登录才能查看，是否现在登录？";

}  // namespace

OVScanViewController::~OVScanViewController() {
    if (bgView_) bgView_->stopLine();
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

void OVScanViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("二维码扫描");
    const auto root = view();
    root->setBackgroundColor(UIColor::grayColor());
    // The starting frame agrees with the constraints below: a 375 by 667 root gives a side of 295
    // and a top of 333.5 - 30 - 147.5 = 156.
    const CGFloat side = root->bounds().width() - 80;
    bgView_ = New<BgView>(CGRect{40, root->bounds().height() / 2 - 30 - side / 2, side, side});
    bgView_->setBackgroundColor(UIColor::clearColor());
    bgView_->addLineImageView();
    root->addSubview(bgView_);
    makeConstraints(bgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(40);
        make.right().equalTo(root).offset(-40);
        make.height().equalTo(bgView_->layoutWidth());
        make.centerY().equalTo(root).offset(-30);
    });
    auto hint = New<UILabel>();
    hint->setFont(UIFont::systemFontOfSize(11));
    hint->setTextColor(UIColor::whiteColor());
    hint->setTextAlignment(NSTextAlignment::Center);
    hint->setText(NSBundle::mainBundle()->localizedString("将二维码放入框内,即可自动扫描"));
    root->addSubview(hint);
    makeConstraints(hint, [&](ConstraintMaker& make) {
        make.left().equalTo(root).offset(20);
        make.right().equalTo(root).offset(-20);
        make.top().equalTo(bgView_->layoutBottom()).offset(20);
    });
    if (UIDevice_Category::isIOS8Version()) {
        // The button belongs to this page's navigation item, so a strong capture would keep the
        // page alive through its own button.
        const Weak<OVScanViewController> weak = weakSelf<OVScanViewController>();
        navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
            "相册", UIBarButtonItemStyle::Plain, Weak<NSObject>(weak), [weak](UIBarButtonItem&) {
                if (auto self = weak.lock()) self->selectPhotoRecQrcode();
            }));
    }
}

// The session, output and preview are built anew on each appearance, not once in viewDidLoad, so
// coming back to the page starts scanning again.
void OVScanViewController::viewWillAppear(bool animated) {
    OVBaseViewController::viewWillAppear(animated);
    setupCamera();
}

void OVScanViewController::viewWillDisappear(bool animated) {
    OVBaseViewController::viewWillDisappear(animated);
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

void OVScanViewController::setupCamera() {
    using Status = CaptureAuthorization::Status;
    const auto status = CaptureAuthorization::authorizationStatusForMediaType(CaptureDevice::MediaType::Video);
    const auto devices = CaptureDevice::devicesWithMediaType(CaptureDevice::MediaType::Video);
    session_ = New<CaptureSession>();
    session_->setSessionPreset("high");
    // The empty test must come first, since front() on an empty list is undefined; with no camera
    // the session simply has no input.
    if (!devices.empty() && session_->canAddInput(devices.front())) session_->addInput(devices.front());
    output_ = New<CaptureMetadataOutput>();
    output_->setMetadataObjectsDelegate(weakSelf<OVScanViewController>());
    if (session_->canAddOutput(output_)) session_->addOutput(output_);

    // Returning here leaves the session built but not started and no preview added; dismissing the
    // alert then pops the page.
    if (status == Status::Restricted || status == Status::Denied) {
        showAlert(kCameraAlertTitle, kScanCameraMessage);
        return;
    }
    if (status == Status::Authorized) {
        output_->setMetadataObjectTypes({kMetadataObjectTypeQRCode});
    } else {
        // While access is undecided the session already starts below, but QR codes are reported
        // only after the grant sets the type. The output is held weakly because the answer may
        // come after it is gone.
        const Weak<CaptureMetadataOutput> weakOutput = output_;
        CaptureAuthorization::requestAccessForMediaType(CaptureDevice::MediaType::Video, [weakOutput](bool granted) {
            auto output = weakOutput.lock();
            if (granted && output) output->setMetadataObjectTypes({kMetadataObjectTypeQRCode});
        });
    }
    // Without this removal, every return to the page would stack another preview layer on the
    // view.
    if (preview_) preview_->removeFromSuperlayer();
    preview_ = New<CaptureVideoPreviewLayer>(session_);
    preview_->setFrame(UIScreen::mainScreen()->bounds());
    // Index 0 puts the picture beneath the scan frame and the hint, which were added in
    // viewDidLoad.
    view()->layer()->insertSublayer(preview_, 0);
    session_->startRunning();
}

void OVScanViewController::stopCamera() {
    if (session_) session_->stopRunning();
}

void OVScanViewController::captureOutputDidOutputMetadataObjects(CaptureMetadataOutput&,
                                                                 const std::vector<CaptureMetadataObject>& objects) {
    // A non-empty urlstr_ means an earlier code is still waiting for consent or a fix, so further
    // frames must not open a second dialog.
    if (objects.empty() || handedOver_ || !urlstr_.empty()) return;
    stopCamera();
    handleScannedText(objects.front().stringValue);
}

void OVScanViewController::handleScannedText(const std::string& text) {
    // Both tests must pass. A link on another host that carries the marker goes on with
    // "#position#" still in it.
    if (!OVPositionLink::needsPosition(text) || !OVPositionLink::isMakerLink(text)) {
        // Other pages never get the position: the text goes on as it is.
        handOver(text);
        return;
    }
    // Stored before any dialog opens, because the later steps read the text from here and the
    // camera callback uses it as its busy mark.
    urlstr_ = text;
    if (!OVPostApiData::sharedInstance()->userInfo()) {
        // No session id to sign: offer the sign-in instead.
        const Weak<OVScanViewController> weak = weakSelf<OVScanViewController>();
        // Either button pops the page and callBack is not called. Index 1, the sign-in button,
        // also calls logout, which sits outside the lock so that it runs even if the page is
        // already gone.
        TapBlockDelegate::showAlert("", kScanSignInMessage, "以后再说", {"现在登录"}, [weak](std::size_t index) {
            if (auto self = weak.lock()) {
                if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
            }
            if (index == 1) OVSession::sharedInstance()->logout();
        });
        return;
    }
    askForPosition();
}

// Agreeing leads on to the location check; declining hands over the stored text with its
// placeholder unfilled, so the caller still gets a result.
void OVScanViewController::askForPosition() {
    const Weak<OVScanViewController> weak = weakSelf<OVScanViewController>();
    TapBlockDelegate::showAlert("", kConsentMessage, "不同意", {"同意"}, [weak](std::size_t index) {
        auto self = weak.lock();
        if (!self) return;
        if (index == 1) {
            self->judgeLocation();
        } else {
            self->handOver(self->urlstr_);
        }
    });
}

// An undecided permission passes this check on purpose of the flow, since configLocationManager
// makes the request itself.
void OVScanViewController::judgeLocation() {
    const auto status = CLLocationManager::authorizationStatus();
    if (!CLLocationManager::locationServicesEnabled() || status == CLAuthorizationStatus::Denied ||
        status == CLAuthorizationStatus::Restricted) {
        showAlert(kLocationAlertTitle, kScanLocationMessage);
        return;
    }
    configLocationManager();
}

void OVScanViewController::configLocationManager() {
    locationManager_ = New<CLLocationManager>();
    // The delegate is set before updates start, so the first fix or error has a receiver.
    locationManager_->setDelegate(weakSelf<OVScanViewController>());
    locationManager_->setDesiredAccuracy(kCLLocationAccuracyBest);
    locationManager_->setDistanceFilter(kCLDistanceFilterNone);
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->startMonitoringSignificantLocationChanges();
    locationManager_->startUpdatingLocation();
}

// The newest fix comes last in the list, hence back(). It is converted before being stored, so the
// blob carries the converted coordinate. One fix is enough, and both kinds of monitoring begun in
// configLocationManager are stopped.
void OVScanViewController::didUpdateLocations(CLLocationManager& manager, const std::vector<Ref<CLLocation>>& locations) {
    if (locations.empty() || isGenLocationUrl_ || handedOver_) return;
    location_ = CLLocation_Sino::locationMarsFromEarth(locations.back());
    manager.stopUpdatingLocation();
    manager.stopMonitoringSignificantLocationChanges();
    genLocationUrl();
}

void OVScanViewController::didFailWithError(CLLocationManager& manager, const Ref<NSError>&) {
    // After the hand-over the page has been left, so a late error must not raise an alert.
    if (handedOver_) return;
    manager.stopUpdatingLocation();
    manager.stopMonitoringSignificantLocationChanges();
    showAlert(kLocationAlertTitle, kScanLocationMessage);
}

void OVScanViewController::genLocationUrl() {
    if (isGenLocationUrl_ || !location_) return;
    isGenLocationUrl_ = true;
    // The user is read again because consent and the fix take time; if the user is gone by now,
    // the text is handed over unfilled.
    const auto user = OVPostApiData::sharedInstance()->userInfo();
    std::string text = urlstr_;
    if (user && OVPositionLink::needsPosition(text)) {
        const auto coordinate = location_->coordinate();
        text = OVPositionLink::fill(text, OVPositionLink::blob(coordinate.latitude, coordinate.longitude, user->sid,
                                                               kPositionSignSalt()));
    }
    handOver(text);
    isGenLocationUrl_ = false;
}

// Runs its body once, whichever path arrives first. The flag is set before anything else, so a
// call made during the pop or the callback returns at once.
void OVScanViewController::handOver(const std::string& text) {
    if (handedOver_) return;
    handedOver_ = true;
    stopCamera();
    if (bgView_) bgView_->stopLine();
    // A local copy is called after the pop, which may release this page and its member. Popping
    // first, without animation, lets the callback open a screen from the page below.
    const auto block = callBack;
    if (auto nav = navigationController()) nav->popViewControllerAnimated(false);
    if (block) block(text);
}

// This page is the alert's delegate, so callers just return afterwards: the dismissal does the
// clean-up and the pop.
void OVScanViewController::showAlert(const std::string& title, const std::string& message) {
    auto alert = New<UIAlertView>(title, message, weakSelf<OVScanViewController>(),
                                  NSBundle_Orvyn::ovLocalizedString("confirm"), std::vector<std::string>{});
    alert->show();
}

void OVScanViewController::alertViewDidDismissWithButtonIndex(UIAlertView&, std::size_t) {
    // Marks the page finished without a result, so a code or fix that still arrives cannot reach
    // callBack.
    handedOver_ = true;
    stopCamera();
    if (bgView_) bgView_->stopLine();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void OVScanViewController::selectPhotoRecQrcode() {
    using Source = UIImagePickerControllerSourceType;
    const auto status = UIImagePickerController::authorizationStatus(Source::PhotoLibrary);
    // Refused album access shows a message and leaves the page scanning, unlike refused camera
    // access, which ends it.
    if (status == UIImagePickerAuthorizationStatus::Restricted || status == UIImagePickerAuthorizationStatus::Denied) {
        OVHudUtil::alert("请在iPhone的“设置->隐私->照片”中打开本应用的访问权限");
        return;
    }
    auto picker = New<UIImagePickerController>();
    picker->setSourceType(Source::PhotoLibrary);
    picker->setDelegate(weakSelf<OVScanViewController>());
    presentViewController(picker, true);
}

void OVScanViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                              const MediaInfo& info) {
    picker.dismissViewControllerAnimated(true);
    const auto it = info.find(UIImagePickerControllerOriginalImage);
    // A missing original image is treated like a photo without a code: the hint appears and the
    // page stays open.
    const auto found = it != info.end() ? QRCodeDetector::detect(it->second) : std::vector<std::string>{};
    if (found.empty()) {
        OVHudUtil::showText("未发现二维码");
        return;
    }
    stopCamera();
    // When the photo holds several codes, the first one detected is used; it takes the same route
    // as a camera code.
    handleScannedText(found.front());
}

void OVScanViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}
