/*
 * Creates poll options and finds their full-size picture on demand.
 */
#include "editor/poll/OVVoteModel.h"

#include "uikit/PhotoAsset.h"

Ref<OVVoteModel> OVVoteModel::getModelWithInfo(const std::string& info, const Ref<UIImage>& icon) {
    auto model = New<OVVoteModel>();
    model->info = info;
    model->image = icon;
    return model;
}

Ref<UIImage> OVVoteModel::originImage() {
    // Once a picture is kept, later changes to the sources are not seen; a null result is looked
    // up again.
    if (!originImage_) originImage_ = asset ? asset->fullImage() : cameraImage;
    return originImage_;
}
