#pragma once
// The image picker stand-in. The photo library is the pictures (.png, .jpg,
// .jpeg, sorted by file name) of a folder: "PhotoLibrary" in the sandbox, or
// the folder set with setPhotoLibraryFolder (the simulator names one). The
// camera takes a generated picture. Camera availability and the two access
// states are settable, as a person would change them in the device's
// settings; a picker without access shows a notice and only "Cancel".
//
// The delegate hears the pick (original image, and the same image as the
// edited one when editing is allowed) or the cancel, and dismisses the
// picker; without a delegate the picker dismisses itself.
#include <filesystem>
#include <string>
#include <vector>

#include "uikit/UIImagePickerControllerDelegate.h"
#include "uikit/UIViewController.h"

class UIButton;

enum class UIImagePickerControllerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
enum class UIImagePickerControllerCameraCaptureMode { Photo, Video };
enum class UIImagePickerAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

class UIImagePickerController : public UIViewController {
public:
    static constexpr int kCameraPictureWidth = 640;
    static constexpr int kCameraPictureHeight = 480;

    UIImagePickerController();

    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType type);
    static void setCameraAvailable(bool available);
    // Whether the saved-photos album can be written to at all (a person can
    // switch it off on the stand-in device); the library source stays offered.
    static void setSavedPhotosAlbumAvailable(bool available);
    // The camera's state for the camera source, the photo library's for the others.
    static UIImagePickerAuthorizationStatus authorizationStatus(UIImagePickerControllerSourceType type);
    static void setAuthorizationStatus(UIImagePickerControllerSourceType type, UIImagePickerAuthorizationStatus status);
    static std::filesystem::path photoLibraryFolder();
    // Empty: back to the sandbox's folder.
    static void setPhotoLibraryFolder(const std::filesystem::path& folder);
    // The library's picture files in order.
    static std::vector<std::filesystem::path> libraryPictures();
    // What the camera takes: a gradient picture, a new tone per shot.
    static Ref<UIImage> cameraPicture();
    // Defaults: camera and album present, both states not determined, the sandbox's folder.
    static void resetForTesting();

    UIImagePickerControllerSourceType sourceType() const { return sourceType_; }
    void setSourceType(UIImagePickerControllerSourceType type) { sourceType_ = type; }
    // Video: the shutter records a short movie of the camera picture into the
    // sandbox's temporary folder and hands its path to the delegate.
    UIImagePickerControllerCameraCaptureMode cameraCaptureMode() const { return captureMode_; }
    void setCameraCaptureMode(UIImagePickerControllerCameraCaptureMode mode) { captureMode_ = mode; }
    // How long the stand-in's recordings last.
    static constexpr double kRecordedMovieSeconds = 6;
    // Records a movie as the shutter would (video mode); empty when the file cannot be written.
    static std::string recordMovie();
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool on) { allowsEditing_ = on; }
    void setDelegate(Weak<UIImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;

    // What the buttons do.
    void pickPicture(const Ref<UIImage>& image);
    void cancel();
    void finishRecordingMovie(const std::string& path);

private:
    bool hasAccess() const;

    UIImagePickerControllerSourceType sourceType_ = UIImagePickerControllerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    UIImagePickerControllerCameraCaptureMode captureMode_ = UIImagePickerControllerCameraCaptureMode::Photo;
    Weak<UIImagePickerControllerDelegate> delegate_;
};
