/*
 * Runs an image picker over simulated device state. One process-wide record, guarded by one mutex,
 * holds availability, access states, the library folder and two counters, and the static methods
 * read and change it. When the view loads, the source type, capture mode and access decide which
 * controls are built, so these must be set beforehand. Button taps then lead to pickPicture,
 * finishRecordingMovie or cancel, which tell the delegate, or dismiss the picker when no delegate
 * is alive.
 */
#include "uikit/UIImagePickerController.h"

#include <algorithm>
#include <mutex>

#include "core/Sandbox.h"
#include "uikit/MovieFile.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIScrollView.h"

namespace {

// Every access is made with pickerStateMutex held; pickerState() itself does not lock.
struct PickerDeviceState {
    bool cameraAvailable = true;
    bool albumAvailable = true;
    UIImagePickerAuthorizationStatus camera = UIImagePickerAuthorizationStatus::NotDetermined;
    UIImagePickerAuthorizationStatus photos = UIImagePickerAuthorizationStatus::NotDetermined;
    std::filesystem::path folder;
    // Both counters advance before use, so the first picture and the first movie are number 1.
    // Recording a movie advances shots too, because it takes a camera picture.
    int shots = 0;
    int movies = 0;
};

std::mutex& pickerStateMutex() {
    static std::mutex mutex;
    return mutex;
}

PickerDeviceState& pickerState() {
    static PickerDeviceState state;
    return state;
}

// Compares the lowercased extension, so IMG.JPG passes. A file named just ".png" has no extension
// for std::filesystem and is turned down.
bool isPickerPictureFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The unsigned char parameter matters for non-ASCII bytes: tolower is undefined for negative
    // values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

constexpr CGFloat kPickerRowHeight = 44;

}  // namespace

UIImagePickerController::UIImagePickerController() = default;

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType type) {
    // Answered before locking, because this source depends on no stored state.
    if (type == UIImagePickerControllerSourceType::PhotoLibrary) return true;
    std::lock_guard lock(pickerStateMutex());
    return type == UIImagePickerControllerSourceType::Camera ? pickerState().cameraAvailable
                                                             : pickerState().albumAvailable;
}

void UIImagePickerController::setSavedPhotosAlbumAvailable(bool available) {
    std::lock_guard lock(pickerStateMutex());
    pickerState().albumAvailable = available;
}

void UIImagePickerController::setCameraAvailable(bool available) {
    std::lock_guard lock(pickerStateMutex());
    pickerState().cameraAvailable = available;
}

UIImagePickerAuthorizationStatus UIImagePickerController::authorizationStatus(UIImagePickerControllerSourceType type) {
    std::lock_guard lock(pickerStateMutex());
    return type == UIImagePickerControllerSourceType::Camera ? pickerState().camera : pickerState().photos;
}

void UIImagePickerController::setAuthorizationStatus(UIImagePickerControllerSourceType type,
                                                     UIImagePickerAuthorizationStatus status) {
    std::lock_guard lock(pickerStateMutex());
    (type == UIImagePickerControllerSourceType::Camera ? pickerState().camera : pickerState().photos) = status;
}

std::filesystem::path UIImagePickerController::photoLibraryFolder() {
    std::lock_guard lock(pickerStateMutex());
    // The default is worked out on each call and never stored, so an empty folder keeps meaning
    // "use the sandbox".
    return pickerState().folder.empty() ? Sandbox::root() / "PhotoLibrary" : pickerState().folder;
}

void UIImagePickerController::setPhotoLibraryFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(pickerStateMutex());
    pickerState().folder = folder;
}

void UIImagePickerController::resetForTesting() {
    std::lock_guard lock(pickerStateMutex());
    // Sets both counters back to 0 as well, so the next movie is named movie-1.mp4 again.
    pickerState() = PickerDeviceState{};
}

std::vector<std::filesystem::path> UIImagePickerController::libraryPictures() {
    std::vector<std::filesystem::path> pictures;
    std::error_code ec;
    // A missing or unreadable folder sets ec and gives an empty list, not an exception. An error
    // while stepping ends the loop with the pictures found so far.
    for (std::filesystem::directory_iterator it(photoLibraryFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        // A failed status check skips just this entry, since the next increment overwrites ec.
        if (it->is_regular_file(ec) && isPickerPictureFile(it->path())) pictures.push_back(it->path());
    }
    // Directory order is unspecified, so the sort makes the rows stable. It is case-sensitive:
    // B.png comes before a.png.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

Ref<UIImage> UIImagePickerController::cameraPicture() {
    int shot = 0;
    {
        // Only the counter needs the lock; the pixels are built outside it in a local buffer.
        std::lock_guard lock(pickerStateMutex());
        shot = ++pickerState().shots;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kCameraPictureWidth) * kCameraPictureHeight * 4);
    for (int y = 0; y < kCameraPictureHeight; ++y) {
        for (int x = 0; x < kCameraPictureWidth; ++x) {
            auto* px = &rgba[(static_cast<std::size_t>(y) * kCameraPictureWidth + x) * 4];
            // Multiplying before dividing keeps the ramp in integers: x = 320 gives 320 * 255 /
            // 640 = 127, and the last column, 639, gives 254.
            px[0] = static_cast<std::uint8_t>(x * 255 / kCameraPictureWidth);
            px[1] = static_cast<std::uint8_t>(y * 255 / kCameraPictureHeight);
            // Shot 1 gives 67, shot 2 gives 134 and shot 4 gives 268 % 256 = 12. As 67 is odd, a
            // tone comes back only after 256 shots.
            px[2] = static_cast<std::uint8_t>((shot * 67) % 256);
            px[3] = 255;
        }
    }
    return UIImage::imageWithPixels(kCameraPictureWidth, kCameraPictureHeight, std::move(rgba));
}

bool UIImagePickerController::hasAccess() const {
    // NotDetermined counts as access; only Denied and Restricted refuse. Both static calls here
    // lock the non-recursive mutex themselves, so this method must not hold it.
    const auto status = authorizationStatus(sourceType_);
    if (status == UIImagePickerAuthorizationStatus::Denied || status == UIImagePickerAuthorizationStatus::Restricted) {
        return false;
    }
    return isSourceTypeAvailable(sourceType_);
}

void UIImagePickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    // Laid out for the screen: the root view may not have its size yet.
    const CGRect screen = UIScreen::mainScreen()->bounds();
    const CGFloat width = screen.width();
    // The picker holds its view, which holds the buttons and their closures. A strong reference in
    // a closure would close that circle and keep the picker alive.
    Weak<UIImagePickerController> weak = weakSelf<UIImagePickerController>();

    auto cancelButton = New<UIButton>(CGRect{0, 20, 80, kPickerRowHeight}, UIButtonType::System);
    cancelButton->setTitle("Cancel", UIControlStateNormal);
    cancelButton->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto picker = weak.lock()) picker->cancel();
    }, UIControlEventTouchUpInside);
    root->addSubview(cancelButton);

    const CGFloat top = 20 + kPickerRowHeight;
    // Tested after the Cancel button is in place, so that a picker without access can still be
    // left.
    if (!hasAccess()) {
        auto notice = New<UILabel>(CGRect{20, top, width - 40, kPickerRowHeight});
        notice->setText("No access");
        root->addSubview(notice);
        return;
    }
    if (sourceType_ == UIImagePickerControllerSourceType::Camera &&
        captureMode_ == UIImagePickerControllerCameraCaptureMode::Video) {
        // On a screen 480 high the button spans y = 392 to 436, which leaves one row's height free
        // below it.
        auto record = New<UIButton>(CGRect{0, screen.height() - 2 * kPickerRowHeight, width, kPickerRowHeight},
                                    UIButtonType::System);
        record->setTitle("Record Video", UIControlStateNormal);
        record->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto picker = weak.lock()) picker->finishRecordingMovie(recordMovie());
        }, UIControlEventTouchUpInside);
        root->addSubview(record);
        return;
    }
    if (sourceType_ == UIImagePickerControllerSourceType::Camera) {
        auto shutter = New<UIButton>(CGRect{0, screen.height() - 2 * kPickerRowHeight, width, kPickerRowHeight},
                                     UIButtonType::System);
        shutter->setTitle("Take Photo", UIControlStateNormal);
        shutter->addTarget(weak, [weak](UIControl&, UIEvent*) {
            if (auto picker = weak.lock()) picker->pickPicture(cameraPicture());
        }, UIControlEventTouchUpInside);
        root->addSubview(shutter);
        return;
    }
    auto list = New<UIScrollView>(CGRect{0, top, width, screen.height() - top});
    root->addSubview(list);
    CGFloat y = 0;
    // The folder is read once, while the view loads; pictures added later do not get a row in this
    // picker.
    for (const auto& file : libraryPictures()) {
        auto row = New<UIButton>(CGRect{0, y, width, kPickerRowHeight}, UIButtonType::System);
        row->setTitle(file.filename().string(), UIControlStateNormal);
        const std::string path = file.string();
        row->addTarget(weak, [weak, path](UIControl&, UIEvent*) {
            auto picker = weak.lock();
            // Decoded on the tap, so building the list costs a directory listing and not the
            // loading of every picture.
            auto image = UIImage::imageWithContentsOfFile(path);
            // A file that does not decode is not a picture: it cannot be picked.
            if (picker && image) picker->pickPicture(image);
        }, UIControlEventTouchUpInside);
        list->addSubview(row);
        y += kPickerRowHeight;
    }
    // By now y is the bottom of the last row: three pictures give 132, an empty library 0.
    list->setContentSize(CGSize{width, y});
}

// A null image is dropped with neither a delegate call nor a dismissal. Locking the weak delegate
// keeps it alive during the call.
void UIImagePickerController::pickPicture(const Ref<UIImage>& image) {
    if (!image) return;
    UIImagePickerControllerDelegate::MediaInfo info{{UIImagePickerControllerOriginalImage, image}};
    if (allowsEditing_) info[UIImagePickerControllerEditedImage] = image;
    if (auto delegate = delegate_.lock()) {
        delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
    } else {
        dismissViewControllerAnimated(true);
    }
}

std::string UIImagePickerController::recordMovie() {
    int number = 0;
    {
        // The inner scope frees the mutex before cameraPicture locks it again; holding it across
        // that call would deadlock.
        std::lock_guard<std::mutex> lock(pickerStateMutex());
        number = ++pickerState().movies;
    }
    std::error_code error;
    // The error-code overload keeps a failure from throwing. What is returned depends on the write
    // below alone.
    std::filesystem::create_directories(Sandbox::temporary(), error);
    const auto path = (Sandbox::temporary() / ("movie-" + std::to_string(number) + ".mp4")).string();
    return MovieFile::write(path, cameraPicture(), kRecordedMovieSeconds) ? path : std::string();
}

void UIImagePickerController::finishRecordingMovie(const std::string& path) {
    // An empty path is recordMovie's failure value. The picker stays on screen, and the button can
    // be tapped again.
    if (path.empty()) return;
    if (auto delegate = delegate_.lock()) {
        delegate->imagePickerControllerDidFinishRecordingMovie(*this, path);
    } else {
        dismissViewControllerAnimated(true);
    }
}

void UIImagePickerController::cancel() {
    if (auto delegate = delegate_.lock()) {
        delegate->imagePickerControllerDidCancel(*this);
    } else {
        dismissViewControllerAnimated(true);
    }
}
