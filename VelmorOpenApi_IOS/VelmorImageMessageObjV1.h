#pragma once
// A version-1 picture message (kind 1): the picture's bytes or address, a
// thumbnail, a description, a type (1 needs an address, 2 bytes that are a
// picture) and the size.
#include "core/Bytes.h"
#include "VelmorBaseMessageObj.h"

class VelmorImageMessageObjV1 : public VelmorBaseMessageObj {
public:
    VelmorImageMessageObjV1() { nVersion = 1; }
    static Ref<VelmorImageMessageObjV1> withImageData(const Bytes& data);
    static Ref<VelmorImageMessageObjV1> withImageUrl(const std::string& url);

    Bytes dataImage;
    Bytes dataThumbImage;
    std::string sUrl;
    std::string sDescription;
    std::int32_t nType = 0;
    float imageWidth = 0, imageHeight = 0;

    // Whether the bytes decode as a picture.
    static bool isImageData(const Bytes& data);

    bool isVaild() const override;
    void encodeWithCoder(NSCoder& coder) const override;
    void initWithCoder(NSCoder& coder) override;
};
