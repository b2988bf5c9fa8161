#pragma once
// The team forms' logo source: the photo sheet ("拍照" camera, "从相机中选取"
// photo library), the permission checks when asked for, and the image picker
// with editing, presented from the form; the edited picture goes to `picked`.
#include <functional>

#include "core/NSObject.h"
#include "uikit/UIImagePickerControllerDelegate.h"

class UIImage;
class UIViewController;

class OVCorpsLogoPicker : public NSObject, public UIImagePickerControllerDelegate {
public:
    using Picked = std::function<void(const Ref<UIImage>& image)>;

    OVCorpsLogoPicker(Weak<UIViewController> presenter, bool checkPermissions, Picked picked)
        : presenter_(std::move(presenter)), checkPermissions_(checkPermissions), picked_(std::move(picked)) {}

    void showSheet();
    void openPicker(bool camera);

    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const MediaInfo& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

private:
    Weak<UIViewController> presenter_;
    bool checkPermissions_;
    Picked picked_;
};
