/*
 * Builds, checks and archives a picture message that carries bytes, an address or both. The
 * factories fill one field and leave nType at 0, so a caller who wants the stricter checks of type
 * 1 or 2 sets it afterwards. The check for real picture data is also what the combined picture and
 * video message uses to decide which side wins.
 */
#include "VelmorImageMessageObjV1.h"

#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "storage/NSCoder.h"
#include "storage/PropertyList.h"
#include "uikit/UIImage.h"

OV_REGISTER_CLASS(VelmorImageMessageObjV1);

Ref<VelmorImageMessageObjV1> VelmorImageMessageObjV1::withImageData(const Bytes& data) {
    auto message = New<VelmorImageMessageObjV1>();
    message->dataImage = data;
    return message;
}

Ref<VelmorImageMessageObjV1> VelmorImageMessageObjV1::withImageUrl(const std::string& url) {
    auto message = New<VelmorImageMessageObjV1>();
    message->sUrl = url;
    return message;
}

bool VelmorImageMessageObjV1::isImageData(const Bytes& data) {
    // This decodes the picture on each call, so it costs far more than a size test. Empty bytes
    // are turned away before the decoder is reached.
    return !data.empty() && UIImage::imageWithData(data) != nullptr;
}

bool VelmorImageMessageObjV1::isVaild() const {
    // The picture may have 10485760 bytes, but the thumbnail is held to the text limit of 1048576.
    // These tests come first so that oversized bytes are never decoded below.
    if (!VelmorBaseMessageObj::isVaild() || dataImage.size() > kDataLimit || str::utf16Length(sUrl) > kTextLimit ||
        dataThumbImage.size() > kTextLimit || str::utf16Length(sDescription) > kTextLimit) {
        return false;
    }
    // Types other than 1 and 2, including the default 0, require neither an address nor a picture.
    if (nType == 1 && sUrl.empty()) return false;
    if (nType == 2 && !isImageData(dataImage)) return false;
    return true;
}

void VelmorImageMessageObjV1::encodeWithCoder(NSCoder& coder) const {
    VelmorBaseMessageObj::encodeWithCoder(coder);
    coder.encodeValue("dataImage", PropertyList::dataValue(dataImage));
    coder.encodeValue("dataThumbImage", PropertyList::dataValue(dataThumbImage));
    coder.encodeString("sUrl", sUrl);
    coder.encodeString("description", sDescription);
    coder.encodeInteger("nType", nType);
    // Sizes are archived as doubles; every float fits a double exactly, so the cast back on
    // decoding restores the same value.
    coder.encodeDouble("imageWidth", imageWidth);
    coder.encodeDouble("imageHeight", imageHeight);
}

void VelmorImageMessageObjV1::initWithCoder(NSCoder& coder) {
    VelmorBaseMessageObj::initWithCoder(coder);
    dataImage = PropertyList::dataBytes(coder.decodeValueForKey("dataImage")).value_or(Bytes{});
    dataThumbImage = PropertyList::dataBytes(coder.decodeValueForKey("dataThumbImage")).value_or(Bytes{});
    sUrl = coder.decodeStringForKey("sUrl");
    sDescription = coder.decodeStringForKey("description");
    nType = static_cast<std::int32_t>(coder.decodeIntegerForKey("nType"));
    imageWidth = static_cast<float>(coder.decodeDoubleForKey("imageWidth"));
    imageHeight = static_cast<float>(coder.decodeDoubleForKey("imageHeight"));
}
