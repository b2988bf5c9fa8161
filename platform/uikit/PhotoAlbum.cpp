/*
 * Saves pictures as numbered PNG files in the photo library folder and lists them again. saveImage
 * does the checks, encoding and writing on the calling thread, and only the completion is sent to
 * the main queue. The file names carry the order: the number is zero-padded, so sorting the paths
 * also sorts by number.
 */
#include "uikit/PhotoAlbum.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "core/DispatchQueue.h"
#include "storage/NSError.h"
#include "uikit/UIImage.h"
#include "uikit/UIImagePickerController.h"

namespace {
constexpr const char* kPhotoAlbumFilePrefix = "album-";
// Held from choosing a number until the file is written, so two saves in this process cannot pick
// the same name.
std::mutex photoAlbumWriteMutex;

Ref<NSError> writePictureToAlbum(const Ref<UIImage>& picture) {
    using Source = UIImagePickerControllerSourceType;
    using Status = UIImagePickerAuthorizationStatus;
    if (!PhotoAlbum::isAvailable()) {
        return NSError::make(kPhotoAlbumErrorDomain, PhotoAlbum::kNotAvailable, "The photo album is not available");
    }
    const Status status = UIImagePickerController::authorizationStatus(Source::SavedPhotosAlbum);
    if (status == Status::Denied || status == Status::Restricted) {
        return NSError::make(kPhotoAlbumErrorDomain, PhotoAlbum::kAccessRefused, "Access to the photos was refused");
    }
    const Bytes png = UIImagePNGRepresentation(picture);
    if (png.empty()) return NSError::make(kPhotoAlbumErrorDomain, PhotoAlbum::kNoPicture, "No picture to save");

    std::lock_guard lock(photoAlbumWriteMutex);
    const std::filesystem::path folder = UIImagePickerController::photoLibraryFolder();
    // The error code is not read: if the folder cannot be made, opening the file fails below and
    // gives kWriteFailed.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The next free number after the album's pictures, so nothing is overwritten.
    const size_t next = PhotoAlbum::savedPictures().size() + 1;
    for (size_t number = next; number < next + 1000; ++number) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%06zu.png", kPhotoAlbumFilePrefix, number);
        const std::filesystem::path path = folder / name;
        if (std::filesystem::exists(path, ec)) continue;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffer, so a late failure such as a full disk shows in the stream
        // state tested next.
        out.close();
        if (!out) {
            // Removes a partial file so that it is not listed as a saved picture.
            std::filesystem::remove(path, ec);
            break;
        }
        return nullptr;
    }
    return NSError::make(kPhotoAlbumErrorDomain, PhotoAlbum::kWriteFailed, "The picture could not be written");
}
}  // namespace

bool PhotoAlbum::isAvailable() {
    return UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::SavedPhotosAlbum);
}

void PhotoAlbum::saveImage(const Ref<UIImage>& picture, Completion completion) {
    Ref<NSError> error = picture ? writePictureToAlbum(picture)
                                 : NSError::make(kPhotoAlbumErrorDomain, kNoPicture, "No picture to save");
    // Queued even when saving failed at once, so the completion does not run inside saveImage.
    DispatchQueue::main()->async([completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}

std::vector<std::filesystem::path> PhotoAlbum::savedPictures() {
    std::vector<std::filesystem::path> pictures;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(UIImagePickerController::photoLibraryFolder(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // rfind with position 0 matches only at the start of the name, so other files in the
        // folder are left out.
        if (name.rfind(kPhotoAlbumFilePrefix, 0) == 0 && it->path().extension() == ".png") {
            pictures.push_back(it->path());
        }
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}
