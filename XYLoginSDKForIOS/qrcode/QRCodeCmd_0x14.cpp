/*
 * Asks the server to confirm a scanned code and turns a successful reply into stored tickets.
 * encodeBody writes the fields and items the caller set; decodeBody matches the account, reads the
 * result, deciphers the block and passes its items to storeTickets. The key is shared state that
 * QRCodeSdk::passwordTicketEntries sets while the request is built, so it must still be in place
 * when the reply arrives.
 */
#include "qrcode/QRCodeCmd_0x14.h"

#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginPlatformData.h"
#include "tlv/QRCodeTlvFactory.h"
#include "tlv/QRCodeTlvs.h"
#include "log/XyloginLogLine.h"

void QRCodeCmd_0x14::setTlv(std::uint16_t tag, const std::optional<Bytes>& data) {
    if (data) reqTlvDataDic[tag] = *data;
}

// Replaces the whole map, so it has to run before setTlv; items set earlier are lost.
void QRCodeCmd_0x14::setTlvDic(const std::optional<std::map<std::uint16_t, Bytes>>& items) {
    if (items) reqTlvDataDic = *items;
}

bool QRCodeCmd_0x14::encodeBody(Bytes& body) {
    stCldPkgHead.ddwUin = ddwUin;
    if (!putLong(body, reserved)) return false;
    appendU32(body, dwAppid);
    appendU64(body, ddwUin);
    if (!putLong(body, qrCodeSig) || !putLong(body, clientSt)) return false;
    appendU8(body, cLoginSigType);
    appendU16(body, static_cast<std::uint16_t>(reqTlvDataDic.size()));
    for (const auto& [tag, value] : reqTlvDataDic) {
        appendU16(body, tag);
        if (!putLong(body, value)) return false;
    }
    return true;
}

bool QRCodeCmd_0x14::decodeBody(XloginRecordReader& reader) {
    // Reset for each decode because expectsEtx reads it: that turns false only after a successful
    // reply with an empty block.
    emptyBlock_ = false;
    std::uint64_t replyUin = 0;
    if (!reader.u64(replyUin)) return false;
    if (replyUin != ddwUin) {
        XYLOGIN_LOG(Error, "rspUin(%llu) != reqUin(%llu)", static_cast<unsigned long long>(replyUin),
                   static_cast<unsigned long long>(ddwUin));
        return false;
    }
    if (!reader.u8(cResult)) return false;
    XYLOGIN_LOG(Info, "0x14 return cResult=%d", cResult);
    if (cResult != 0) return readLongText(reader, errMsg);
    Bytes block;
    if (!reader.u32(dwStTime) || !readLongText(reader, appName) || !reader.lenBytes(block)) return false;
    if (block.empty()) {
        emptyBlock_ = true;
        return true;
    }
    const Bytes& key = XyloginPlatformData::shared().qrState().scan_A1Key;
    Bytes plain;
    // The key can be empty when no password ticket was decoded, so its size is tested before it is
    // used.
    if (key.size() != kXloginTeaKeySize || !teaDecryptBytes(block, key, plain)) {
        XYLOGIN_LOG(Error, "0x14 Decrypt error");
        return false;
    }
    XYLOGIN_LOG(Info, "0x14 Decrypt ok");
    XloginRecordReader inner(plain);
    std::uint16_t count = 0;
    if (!inner.u16(count)) {
        XYLOGIN_LOG(Error, "0x14  decode fail. len %zu", plain.size());
        return false;
    }
    Bytes a1, a1Key;
    std::optional<Bytes> noPicSig;
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        if (!inner.u16(tag)) return false;
        auto tlv = QRCodeTlvFactory::initTlvWithTag(tag);
        if (!tlv) return false;
        decodeItem(inner, *tlv);
        if (auto sig = as<QRCodeTlv_24>(tlv)) a1 = sig->acXya1;
        else if (auto k = as<QRCodeTlv_30>(tlv)) a1Key = k->acXya1_key;
        else if (auto noPic = as<QRCodeTlv_25>(tlv)) noPicSig = noPic->acNoPicSig;
        else XYLOGIN_LOG(Error, "TLV not exist,%d", tag);
    }
    // Reached only after the loop has gone through the announced count, so a reply that breaks off
    // at a tag stores no tickets.
    storeTickets(ddwUin, a1, a1Key, dwAppid, noPicSig, {});
    return true;
}
