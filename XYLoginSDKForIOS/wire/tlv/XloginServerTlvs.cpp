/*
 * Decodes reply values by reading the fields in wire order and stopping at the first one that does
 * not fit. Fields read before such a failure keep their new values, so the object is only
 * meaningful when decode succeeded. Bytes behind the last known field are ignored.
 */
#include "tlv/XloginServerTlvs.h"

#include "util/XloginLog.h"

bool XloginTlv_0xa::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.u16(wErrorVer) && value.u16(wErrorCode) && value.text16(sErrorInfo);
    if (ok) XLOGIN_LOG(Info, "Tlv0xa sErrorInfo: %s", sErrorInfo.value_or("").c_str());
    return ok;
}

bool XloginTlv_0x17::decodeValue(XloginTlvValueReader& value) {
    // The && chain fixes the order: wResvLen must be read before it is used to skip the reserved
    // bytes.
    return value.u16(wDataVer) && value.u32(dwTime) && value.u32(dwClientIP) && value.u16(wClientPort) &&
           value.u16(wResvLen) && value.skip(wResvLen);
}

bool XloginTlv_0x150::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.u32(dwBitmap) && value.i8(cNet);
    if (ok) XLOGIN_LOG(Trace, "0x150 dwBitmap=0x%x cNet=%d", dwBitmap, cNet);
    return ok;
}

bool XloginTlv_0x173::decodeValue(XloginTlvValueReader& value) {
    // Clears what an earlier decode left, since a reply may name only one of the two hosts.
    sBinHost.reset();
    sHttpHost.reset();
    wBinPort = wHttpPort = 0;
    std::uint8_t version = 0;
    // Signed: a count byte of 0x80 or more is negative, so the loop reads no entry and the decode
    // succeeds.
    std::int8_t count = 0;
    if (!value.u8(version) || !value.i8(count)) return false;
    for (int i = 0; i < count; ++i) {
        std::uint8_t type = 0;
        XloginText host;
        std::uint16_t port = 0;
        if (!value.u8(type) || !value.text16(host) || !value.u16(port)) return false;
        // A later entry of the same type replaces the earlier one. Other types are read in full
        // and dropped, which keeps the next entry aligned.
        if (type == 1) {
            sBinHost = host;
            wBinPort = port;
            XLOGIN_LOG(Trace, "IPType(BIN):%d, Host:%s, Port:%d", type, host.value_or("").c_str(), port);
        } else if (type == 2) {
            sHttpHost = host;
            wHttpPort = port;
            XLOGIN_LOG(Trace, "IPType(HTTP):%d, Host:%s, Port:%d", type, host.value_or("").c_str(), port);
        }
    }
    return true;
}

bool XloginTlv_0x140::decodeValue(XloginTlvValueReader& value) {
    return value.u16(wDataVer) && value.text16(sLoginHost) && value.u16(vAvoviPort) && value.u16(wResvLen) &&
           value.skip(wResvLen);
}

bool XloginTlv_0x508::decodeValue(XloginTlvValueReader& value) {
    // Seven bytes are the flag (1), the time-out (4) and the count of buf (2). A shorter value is
    // refused before any field changes.
    if (value.left() < kMinValueLength) return false;
    if (!value.i8(cFlag) || !value.u32(dwTimeout) || !value.bytes16(buf)) return false;
    XLOGIN_LOG(Info, "cFlag=%d timeout=%d buf=[%zu]", cFlag, static_cast<int>(dwTimeout), buf.size());
    return true;
}
