/*
 * Leads from the photo sheet to the system image picker and hands the result to the callbacks
 * given at construction. The sheet and the image picker refer back to this object only weakly, so
 * its owner must keep it until one of them answers.
 */
#include "personal/info/OVPersonalPhotoPicker.h"

#include "apputil/OVHelper.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImagePickerController.h"
#include "widgets/OVPhotoSheet.h"

void OVPersonalPhotoPicker::showSheet() {
    auto sheet = New<OVPhotoSheet>();
    Weak<OVPersonalPhotoPicker> weak = weakSelf<OVPersonalPhotoPicker>();
    sheet->showWithCancelBlock([] {}, [weak](std::int64_t code) {
        // Any code other than kTakePhoto opens the library.
        if (auto self = weak.lock()) self->openPicker(code == OVPhotoSheet::kTakePhoto);
    });
}

void OVPersonalPhotoPicker::openPicker(bool camera) {
    auto presenter = presenter_.lock();
    if (!presenter) return;
    // A refused permission ends the attempt without calling either callback.
    if (camera ? !OVHelper::checkCameraAuthorizationStatus() : !OVHelper::checkPhotoLibraryAuthorizationStatus()) {
        return;
    }
    const auto source =
        camera ? UIImagePickerControllerSourceType::Camera : UIImagePickerControllerSourceType::PhotoLibrary;
    if (!UIImagePickerController::isSourceTypeAvailable(source)) return;
    auto picker = New<UIImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    auto self = selfRef<OVPersonalPhotoPicker>();
    picker->setDelegate(Weak<UIImagePickerControllerDelegate>(self));
    if (!camera) {
        auto app = UIApplication::sharedApplication();
        app->setStatusBarHidden(false);
        app->setStatusBarStyle(UIStatusBarStyle::LightContent);
    }
    presenter->presentViewController(picker, true);
}

void OVPersonalPhotoPicker::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                               const MediaInfo& info) {
    // Only the edited picture counts. When the info holds none, the picker still closes, but
    // neither callback runs.
    const auto edited = info.find(UIImagePickerControllerEditedImage);
    picker.dismissViewControllerAnimated(true);
    if (edited != info.end() && edited->second && picked_) picked_(edited->second);
}

void OVPersonalPhotoPicker::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
    if (cancelled_) cancelled_();
}
