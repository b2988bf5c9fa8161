#pragma once
// One picture of the device's photo library (a file of the image picker's
// library folder), as the multi-photo picker hands it back: a small
// thumbnail for grids and the full-resolution picture for sending. Both are
// decoded when asked for; a file that no longer decodes gives null.
#include <filesystem>

#include "core/NSObject.h"

class UIImage;

class PhotoLibraryAsset : public NSObject {
public:
    static constexpr int kThumbnailSide = 150;

    explicit PhotoLibraryAsset(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    Ref<UIImage> fullResolutionImage() const;
    // At most kThumbnailSide pixels on the longer side.
    Ref<UIImage> thumbnail() const;

private:
    std::filesystem::path path_;
};
