#pragma once
// The saved-photos album of the stand-in device: pictures written to it land
// as PNG files in the photo library folder (UIImagePickerController), so the
// picker offers them afterwards. Writing needs the album to be available and
// the photo access not refused (restricted or denied); "not determined" is
// granted here, as the person would be asked and agree.
#include <filesystem>
#include <functional>
#include <vector>

#include "core/NSObject.h"

class NSError;
class UIImage;

inline constexpr const char* kPhotoAlbumErrorDomain = "PhotoAlbumErrorDomain";

class PhotoAlbum {
public:
    enum ErrorCode : long { kNotAvailable = 1, kAccessRefused = 2, kNoPicture = 3, kWriteFailed = 4 };

    // Null error: the picture was saved.
    using Completion = std::function<void(const Ref<NSError>& error)>;

    static bool isAvailable();
    // Writes the picture and answers on the main queue (a null completion is
    // allowed). Never throws; every failure is an error value.
    static void saveImage(const Ref<UIImage>& picture, Completion completion);
    // The files written by saveImage, oldest first (tests, the simulator).
    static std::vector<std::filesystem::path> savedPictures();
};
