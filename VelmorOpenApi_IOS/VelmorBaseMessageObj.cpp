/*
 * Checks and archives the fields that the version-1 message kinds share; subclasses call these
 * methods before handling their own.
 */
#include "VelmorBaseMessageObj.h"

#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(VelmorBaseMessageObj);

bool VelmorBaseMessageObj::isVaild() const { return str::utf16Length(sName) <= kTextLimit; }

void VelmorBaseMessageObj::encodeWithCoder(NSCoder& coder) const {
    coder.encodeInteger("nVersion", nVersion);
    coder.encodeString("sName", sName);
    // Extra information is written only when it is a dictionary; otherwise the key is absent and
    // decoding leaves the field as it was.
    if (dictExpandInfo.is_object()) coder.encodeValue("dictExpandInfo", dictExpandInfo);
}

void VelmorBaseMessageObj::initWithCoder(NSCoder& coder) {
    nVersion = coder.decodeIntegerForKey("nVersion");
    sName = coder.decodeStringForKey("sName");
    const Value info = coder.decodeValueForKey("dictExpandInfo");
    if (info.is_object()) dictExpandInfo = info;
}
