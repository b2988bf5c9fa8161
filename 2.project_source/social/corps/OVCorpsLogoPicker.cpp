/*
 * Takes a logo picture from a sheet choice to a callback: the sheet's code picks camera or
 * library, openPicker() checks access and presents the image picker, and the delegate methods
 * close it again. The sheet callback and the picker get weak references to this object, so its
 * owner must keep it alive until the picture arrives.
 */
#include "social/corps/OVCorpsLogoPicker.h"

#include "apputil/OVHelper.h"
#include "uikit/UIImagePickerController.h"
#include "widgets/OVPhotoSheet.h"

void OVCorpsLogoPicker::showSheet() {
    auto sheet = New<OVPhotoSheet>();
    Weak<OVCorpsLogoPicker> weak = weakSelf<OVCorpsLogoPicker>();
    sheet->showWithCancelBlock([] {}, [weak](std::int64_t code) {
        // Code 0 means the camera; every other code that reaches this block opens the photo
        // library.
        if (auto self = weak.lock()) self->openPicker(code == 0);
    });
}

void OVCorpsLogoPicker::openPicker(bool camera) {
    auto presenter = presenter_.lock();
    if (!presenter) return;
    if (checkPermissions_ &&
        (camera ? !OVHelper::checkCameraAuthorizationStatus() : !OVHelper::checkPhotoLibraryAuthorizationStatus())) {
        return;
    }
    const auto source =
        camera ? UIImagePickerControllerSourceType::Camera : UIImagePickerControllerSourceType::PhotoLibrary;
    // A device without the chosen source, such as one with no camera, ends here with no picker
    // shown.
    if (!UIImagePickerController::isSourceTypeAvailable(source)) return;
    auto picker = New<UIImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(Weak<UIImagePickerControllerDelegate>(selfRef<OVCorpsLogoPicker>()));
    presenter->presentViewController(picker, true);
}

void OVCorpsLogoPicker::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                           const MediaInfo& info) {
    const auto edited = info.find(UIImagePickerControllerEditedImage);
    picker.dismissViewControllerAnimated(true);
    // Nothing is reported when the info holds no edited picture; the picker has been told to close
    // either way.
    if (edited != info.end() && edited->second && picked_) picked_(edited->second);
}

void OVCorpsLogoPicker::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}
