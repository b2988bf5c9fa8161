/*
 * Writes the phone number and device facts in fixed wire order. RegisterCmd_0xa calls the same
 * method and appends its items behind, so a change of order here alters both commands.
 */
#include "register/RegisterCmd_0x1.h"

#include "packet/XloginByteCursor.h"
#include "log/XyloginLogLine.h"

bool RegisterCmd_0x1::encodeBody(Bytes& body) {
    // A false return may leave body half filled; encode then drops it.
    if (!putShort(body, phoneNo)) return false;
    XYLOGIN_LOG(Trace, "phoneNo len = %zu", phoneNo.value_or("").size());
    appendU8(body, 4);
    if (!putShort(body, osVer) || !putShort(body, appName) || !putShort(body, appVer)) return false;
    appendU8(body, cCountry);
    appendU8(body, cLang);
    appendU8(body, cSigType);
    appendU32(body, dwAppid);
    appendU32(body, dwClientIp);
    XYLOGIN_LOG(Trace, "cCountry = %u cLang = %u cSigType = %u dwAppid = %u", cCountry, cLang, cSigType, dwAppid);
    return putShort(body, imei) && putShort(body, iccid);
}
