#pragma once
// Where a new avatar comes from: the photo sheet ("拍照" camera, "从相机中选取"
// library), the permission checks, and the image picker with square editing,
// presented from the page. The edited picture goes to `picked`; a cancel to
// `cancelled`. A library picker shows the status bar, light.
#include <functional>

#include "core/NSObject.h"
#include "uikit/UIImagePickerControllerDelegate.h"

class UIImage;
class UIViewController;

class OVPersonalPhotoPicker : public NSObject, public UIImagePickerControllerDelegate {
public:
    using Picked = std::function<void(const Ref<UIImage>& image)>;
    using Cancelled = std::function<void()>;

    OVPersonalPhotoPicker(Weak<UIViewController> presenter, Picked picked, Cancelled cancelled = {})
        : presenter_(std::move(presenter)), picked_(std::move(picked)), cancelled_(std::move(cancelled)) {}

    void showSheet();
    // Asks for the permission first; presents nothing without a camera.
    void openPicker(bool camera);

    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                            const MediaInfo& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

private:
    Weak<UIViewController> presenter_;
    Picked picked_;
    Cancelled cancelled_;
};
