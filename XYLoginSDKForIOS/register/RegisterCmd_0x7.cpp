/*
 * Asks about one account text and reads the notice, then the bound account if there is one. The
 * reply has neither result part nor token.
 */
#include "register/RegisterCmd_0x7.h"

#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "log/XyloginLogLine.h"

bool RegisterCmd_0x7::encodeBody(Bytes& body) {
    appendU8(body, cQueryType);
    if (!putShort(body, queryStr)) return false;
    appendU32(body, dwAppid);
    XYLOGIN_LOG(Trace, "cQueryType = %u dwAppid = %u", cQueryType, dwAppid);
    return true;
}

int RegisterCmd_0x7::decodeBody(XloginRecordReader& reader) {
    if (!decodeNoticeInfo(reader)) return -1;
    // More than 2 bytes means a u16 count and at least one byte after it.
    if (reader.remaining() > 2) {
        // A missing or short bound account still reads as success.
        std::string uin;
        if (reader.lenText(uin)) bindingUin = uin;
        XYLOGIN_LOG(Trace, "bindingUin len=%zu", bindingUin.value_or("").size());
    }
    return 0;
}
