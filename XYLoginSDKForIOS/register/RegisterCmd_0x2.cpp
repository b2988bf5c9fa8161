/*
 * Puts picSigData last, with a u16 count as it may exceed 255 bytes.
 */
#include "register/RegisterCmd_0x2.h"

#include "packet/XloginByteCursor.h"

bool RegisterCmd_0x2::encodeBody(Bytes& body) {
    appendU8(body, cType);
    return putShort(body, tokenData) && putShort(body, verifyCode) && putLong(body, picSigData);
}
