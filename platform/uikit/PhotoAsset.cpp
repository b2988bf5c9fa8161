/*
 * Keeps one PhotoAsset per path in a shared map behind a mutex, and lets each asset load its
 * picture on first use.
 */
#include "uikit/PhotoAsset.h"

#include <map>
#include <mutex>

#include "uikit/UIImage.h"

namespace {
std::mutex& photoAssetMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<std::string, Ref<PhotoAsset>>& photoAssetsByPath() {
    static std::map<std::string, Ref<PhotoAsset>> assets;
    return assets;
}
}  // namespace

Ref<PhotoAsset> PhotoAsset::assetForPath(const std::string& path) {
    std::lock_guard lock(photoAssetMutex());
    auto& asset = photoAssetsByPath()[path];
    if (!asset) asset = New<PhotoAsset>(path);
    return asset;
}

void PhotoAsset::resetForTesting() {
    std::lock_guard lock(photoAssetMutex());
    // Assets still held elsewhere stay alive, but the same path now gives a different object.
    photoAssetsByPath().clear();
}

Ref<UIImage> PhotoAsset::fullImage() const {
    // A failed load leaves cached_ null, so the next call tries again.
    if (!cached_) cached_ = UIImage::imageWithContentsOfFile(path_);
    return cached_;
}

Ref<UIImage> PhotoAsset::thumbnail() const { return fullImage(); }
