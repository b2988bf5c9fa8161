/*
 * Requests a QR picture and reads back its signature, image and timing. The caller adds ready-made
 * TLV objects, encodeBody lets each one write itself, and decodeBody builds objects from the reply
 * tags and copies out what it needs. Unlike the verify and confirm commands, it compares no
 * account number.
 */
#include "qrcode/QRCodeCmd_0x31.h"

#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "tlv/QRCodeTlvFactory.h"
#include "tlv/QRCodeTlvs.h"
#include "log/XyloginLogLine.h"

void QRCodeCmd_0x31::addReqTlv(std::uint16_t tag, const Ref<XloginTlv>& tlv) {
    if (!tlv) return;
    auto [it, added] = reqTlvList.insert_or_assign(std::to_string(tag), tlv);
    (void)it;
    if (added) ++wTlvNum;
}

bool QRCodeCmd_0x31::encodeBody(Bytes& body) {
    if (!putLong(body, reserved)) return false;
    appendU32(body, dwAppid);
    appendU64(body, ddwUin);
    appendU8(body, cLoginSigType);
    if (!putLong(body, loginSig)) return false;
    appendU16(body, static_cast<std::uint16_t>(reqTlvList.size()));
    XYLOGIN_LOG(Info, "wTmpTlvNum=%zu", reqTlvList.size());
    // The keys are decimal strings, so items go out in text order, not numeric order: tags 22, 27
    // and 102 are written as 102, 22, 27.
    for (const auto& [tag, tlv] : reqTlvList)
        if (tlv->encode(body) < 0) return false;
    return true;
}

bool QRCodeCmd_0x31::decodeBody(XloginRecordReader& reader) {
    if (!reader.u32(dwAppid) || !reader.u8(cResult)) return false;
    // Results 0 and 2 both carry a picture; QRCodeSdk reports 2 through showQrPic_succWithPush.
    // Other results carry an error text, and reading it counts as a successful decode.
    if (cResult != 0 && cResult != 2) {
        if (!readLongText(reader, errMsg)) return false;
        XYLOGIN_LOG(Info, "wLen = %zu, errMsg %s", errMsg.value_or("").size(), errMsg.value_or("").c_str());
        return true;
    }
    std::uint16_t count = 0;
    if (!readLongBytes(reader, qrSig) || !reader.u16(count)) return false;
    XYLOGIN_LOG(Info, "wQrSigLen = %zu wRspTlvNum %d", qrSig.size(), count);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        if (!reader.u16(tag)) return false;
        auto tlv = QRCodeTlvFactory::initTlvWithTag(tag);
        if (!tlv) return false;
        // An item's own failure is not the reply's: the next tag read decides.
        decodeItem(reader, *tlv);
        if (auto expiry = as<QRCodeTlv_28>(tlv)) {
            dwExpireTime = expiry->dwExpireTime;
            wQueryTime = expiry->wQueryTime;
        } else if (auto picture = as<QRCodeTlv_23>(tlv)) {
            qrPicData = picture->acQrPicBuf;
        } else {
            XYLOGIN_LOG(Error, "TLV not exist,%d", tag);
        }
    }
    return true;
}
