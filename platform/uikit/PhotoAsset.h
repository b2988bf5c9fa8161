#pragma once
// A picture of the stand-in photo library: one file of the library folder.
// The same file always gives the same asset object, so a picker can mark
// what was picked before.
#include <string>

#include "core/NSObject.h"

class UIImage;

class PhotoAsset : public NSObject {
public:
    static Ref<PhotoAsset> assetForPath(const std::string& path);
    // Forgets the assets handed out (tests).
    static void resetForTesting();

    explicit PhotoAsset(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    // The picture as the library holds it; null when the file is gone or broken.
    Ref<UIImage> fullImage() const;
    // The picture for grids (the same picture; views scale it).
    Ref<UIImage> thumbnail() const;

private:
    std::string path_;
    mutable Ref<UIImage> cached_;
};
