/*
 * Takes whatever is left of a TLV value as raw bytes, so decoding succeeds even when the value is
 * empty.
 */
#include "tlv/XloginTlv_Buff.h"

#include "util/XloginLog.h"

bool XloginTlv_Buff::decodeValue(XloginTlvValueReader& value) {
    acSigBuff = value.rest();
    XLOGIN_LOG(Trace, "decode sigBuff T=0x%x sigBuf=[%zu]", wTlvT, acSigBuff.size());
    return true;
}
