/*
 * Checks, archives and restores a version-1 video link on top of the base message. Encoding and
 * decoding meet only through the key strings, so a key changed in one must change in the other.
 */
#include "VelmorVideoMessageV1.h"

#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "storage/NSCoder.h"
#include "storage/PropertyList.h"

OV_REGISTER_CLASS(VelmorVideoMessageV1);

bool VelmorVideoMessageV1::isVaild() const {
    // Texts are counted in UTF-16 units and the preview in bytes, against the same inclusive
    // limit.
    return VelmorBaseMessageObj::isVaild() && str::utf16Length(sUrl) <= kTextLimit &&
           str::utf16Length(sImagePreviewUrl) <= kTextLimit && dataImagePreview.size() <= kTextLimit &&
           str::utf16Length(sDescription) <= kTextLimit;
}

void VelmorVideoMessageV1::encodeWithCoder(NSCoder& coder) const {
    VelmorBaseMessageObj::encodeWithCoder(coder);
    coder.encodeString("sUrl", sUrl);
    coder.encodeInteger("nType", nType);
    coder.encodeString("sImagePreviewUrl", sImagePreviewUrl);
    coder.encodeValue("dataImagePreview", PropertyList::dataValue(dataImagePreview));
    coder.encodeString("description", sDescription);
}

void VelmorVideoMessageV1::initWithCoder(NSCoder& coder) {
    VelmorBaseMessageObj::initWithCoder(coder);
    sUrl = coder.decodeStringForKey("sUrl");
    nType = coder.decodeIntegerForKey("nType");
    sImagePreviewUrl = coder.decodeStringForKey("sImagePreviewUrl");
    // A value that yields no bytes leaves the preview empty instead of failing the decode.
    dataImagePreview = PropertyList::dataBytes(coder.decodeValueForKey("dataImagePreview")).value_or(Bytes{});
    sDescription = coder.decodeStringForKey("description");
}
