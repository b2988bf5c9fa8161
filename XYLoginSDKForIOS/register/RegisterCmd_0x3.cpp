/*
 * Sends the token with either the phone number (version 0) or an enciphered copy of the token, for
 * which upSmsMsg must be set beforehand.
 */
#include "register/RegisterCmd_0x3.h"

#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"

bool RegisterCmd_0x3::encodeBody(Bytes& body) {
    if (!putShort(body, tokenData)) return false;
    if (wVer == 0) return putShort(body, phoneNo);
    msgCodeMd5 = md5Of(upSmsMsg);
    Bytes plain;
    if (!putShort(plain, tokenData)) return false;
    return putShort(body, teaEncryptBytes(plain, msgCodeMd5));
}
