#pragma once
// What the image picker tells its delegate: the picked picture, or a cancel.
#include <map>
#include <string>

#include "core/NSObject.h"

class UIImage;
class UIImagePickerController;

inline constexpr const char* UIImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* UIImagePickerControllerEditedImage = "UIImagePickerControllerEditedImage";

class UIImagePickerControllerDelegate {
public:
    using MediaInfo = std::map<std::string, Ref<UIImage>>;
    virtual ~UIImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& /*picker*/,
                                                                    const MediaInfo& /*info*/) {}
    // The camera in video mode: the recorded movie's file (uikit/MovieFile.h).
    virtual void imagePickerControllerDidFinishRecordingMovie(UIImagePickerController& /*picker*/,
                                                              const std::string& /*moviePath*/) {}
    virtual void imagePickerControllerDidCancel(UIImagePickerController& /*picker*/) {}
};
