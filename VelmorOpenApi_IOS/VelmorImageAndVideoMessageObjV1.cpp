/*
 * Holds a picture part and a video part and keeps them from both carrying content. Whichever
 * setter supplies usable content clears the other part's content but leaves that part object in
 * place, because isVaild needs both. Usable means bytes that decode as a picture, or a link that
 * is not empty. Decoding an archive assigns the parts directly and does not apply this rule.
 */
#include "VelmorImageAndVideoMessageObjV1.h"

#include "core/ClassRegistry.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(VelmorImageAndVideoMessageObjV1);

Ref<VelmorImageAndVideoMessageObjV1> VelmorImageAndVideoMessageObjV1::withMessage(const Bytes& data,
                                                                                  const std::string& videoUrl) {
    auto message = New<VelmorImageAndVideoMessageObjV1>();
    // Both parts are created whichever one is filled, so the message can pass isVaild.
    message->image_ = New<VelmorImageMessageObjV1>();
    message->video_ = New<VelmorVideoMessageV1>();
    if (VelmorImageMessageObjV1::isImageData(data)) {
        message->image_->dataImage = data;
    } else {
        message->video_->sUrl = videoUrl;
    }
    return message;
}

void VelmorImageAndVideoMessageObjV1::setObjImageMessage(const Ref<VelmorImageMessageObjV1>& image) {
    image_ = image;
    // A picture part whose bytes do not decode, such as one with only an address, leaves the video
    // link alone.
    if (image_ && video_ && VelmorImageMessageObjV1::isImageData(image_->dataImage)) video_->sUrl.clear();
}

void VelmorImageAndVideoMessageObjV1::setObjVideoMessage(const Ref<VelmorVideoMessageV1>& video) {
    video_ = video;
    // Only the bytes are cleared; the picture part keeps its address, thumbnail and type.
    if (video_ && image_ && !video_->sUrl.empty()) image_->dataImage.clear();
}

void VelmorImageAndVideoMessageObjV1::setDataImage(const Bytes& data) {
    if (!image_) image_ = New<VelmorImageMessageObjV1>();
    image_->dataImage = data;
    // After setVideoUrl("u"), real picture bytes empty the link, while undecodable bytes are
    // stored and "u" stays.
    if (video_ && VelmorImageMessageObjV1::isImageData(data)) video_->sUrl.clear();
}

void VelmorImageAndVideoMessageObjV1::setVideoUrl(const std::string& url) {
    if (!video_) video_ = New<VelmorVideoMessageV1>();
    video_->sUrl = url;
    // An empty link erases the video but does not touch the picture.
    if (image_ && !url.empty()) image_->dataImage.clear();
}

bool VelmorImageAndVideoMessageObjV1::isVaild() const {
    return VelmorBaseMessageObj::isVaild() && image_ && video_ && image_->isVaild() && video_->isVaild();
}

void VelmorImageAndVideoMessageObjV1::encodeWithCoder(NSCoder& coder) const {
    VelmorBaseMessageObj::encodeWithCoder(coder);
    coder.encodeObject("imageMessage", image_);
    coder.encodeObject("videoMessage", video_);
}

void VelmorImageAndVideoMessageObjV1::initWithCoder(NSCoder& coder) {
    VelmorBaseMessageObj::initWithCoder(coder);
    image_ = coder.decodeObjectForKey<VelmorImageMessageObjV1>("imageMessage");
    video_ = coder.decodeObjectForKey<VelmorVideoMessageV1>("videoMessage");
}
