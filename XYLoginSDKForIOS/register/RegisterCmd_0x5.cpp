/*
 * Sends the token twice, in clear and enciphered, so that the code itself never travels.
 */
#include "register/RegisterCmd_0x5.h"

#include "crypto/XloginTea.h"
#include "log/XyloginLogLine.h"

bool RegisterCmd_0x5::encodeBody(Bytes& body) {
    // The code is a secret: only its length is logged.
    XYLOGIN_LOG(Trace, "sms code len = %zu", msgCode.value_or("").size());
    msgCodeMd5 = md5Of(msgCode);
    Bytes plain;
    if (!putShort(body, tokenData) || !putShort(plain, tokenData)) return false;
    return putShort(body, teaEncryptBytes(plain, msgCodeMd5));
}

// This reply has no result length or part; the token follows the reply code directly.
int RegisterCmd_0x5::decodeBody(XloginRecordReader& reader) {
    return decodeToken(reader) && decodeNoticeInfo(reader) ? 0 : -1;
}
