/*
 * Writes the client head into a request and reads the server head out of a reply. One object
 * serves both directions: encode uses the client fields, while decode fills only server_, so
 * reading a reply does not change what the next request sends.
 */
#include "packet/XloginPkgHead.h"

#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

Ref<XloginPkgHead> XloginPkgHead::initWithVer(std::uint16_t version, std::uint32_t pubNo, std::uint32_t clientType) {
    auto head = New<XloginPkgHead>();
    head->wVersion_ = version;
    head->dwPubNo_ = pubNo;
    head->dwClientType_ = clientType;
    head->cCmdVer_ = 0;
    return head;
}

Ref<XloginPkgHead> XloginPkgHead::initWithVerWithEcdh(std::uint16_t version, std::uint32_t pubNo,
                                                      std::uint32_t clientType) {
    auto head = initWithVer(version, pubNo, clientType);
    head->cCmdVer_ = 7;
    return head;
}

bool XloginPkgHead::resetHead() {
    cRetryTimes_ = 0;
    dwInstanceID_ = 0;
    return true;
}

// The ten fields take 2+2+2+4+1+1+1+4+4+4 = 25 bytes, the size parseRequest cuts out as the client
// head; a field added here shifts what follows it in the frame.
int XloginPkgHead::encode(Bytes& out) const {
    appendU16(out, wVersion_);
    appendU16(out, wCommand_);
    appendU16(out, wSeq_num_);
    appendU32(out, dwUin_);
    appendU8(out, cExtVer_);
    appendU8(out, cCmdVer_);
    appendU8(out, cRetryTimes_);
    appendU32(out, dwClientType_);
    appendU32(out, dwPubNo_);
    appendU32(out, dwInstanceID_);
    XLOGIN_LOG(Trace, "stClientPkgHead.wVersion = %u wCommand = %u cCmdVer = %u", wVersion_, wCommand_, cCmdVer_);
    return 0;
}

int XloginPkgHead::decode(const std::uint8_t*& cursor, std::int32_t& left) {
    if (!cursor || left < 0) return -1;
    XloginReadCursor reader(cursor, static_cast<std::size_t>(left));
    XloginServerPkgHead head;
    // The reader and left advance together. On a short field the cursor stays after the last whole
    // field and server_ keeps its former value, since head is copied only once all six fields are
    // read.
    if (bufGetU16(reader, &left, head.wVersion) || bufGetU16(reader, &left, head.wCommand) ||
        bufGetU16(reader, &left, head.wSeq_num) || bufGetU32(reader, &left, head.dwUin) ||
        bufGetU16(reader, &left, head.wFlag) || bufGetU8(reader, &left, head.cRetryTimes)) {
        cursor = reader.pos;
        return -1;
    }
    cursor = reader.pos;
    server_ = head;
    return 0;
}
