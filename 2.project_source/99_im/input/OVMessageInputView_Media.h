#pragma once
// One picked photo: the library asset, its address in the library, and an
// image address to load when the library gives nothing.
#include <string>

#include "core/NSObject.h"

class PhotoAsset;

class OVMessageInputView_Media : public NSObject {
public:
    static constexpr int kStateLocal = 0;
    static constexpr int kStateRemote = 2;

    // state kStateRemote when `urlStr` is not empty, else kStateLocal.
    static Ref<OVMessageInputView_Media> mediaWithAsset(const Ref<PhotoAsset>& asset, const std::string& urlStr);

    const Ref<PhotoAsset>& curAsset() const { return curAsset_; }
    void setCurAsset(const Ref<PhotoAsset>& asset) { curAsset_ = asset; }
    // "file://" and the asset's file in the library; empty without an asset.
    const std::string& assetURL() const { return assetURL_; }
    const std::string& urlStr() const { return urlStr_; }
    int state() const { return state_; }

private:
    Ref<PhotoAsset> curAsset_;
    std::string assetURL_;
    std::string urlStr_;
    int state_ = kStateLocal;
};
