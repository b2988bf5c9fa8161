/*
 * Asks for the state of a shown QR code and takes in the tickets of a confirmed one. The caller
 * fills the fields and adds wanted tags before encode, which calls encodeBody. After decode it has
 * to look at cResult, since a refusal also decodes successfully. On success the plain tags end up
 * in rspTlvList and the ticket parts go to storeTickets.
 */
#include "qrcode/QRCodeCmd_0x12.h"

#include "MemSig.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "tlv/QRCodeTlvFactory.h"
#include "tlv/QRCodeTlvs.h"
#include "log/XyloginLogLine.h"

bool QRCodeCmd_0x12::addReqTlv(std::uint16_t tag) {
    if (awTlvFieled.size() >= kMaxWantedTags) return false;
    awTlvFieled.push_back(tag);
    // Mirrors the list size for readers of the field; encodeBody takes the count from the list
    // itself.
    wTlvFieldNum = static_cast<std::uint16_t>(awTlvFieled.size());
    return true;
}

void QRCodeCmd_0x12::addRspTlv(std::uint16_t tag, const std::optional<Bytes>& value) {
    if (value) rspTlvList[std::to_string(tag)] = *value;
}

bool QRCodeCmd_0x12::encodeBody(Bytes& body) {
    if (!putLong(body, reserved)) return false;
    appendU32(body, dwAppid);
    if (!putLong(body, qrSig)) return false;
    appendU64(body, ddwUin);
    appendU8(body, cLoginSigType);
    if (!putLong(body, loginSig)) return false;
    appendU16(body, static_cast<std::uint16_t>(awTlvFieled.size()));
    for (std::uint16_t tag : awTlvFieled) appendU16(body, tag);
    return true;
}

bool QRCodeCmd_0x12::decodeBody(XloginRecordReader& reader) {
    if (!reader.u32(dwAppid) || !reader.u8(cResult)) return false;
    XYLOGIN_LOG(Trace, "dwAppid=%u cResult=%d", dwAppid, cResult);
    // A refusal carries no account or tags that are read here. Returning true keeps the frame
    // valid, and nothing is stored.
    if (cResult != 0) {
        XYLOGIN_LOG(Info, "error cResult = %d", cResult);
        errMsg = std::string();
        return true;
    }
    rspTlvList.clear();
    std::uint16_t count = 0;
    if (!reader.u64(ddwUin) || !reader.u32(dwSigTime) || !reader.u16(count)) return false;
    Bytes a1, a1Key;
    std::optional<Bytes> noPicSig;
    std::vector<Ref<MemSig>> extra;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        if (!reader.u16(tag)) return false;
        // These three have their own TLV classes, which read length and value themselves. Their
        // contents are kept in locals and do not appear in rspTlvList.
        if (tag == 24 || tag == 30 || tag == 25) {
            auto tlv = QRCodeTlvFactory::initTlvWithTag(tag);
            if (!tlv) return false;
            decodeItem(reader, *tlv);
            if (auto sig = as<QRCodeTlv_24>(tlv)) a1 = sig->acXya1;
            if (auto key = as<QRCodeTlv_30>(tlv)) a1Key = key->acXya1_key;
            if (auto noPic = as<QRCodeTlv_25>(tlv)) noPicSig = noPic->acNoPicSig;
            continue;
        }
        Bytes value;
        if (!reader.lenBytes(value)) return false;
        XYLOGIN_LOG(Trace, "QRCode 0x12 T=%hu L=%zu", tag, value.size());
        rspTlvList[std::to_string(tag)] = value;
        // Tag 101 is used twice: its bytes stay in rspTlvList under "101" and are also stored as a
        // ticket.
        if (tag == 101) extra.push_back(New<MemSig>("TGTQR", dwAppid, value));
    }
    // Runs after the loop because ticket and key arrive as separate tags in whatever order. A
    // reply that breaks off at a tag number or plain value returns earlier and stores nothing.
    storeTickets(ddwUin, a1, a1Key, dwAppid, noPicSig, extra);
    return true;
}
