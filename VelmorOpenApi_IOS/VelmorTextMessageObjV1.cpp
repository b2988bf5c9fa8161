/*
 * Checks, archives and restores a version-1 text message, with the base class doing its part first
 * in each method.
 */
#include "VelmorTextMessageObjV1.h"

#include "core/ClassRegistry.h"
#include "foundation/StringUtil.h"
#include "storage/NSCoder.h"

OV_REGISTER_CLASS(VelmorTextMessageObjV1);

bool VelmorTextMessageObjV1::isVaild() const {
    // The limit counts UTF-16 units, not bytes, and a text exactly at kTextLimit passes.
    return VelmorBaseMessageObj::isVaild() && str::utf16Length(sText) <= kTextLimit;
}

void VelmorTextMessageObjV1::encodeWithCoder(NSCoder& coder) const {
    VelmorBaseMessageObj::encodeWithCoder(coder);
    coder.encodeString("sText", sText);
}

void VelmorTextMessageObjV1::initWithCoder(NSCoder& coder) {
    VelmorBaseMessageObj::initWithCoder(coder);
    sText = coder.decodeStringForKey("sText");
}
