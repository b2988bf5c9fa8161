/*
 * Fills a photo record from an asset and a web address, either of which may be missing.
 */
#include "99_im/input/OVMessageInputView_Media.h"

#include "uikit/PhotoAsset.h"

Ref<OVMessageInputView_Media> OVMessageInputView_Media::mediaWithAsset(const Ref<PhotoAsset>& asset,
                                                                       const std::string& urlStr) {
    auto media = New<OVMessageInputView_Media>();
    media->curAsset_ = asset;
    // Kept apart from curAsset_, so the photo can still be looked up after setCurAsset(nullptr).
    media->assetURL_ = asset ? "file://" + asset->path() : std::string();
    media->urlStr_ = urlStr;
    media->state_ = urlStr.empty() ? kStateLocal : kStateRemote;
    return media;
}
