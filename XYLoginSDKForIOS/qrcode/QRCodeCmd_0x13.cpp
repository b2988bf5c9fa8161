/*
 * Builds the verify request for a scanned code and reads the server's answer into the same object.
 * The caller fills the public fields, wanted tags and request items, and encodeBody then writes
 * them in a fixed wire order. decodeBody sorts the reply items: two kinds go to the shared
 * XyloginPlatformData, the others into rspTlvDataDic for later lookup.
 */
#include "qrcode/QRCodeCmd_0x13.h"

#include "packet/XloginByteCursor.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginPlatformData.h"
#include "log/XyloginLogLine.h"

bool QRCodeCmd_0x13::addReqTlv(std::uint16_t tag) {
    if (awTlvFieled.size() >= kMaxWantedTags) return false;
    awTlvFieled.push_back(tag);
    wTlvNum = static_cast<std::uint16_t>(awTlvFieled.size());
    return true;
}

// An absent value leaves the map alone and does not erase an earlier entry, while an empty one is
// stored as an empty item.
void QRCodeCmd_0x13::setTlv(std::uint16_t tag, const std::optional<Bytes>& data) {
    if (data) reqTlvDataDic[tag] = *data;
}

bool QRCodeCmd_0x13::encodeBody(Bytes& body) {
    stCldPkgHead.ddwUin = ddwUin;
    if (!putLong(body, reserved)) return false;
    appendU32(body, dwAppid);
    appendU64(body, ddwUin);
    if (!putLong(body, qrCodeSig) || !putLong(body, clientSt)) return false;
    appendBytes(body, guid);
    appendU8(body, cPlatForm);
    appendU16(body, wAppVersion);
    appendU8(body, cLoginSigType);
    appendU16(body, static_cast<std::uint16_t>(awTlvFieled.size()));
    for (std::uint16_t tag : awTlvFieled) {
        appendU16(body, tag);
        XYLOGIN_LOG(Trace, "T=%u", tag);
    }
    appendU16(body, static_cast<std::uint16_t>(reqTlvDataDic.size()));
    for (const auto& [tag, value] : reqTlvDataDic) {
        appendU16(body, tag);
        if (!putLong(body, value)) return false;
        XYLOGIN_LOG(Trace, "T=%u, L=%zu", tag, value.size());
    }
    return true;
}

bool QRCodeCmd_0x13::decodeBody(XloginRecordReader& reader) {
    std::uint64_t replyUin = 0;
    if (!reader.u64(replyUin)) return false;
    if (replyUin != ddwUin) {
        XYLOGIN_LOG(Error, "rspUin(%llu) != reqUin(%llu)", static_cast<unsigned long long>(replyUin),
                   static_cast<unsigned long long>(ddwUin));
        return false;
    }
    if (!reader.u8(cResult)) return false;
    // A refusal still counts as a decoded reply once its text is read; the caller tells it from
    // success by cResult.
    if (cResult != 0) return readLongText(reader, errMsg);
    std::uint16_t count = 0;
    if (!reader.u32(dwStTime) || !readLongText(reader, appName) || !reader.u16(count)) return false;
    auto& platform = XyloginPlatformData::shared();
    for (std::uint16_t i = 0; i < count; ++i) {
        std::uint16_t tag = 0;
        Bytes value;
        if (!reader.u16(tag) || !reader.lenBytes(value)) return false;
        // An empty tag 26 fails this test, is not tag 13 either, and so lands in rspTlvDataDic.
        // Otherwise the first byte is kept for needsPasswordTicket, which looks for exactly 1.
        if (tag == 26 && !value.empty()) {
            platform.qrState().needWta1 = value[0];
            XYLOGIN_LOG(Trace, "needWta1=%d", value[0]);
        } else if (tag == 13) {
            platform.identity().setSaveRandSeedToConfig(value, static_cast<std::uint32_t>(ddwUin));
        } else {
            rspTlvDataDic[tag] = value;
        }
    }
    return true;
}
