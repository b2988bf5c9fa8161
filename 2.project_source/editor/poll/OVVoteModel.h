#pragma once
// One option row of the poll editor: its text (or a picture's caption), the
// thumbnail shown, and the picked item the picture came from.
#include <string>

#include "core/NSObject.h"

class PhotoAsset;
class UIImage;

class OVVoteModel : public NSObject {
public:
    static Ref<OVVoteModel> getModelWithInfo(const std::string& info, const Ref<UIImage>& icon);

    std::string info;
    Ref<UIImage> image;
    // A photo-library asset or a camera picture (then `asset` is null).
    Ref<PhotoAsset> asset;
    Ref<UIImage> cameraImage;

    // The full-size picture, worked out on first read and kept.
    Ref<UIImage> originImage();
    bool hasPicture() const { return image != nullptr; }

private:
    Ref<UIImage> originImage_;
};
