/*
 * Checks and archives an audio link with its preview picture and description. Each method runs the
 * base class's version first, so the kind, name and extra information are covered before the
 * fields added here.
 */
#include "VelmorAudioMessageObjV1.h"

#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "storage/NSCoder.h"
#include "storage/PropertyList.h"

OV_REGISTER_CLASS(VelmorAudioMessageObjV1);

// Text is counted in UTF-16 units and the preview in bytes, both against kTextLimit (0x100000 =
// 1048576), not the larger kDataLimit.
bool VelmorAudioMessageObjV1::isVaild() const {
    return VelmorBaseMessageObj::isVaild() && str::utf16Length(sUrl) <= kTextLimit &&
           str::utf16Length(sImagePreviewUrl) <= kTextLimit && dataImagePreview.size() <= kTextLimit &&
           str::utf16Length(sDescription) <= kTextLimit;
}

void VelmorAudioMessageObjV1::encodeWithCoder(NSCoder& coder) const {
    VelmorBaseMessageObj::encodeWithCoder(coder);
    coder.encodeString("sUrl", sUrl);
    coder.encodeString("sImagePreviewUrl", sImagePreviewUrl);
    coder.encodeValue("dataImagePreview", PropertyList::dataValue(dataImagePreview));
    coder.encodeString("description", sDescription);
}

void VelmorAudioMessageObjV1::initWithCoder(NSCoder& coder) {
    VelmorBaseMessageObj::initWithCoder(coder);
    sUrl = coder.decodeStringForKey("sUrl");
    sImagePreviewUrl = coder.decodeStringForKey("sImagePreviewUrl");
    // A missing or non-data value becomes empty bytes, which pass isVaild.
    dataImagePreview = PropertyList::dataBytes(coder.decodeValueForKey("dataImagePreview")).value_or(Bytes{});
    sDescription = coder.decodeStringForKey("description");
}
