/*
 * Builds the value bodies of the verification TLVs and parses the ones that come back. Encoders
 * append their fields in a fixed order to a fresh byte string; decoders pull theirs in the same
 * fashion from the shared reader and stop at the first field that does not fit. Nothing marks a
 * field inside a value, so the order of the calls is the format itself.
 */
#include "tlv/XloginVerifyTlvs.h"

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

// Comes to 6 bytes whatever the fields hold: 2 + 1 + 2 + 1.
std::optional<Bytes> XloginTlv_0x107::encodeValue() const {
    Bytes value;
    appendU16(value, wPicType);
    appendU8(value, cCapType);
    appendU16(value, wPicSize);
    appendU8(value, cPicRetType);
    return value;
}

std::optional<Bytes> XloginTlv_0x17a::encodeValue() const {
    XLOGIN_LOG(Info, "SmsAppID=%u", dwSmsAppId);
    Bytes value;
    appendU32(value, dwSmsAppId);
    return value;
}

// The braces make a string of one byte; with parentheses the number would be taken as a length.
std::optional<Bytes> XloginTlv_0x197::encodeValue() const { return Bytes{ucMobileType}; }

std::optional<Bytes> XloginTlv_0x17c::encodeValue() const {
    XLOGIN_LOG(Trace, "SmsCode=[%zu bytes]", sSmsCode.size());
    Bytes value;
    appendText16(value, sSmsCode);
    return value;
}

std::optional<Bytes> XloginTlv_0x198::encodeValue() const { return Bytes{ucVerifyType}; }

std::optional<Bytes> XloginTlv_0x180::encodeValue() const {
    Bytes value;
    appendText16(value, sCountryCode);
    appendText16(value, sPhone);
    return value;
}

std::optional<Bytes> XloginTlv_0x184::encodeValue() const {
    XLOGIN_LOG(Trace, "S2 len %zu", sMS2.size());
    return sMS2;
}

std::optional<Bytes> XloginTlv_0x191::encodeValue() const {
    XLOGIN_LOG(Info, "cCanWebVerify=%d", cCanWebVerify);
    return Bytes{cCanWebVerify};
}

// Four counted strings, then a u32 and two zero bytes. With all four empty the value is 4 * 2 + 4
// + 2 = 14 bytes.
std::optional<Bytes> XloginTlv_0x123::encodeValue() const {
    Bytes value;
    for (const Bytes* field : {&G, &N, &Y, &X}) appendBytes16(value, *field);
    appendU32(value, dwCalTime);
    appendU16(value, 0);
    return value;
}

bool XloginTlv_0x126::decodeValue(XloginTlvValueReader& value) { return value.u16(wVer) && value.bytes16(randData); }

// A short value can fail after the first fields are already overwritten, so the members count only
// when this returns true.
bool XloginTlv_0x129::decodeValue(XloginTlvValueReader& value) {
    bool ok = value.u32(dwTimeout) && value.u32(dwHoldTime) && value.text16(phoneNo);
    if (ok) XLOGIN_LOG(Trace, "holdtime %u, timeout %u", dwHoldTime, dwTimeout);
    return ok;
}

// Needs at least 2 + 2 + 4 + 2 + 2 = 12 bytes, the case of two empty texts.
bool XloginTlv_0x178::decodeValue(XloginTlvValueReader& value) {
    if (!value.text16(sCountryCode) || !value.text16(sPhoneNo)) return false;
    if (!value.u32(dwMbPhoneStatus) || !value.u16(wAvailMsgCnt) || !value.u16(wTimeLimit)) return false;
    XLOGIN_LOG(Info, "status=%u, MsgCnt=%u, TimeLimit=%u", dwMbPhoneStatus, wAvailMsgCnt, wTimeLimit);
    return true;
}

bool XloginTlv_0x179::decodeValue(XloginTlvValueReader& value) { return value.text16(sUnionVerifyUrl); }
