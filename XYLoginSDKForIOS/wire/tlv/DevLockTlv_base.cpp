/*
 * Keeps the value of a device-lock TLV as raw bytes and traces the tag text whenever it is asked
 * for.
 */
#include "tlv/DevLockTlv_base.h"

#include "util/XloginLog.h"

std::string DevLockTlv_base::getTlvTagString() const {
    std::string text = XloginTlvItem::getTlvTagString();
    XLOGIN_LOG(Trace, "Tlv T is %s", text.c_str());
    return text;
}

bool DevLockTlv_Buf::decodeValue(XloginTlvValueReader& value) {
    XLOGIN_LOG(Info, "****decode T=0x%x, L=%d", wTlvT, value.left());
    acSigBuff = value.rest();
    return true;
}
