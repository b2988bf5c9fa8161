#pragma once
// A version-1 message (kind 4) holding either a picture or a video link: the
// last one set wins.
#include "VelmorBaseMessageObj.h"
#include "VelmorImageMessageObjV1.h"
#include "VelmorVideoMessageV1.h"

class VelmorImageAndVideoMessageObjV1 : public VelmorBaseMessageObj {
public:
    VelmorImageAndVideoMessageObjV1() { nVersion = 4; }
    // Picture bytes win when they are a picture; otherwise the link is kept.
    static Ref<VelmorImageAndVideoMessageObjV1> withMessage(const Bytes& data, const std::string& videoUrl);

    Ref<VelmorImageMessageObjV1> objImageMessage() const { return image_; }
    Ref<VelmorVideoMessageV1> objVideoMessage() const { return video_; }
    void setObjImageMessage(const Ref<VelmorImageMessageObjV1>& image);
    void setObjVideoMessage(const Ref<VelmorVideoMessageV1>& video);
    void setDataImage(const Bytes& data);
    void setVideoUrl(const std::string& url);

    bool isVaild() const override;
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;

private:
    Ref<VelmorImageMessageObjV1> image_;
    Ref<VelmorVideoMessageV1> video_;
};
