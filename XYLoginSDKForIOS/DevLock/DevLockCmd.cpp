/*
 * Builds device-lock request packets and parses replies into devLockTlvList_, the table that links
 * one step to the next. Each of the four request builders sets wMsgType, writes an item count and
 * the items into a separate body, and lets finishPacket frame it. A reply goes through
 * decodeDevLockHead and then decodeDevLockTlvList on the same cursor, after which the getters read
 * the table. The SMS request and check need the 0x8 item, so a reply that carries it has to be
 * decoded first. Decoding also overwrites head fields from which the next request is written.
 */
#include "DevLock/DevLockCmd.h"

#include <atomic>

#include "XloginErrInfo.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginPlatformData.h"
#include "tlv/DevLockTlv_Factory.h"
#include "tlv/DevLockTlvs.h"
#include "log/XyloginLogLine.h"

namespace {
// Numbers the requests of every command of the process.
std::atomic<std::uint32_t> gDevLockSeq{0};

// Hex digits come out in lower case, so tag 0xB is stored as "0xb" and lookups must spell it that
// way. The longest key, "0xffff", fits the buffer.
std::string devLockKey(std::uint16_t tag) {
    char text[12];
    std::snprintf(text, sizeof text, "0x%x", tag);
    return text;
}
}  // namespace

// The ticket source is kept by reference and must outlive the command.
DevLockCmd::DevLockCmd(std::uint32_t appId, std::uint32_t subAppId, std::uint32_t smsAppId, XloginTicketSource& source)
    : dwAppId(appId), dwSubAppId(subAppId), dwSmsAppId(smsAppId), source_(source) {
    wLocalID = static_cast<std::uint16_t>(XyloginPlatformInfo::shared().lang);
    auto config = as<Tlv_0x5_SmsConfig>(DevLockTlv_Factory::initTlvWithTag(5));
    // Stored once here because encodeAskDevLockSms needs it; resetProtocol spares this item for
    // the same reason.
    if (config) {
        config->dwSmsAppId = smsAppId;
        addBasicTlv(config);
    }
}

// wMsgType is not cleared, as each request builder sets it. Dropping the 0x8 item makes the SMS
// request and check return -2 until a new one is stored.
void DevLockCmd::resetProtocol() {
    dwUin = 0;
    wSysType = 0;
    cEncrypt = 0;
    cReTry = 0;
    // erase returns the next valid iterator, so the loop never advances from a removed entry.
    for (auto it = devLockTlvList_.begin(); it != devLockTlvList_.end();)
        it = it->first == "0x5" ? std::next(it) : devLockTlvList_.erase(it);
    XYLOGIN_LOG(Info, "devLock list: %zu items", devLockTlvList_.size());
}

Ref<DevLockTlv_base> DevLockCmd::item(const std::string& key) const {
    auto it = devLockTlvList_.find(key);
    return it == devLockTlvList_.end() ? nullptr : it->second;
}

// A null item is ignored and still gives true.
bool DevLockCmd::addBasicTlv(const Ref<DevLockTlv_base>& tlv) {
    if (tlv) devLockTlvList_[devLockKey(tlv->wTlvT)] = tlv;
    return true;
}

// A name with no known number comes back unchanged.
std::string DevLockCmd::getUinAccount(const std::string& account) const {
    if (!source_.isNameAccount(account)) return account;
    return source_.uinForName(account).value_or(account);
}

// Appends the 0x2 item to the body. Tickets are looked up by number, so a name account is first
// resolved through the source. A missing ticket is only logged: the item is then sent without
// sLoginKey, and -1 is kept for an item that cannot be created or encoded.
int DevLockCmd::addClientAppInfoTlv(const std::string& account, Bytes& body) const {
    Ref<MemSig> tgt;
    if (source_.isNameAccount(account)) {
        auto uin = source_.uinForName(account);
        if (!uin) {
            XYLOGIN_LOG(Warn, "CAN NOT GetSig in Mem for Appid %u %s", dwAppId, account.c_str());
        } else {
            XYLOGIN_LOG(Info, "Find name account in Mem for %s", account.c_str());
            tgt = source_.sigByAppid(*uin, dwAppId, "TGT");
            if (!tgt) XYLOGIN_LOG(Warn, "CAN NOT GeSig TGT in Mem for Appid %u %s", dwAppId, account.c_str());
        }
    } else {
        tgt = source_.sigByAppid(account, dwAppId, "TGT");
        if (!tgt) XYLOGIN_LOG(Warn, "CAN NOT Sig TGT in Mem for Appid %u %s", dwAppId, account.c_str());
    }
    auto info = as<Tlv_0x2_AppInfo>(DevLockTlv_Factory::initTlvWithTag(2));
    if (!info) return -1;
    info->dwAppId = dwAppId;
    info->dwSubAppId = dwSubAppId;
    if (tgt) info->sLoginKey = tgt->sig;
    auto& wire = XyloginPlatformInfo::shared();
    info->sGUID = wire.guid;
    info->sAppName = XyloginDeviceFacts::appMainBundleIndentify();
    info->sSdkVersion = XyloginDeviceFacts::kSdkVersion;
    info->sPlatform = wire.devType;
    info->sOsVersion = wire.iosVer;
    return info->encode(body) < 0 ? -1 : 0;
}

// Writes 110 bytes; the start byte from finishPacket completes the 111 of kHeadSize.
// decodeDevLockHead reads the same layout, so a change of field order or width must be made in
// both, and in kHeadSize.
int DevLockCmd::encodeDevLockHead(Bytes& packet, std::uint16_t packetLength) {
    // fetch_add returns the value before the increment, and the builder has already advanced the
    // counter once. The first packet of a process therefore carries 1 and the next 3, if no other
    // build comes between. The atomic keeps numbers distinct across commands on different threads.
    std::uint32_t seq = gDevLockSeq.fetch_add(1);
    appendU16(packet, packetLength);
    appendU32(packet, dwUin);
    appendU16(packet, wSysType);
    appendU16(packet, wMsgType);
    appendU32(packet, dwAppId);
    appendU32(packet, 0);
    appendU16(packet, 0);
    appendU32(packet, 0);
    appendU16(packet, 0);
    appendU32(packet, seq);
    appendU32(packet, 0);
    appendU32(packet, 0);
    appendU16(packet, wLocalID);
    appendU16(packet, 0);
    appendU16(packet, wDevLockVer);
    appendU8(packet, 0);
    appendU8(packet, 0);
    packet.insert(packet.end(), 64, 0);
    XYLOGIN_LOG(Trace, "wBodyLen = %u dwUin = %u wMsgType = %u dwAppId = %u iDevLockSeq++ = %u", packetLength, dwUin,
               wMsgType, dwAppId, seq);
    return 0;
}

int DevLockCmd::finishPacket(Bytes& packet, const Bytes& body) {
    XYLOGIN_LOG(Info, "len:%zu", body.size());
    appendU8(packet, kStartByte);
    // The length covers the whole packet, both marker bytes included: a body of 50 bytes gives 50
    // + 111 + 1 = 162.
    encodeDevLockHead(packet, static_cast<std::uint16_t>(body.size() + kHeadSize + 1));
    appendBytes(packet, body);
    appendU8(packet, kEndByte);
    return 0;
}

int DevLockCmd::encodeQueryDevLockStatus(const std::string& account, Bytes& packet) {
    wMsgType = wMsgType_QueryStatus;
    gDevLockSeq.fetch_add(1);
    Bytes body;
    // Item count of the body; it must match the number of items appended after it.
    appendU16(body, 1);
    if (addClientAppInfoTlv(account, body) != 0) return -1;
    return finishPacket(packet, body);
}

int DevLockCmd::closeDevLockSec(const std::string& account, Bytes& packet) {
    wMsgType = wMsgType_CloseStatus;
    gDevLockSeq.fetch_add(1);
    Bytes body;
    appendU16(body, 1);
    if (addClientAppInfoTlv(account, body) != 0) return -1;
    return finishPacket(packet, body);
}

// Returns -2 when either stored item is missing or fails to encode. Items go into the local body
// first, so the caller's packet stays untouched on failure.
int DevLockCmd::encodeAskDevLockSms(const std::string& /*account*/, Bytes& packet) {
    wMsgType = wMsgType_GetSms;
    gDevLockSeq.fetch_add(1);
    auto querySig = item("0x8"), smsConfig = item("0x5");
    if (!querySig || !smsConfig) return -2;
    Bytes body;
    appendU16(body, 2);
    if (querySig->encode(body) < 0 || smsConfig->encode(body) < 0) return -2;
    XYLOGIN_LOG(Info, "encode tlv 0x8, tlvnum=1");
    XYLOGIN_LOG(Info, "encode tlv 0x5, tlvnum=2");
    return finishPacket(packet, body);
}

int DevLockCmd::encodeCheckDevLockSms(const std::string& account, Bytes& packet, const std::optional<std::string>& code,
                                      const std::optional<Bytes>& sppKey) {
    wMsgType = wMsgType_CheckSms;
    gDevLockSeq.fetch_add(1);
    auto querySig = item("0x8");
    if (!querySig) return -2;
    // An empty code or key counts as absent, so no empty item is sent.
    bool withCode = code && !code->empty(), withKey = sppKey && !sppKey->empty();
    Bytes body;
    // The count is written ahead of the items, so it must use the same conditions as the appends
    // below: 0x8 and 0x2 always, plus one each for code and key. A code without a key gives 3.
    appendU16(body, static_cast<std::uint16_t>(2 + (withCode ? 1 : 0) + (withKey ? 1 : 0)));
    if (querySig->encode(body) < 0) return -2;
    XYLOGIN_LOG(Info, "encode tlv 0x8, tlvnum=1");
    if (addClientAppInfoTlv(account, body) != 0) return -1;
    if (withCode) {
        auto smsCode = as<Tlv_0x7_VerifySmsCode>(DevLockTlv_Factory::initTlvWithTag(7));
        if (!smsCode) return -1;
        smsCode->sSmsCode = *code;
        if (smsCode->encode(body) < 0) return -1;
    }
    if (withKey) {
        // Built for this packet only and not stored, so getSppKey still returns the key from the
        // table.
        auto key = DevLockTlv_Buf::initWithTag(0xB);
        key->acSigBuff = *sppKey;
        if (key->encode(body) < 0) return -1;
    }
    return finishPacket(packet, body);
}

// cursor and left move only on success, but head fields read before a failure keep their new
// values.
int DevLockCmd::decodeDevLockHead(const std::uint8_t*& cursor, std::int32_t& left) {
    if (!cursor || left < 0) return -1;
    XloginRecordReader reader(cursor, static_cast<std::size_t>(left));
    std::uint8_t start = 0;
    std::uint16_t length = 0;
    if (!reader.u8(start) || !reader.u16(length)) return -1;
    XYLOGIN_LOG(Info, "len=%u", length);
    if (start != kStartByte) {
        XYLOGIN_LOG(Error, "STX error: %x", start);
        return -2;
    }
    std::int32_t remaining = static_cast<std::int32_t>(reader.remaining());
    // Three bytes, the start byte and the length, are already read. A 162-byte packet leaves 159,
    // and 159 + 3 must equal the length field, so left has to cover exactly one whole packet.
    if (length != remaining + 3) {
        XYLOGIN_LOG(Error, "DevLock return pkg len error, recv=%d, pkghead=%u", remaining + 3, length);
        return -3;
    }
    std::uint8_t encrypt = 0, retry = 0;
    if (!reader.u32(dwUin) || !reader.u16(wSysType) || !reader.u16(wMsgType) || !reader.u32(dwAppId)) return -1;
    XYLOGIN_LOG(Info, "UIN:%u, SysType:%u, msgType:%u, AppId:%u", dwUin, wSysType, wMsgType, dwAppId);
    // The 12 skipped bytes are the four zero fields (4 + 2 + 4 + 2) that encodeDevLockHead writes
    // before the sequence number.
    if (!reader.skip(12) || !reader.u32(dwPkgSeq)) return -1;
    XYLOGIN_LOG(Info, "Seq=%u", dwPkgSeq);
    if (!reader.skip(8) || !reader.u16(wLocalID) || !reader.skip(2) || !reader.u16(wDevLockVer)) return -1;
    XYLOGIN_LOG(Info, "LocalID=%u, ver=%u", wLocalID, wDevLockVer);
    if (!reader.u8(encrypt) || !reader.u8(retry)) return -1;
    cEncrypt = static_cast<std::int8_t>(encrypt);
    cReTry = static_cast<std::int8_t>(retry);
    if (!reader.skip(64)) {
        XYLOGIN_LOG(Error, "left len:%zu too little.", reader.remaining());
        return -3;
    }
    // Moves past the 111 head bytes, so the cursor stands on the item count that
    // decodeDevLockTlvList expects.
    cursor += reader.offset();
    left -= static_cast<std::int32_t>(reader.offset());
    return 0;
}

// Expects the cursor at the two-byte item count.
bool DevLockCmd::decodeDevLockTlvList(const std::uint8_t*& cursor, std::int32_t& left) {
    if (!cursor || left < 2) return false;
    std::uint16_t count = readU16At(cursor);
    cursor += 2;
    left -= 2;
    XYLOGIN_LOG(Info, "DevLockRsp wTlvNum = %d", count);
    for (std::uint16_t i = 0; i < count; ++i) {
        if (left < 2) return false;
        std::uint16_t tag = readU16At(cursor);
        cursor += 2;
        left -= 2;
        XYLOGIN_LOG(Info, "******** Decode tlv t = 0x%x", tag);
        auto tlv = DevLockTlv_Factory::initTlvWithTag(tag);
        // The tag is consumed here, so decode starts right after it and has to move cursor and
        // left past the item for the next round. A tag the factory gives no item for ends the
        // whole list, since its extent is not known here.
        if (!tlv || tlv->decode(cursor, left) < 0) {
            XYLOGIN_LOG(Error, "!!!!! Decode tlv t = 0x%x Failed.", tag);
            return false;
        }
        // A later item with the same tag replaces the earlier one, also one left from a previous
        // reply.
        addBasicTlv(tlv);
    }
    return true;
}

std::optional<Bytes> DevLockCmd::getQuerySig() const {
    auto sig = as<DevLockTlv_Buf>(item("0x8"));
    if (!sig) {
        XYLOGIN_LOG(Error, "tlv_QuerySig missing.");
        return std::nullopt;
    }
    if (sig->acSigBuff.empty()) {
        XYLOGIN_LOG(Error, "QuerySig is empty:%zu.", sig->acSigBuff.size());
        return std::nullopt;
    }
    return sig->acSigBuff;
}

// Both outputs are written only when the 0x6 item is present; on false they keep their old values.
bool DevLockCmd::getSmsInfo(std::uint16_t* availMsgCnt, std::uint16_t* timeLimit) const {
    if (!availMsgCnt || !timeLimit) {
        XYLOGIN_LOG(Error, "Input param error, msgcnt:%p, timelimit:%p.", static_cast<void*>(availMsgCnt),
                   static_cast<void*>(timeLimit));
        return false;
    }
    auto info = as<Tlv_0x6_SmsInfo>(item("0x6"));
    if (!info) {
        XYLOGIN_LOG(Error, "tlv_smsinfo nil.");
        return false;
    }
    *availMsgCnt = info->wAvailMsgCnt;
    *timeLimit = info->wTimeLimit;
    return true;
}

// The 0x3 item must be present as well as the key, but its cAllowSet value is only logged: a value
// other than 1 does not hold the key back.
std::optional<Bytes> DevLockCmd::getSppKey() const {
    auto setup = as<Tlv_0x3_DevSetupInfo>(item("0x3"));
    auto key = as<DevLockTlv_Buf>(item("0xb"));
    if (!setup || !key) {
        XYLOGIN_LOG(Error, "tlv_setup=%d, tlv_sppkey=%d.", setup ? 1 : 0, key ? 1 : 0);
        return std::nullopt;
    }
    if (setup->cAllowSet != 1) XYLOGIN_LOG(Error, "Warnning, cAllowSet=%d, but not 1.", setup->cAllowSet);
    if (key->acSigBuff.empty()) {
        XYLOGIN_LOG(Error, "SppKey is empty:%zu.", key->acSigBuff.size());
        return std::nullopt;
    }
    return key->acSigBuff;
}

// True means that the reply carried a 0x1 item, not that the server reported success; the caller
// must look at result.
bool DevLockCmd::getServerResult(std::uint32_t& result, XloginErrInfo* tips) const {
    if (!tips) {
        XYLOGIN_LOG(Error, "Input param error, tips:nil.");
        return false;
    }
    auto response = as<Tlv_0x1_CommRsp>(item("0x1"));
    if (!response) {
        XYLOGIN_LOG(Error, "tlv_response nil.");
        return false;
    }
    result = response->dwRetCode;
    // Only the low 16 bits fit here: a code of 65537 would become 1, while result keeps the full
    // value.
    tips->wErrorCode = static_cast<std::uint16_t>(response->dwRetCode);
    tips->sErrorTitle = response->sErrorTitle.value_or("");
    tips->sErrorMsg = response->sErrorMsg;
    tips->wErrorAddType = response->wErrorInfoType;
    tips->sErrorAdd = response->sErrorInfo.value_or("");
    return true;
}
