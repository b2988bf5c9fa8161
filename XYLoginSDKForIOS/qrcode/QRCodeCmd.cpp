/*
 * Frames and unframes the QR-code commands and stores the tickets they bring. encode asks the
 * subclass for its body first, because the head carries the total length, then writes the parts in
 * order. decode checks length and command in the head before the subclass sees any of the body,
 * and reports back how far it read. The remaining helpers serve the subclasses: length-prefixed
 * fields, TLV items, and storeTickets, which updates the shared ticket tables under their lock.
 */
#include "qrcode/QRCodeCmd.h"

#include "MemSig.h"
#include "packet/XloginByteCursor.h"
#include "platforminfo/XyloginPlatformInfo.h"
#include "store/MemUserAppidSig.h"
#include "store/XloginRecordReader.h"
#include "store/XyloginPlatformData.h"
#include "tlv/XloginTlvItem.h"
#include "tlv/XloginTlvValueReader.h"
#include "log/XyloginLogLine.h"

int QRCodeCmd::encode(Bytes& out) {
    Bytes body;
    // The length field has 16 bits and counts the frame too: 1 + 28 + 14 + 1 = 44 bytes, so the
    // longest body is 65491 bytes. The body is built in its own buffer, which is why a refusal
    // leaves out untouched.
    if (!encodeBody(body) || body.size() + kFrameSize > 0xFFFF) {
        XYLOGIN_LOG(Error, "QR cmd 0x%x: body does not fit the frame", wCmd);
        return -1;
    }
    // Must be set before the head is written below. A body of 10 bytes gives a length of 54.
    stDBPkgHead.wPkgLen = static_cast<std::uint16_t>(body.size() + kFrameSize);
    stDBPkgHead.wCommand = wCmd;
    stDBPkgHead.cDbID = 3;
    stDBPkgHead.dwClientIP = XyloginPlatformData::shared().facts().clientIp();
    appendU8(out, cStx);
    encodeQRCodeDBPkgHead(out);
    encodeQRCodeCldPkgHead(out);
    appendBytes(out, body);
    appendU8(out, cEtx);
    XYLOGIN_LOG(Trace, "stDBPkgHead.wPkgLen = %u stDBPkgHead.wCommand = %u", stDBPkgHead.wPkgLen, stDBPkgHead.wCommand);
    return 0;
}

// Order and widths are the wire format and add up to 28 bytes. decodeQRCodeDBPkgHead reads the
// same sequence, and kFrameSize counts it, so a change here has to be made in all three.
void QRCodeCmd::encodeQRCodeDBPkgHead(Bytes& out) const {
    const auto& h = stDBPkgHead;
    appendU16(out, h.wPkgLen);
    appendU16(out, h.wCommand);
    appendU16(out, h.wServerId);
    appendU32(out, h.dwClientIP);
    appendU16(out, h.wClientPort);
    appendU32(out, h.dwConnIP);
    appendU16(out, h.wConnPort);
    appendU32(out, h.dwInterfaceIP);
    appendU16(out, h.wInterfacePort);
    appendU8(out, h.cProcessSeq);
    appendU8(out, h.cDbID);
    appendU16(out, h.wPad);
}

bool QRCodeCmd::decodeQRCodeDBPkgHead(XloginRecordReader& reader) {
    auto& h = stDBPkgHead;
    // Stops at the first read that fails; the fields after it keep their earlier values.
    return reader.u16(h.wPkgLen) && reader.u16(h.wCommand) && reader.u16(h.wServerId) && reader.u32(h.dwClientIP) &&
           reader.u16(h.wClientPort) && reader.u32(h.dwConnIP) && reader.u16(h.wConnPort) &&
           reader.u32(h.dwInterfaceIP) && reader.u16(h.wInterfacePort) && reader.u8(h.cProcessSeq) &&
           reader.u8(h.cDbID) && reader.u16(h.wPad);
}

// Writes 2 + 4 + 8 = 14 bytes, the client share of kFrameSize, in the order decodeQRCodeCldPkgHead
// expects.
void QRCodeCmd::encodeQRCodeCldPkgHead(Bytes& out) const {
    appendU16(out, stCldPkgHead.wVersion);
    appendU32(out, stCldPkgHead.dwSeq);
    appendU64(out, stCldPkgHead.ddwUin);
}

bool QRCodeCmd::decodeQRCodeCldPkgHead(XloginRecordReader& reader) {
    return reader.u16(stCldPkgHead.wVersion) && reader.u32(stCldPkgHead.dwSeq) && reader.u64(stCldPkgHead.ddwUin);
}

int QRCodeCmd::decode(const std::uint8_t*& cursor, std::int32_t& left) {
    // The upper limit keeps the cast to 16 bits below exact, so the comparison with wPkgLen is a
    // true one.
    if (!cursor || left < 0 || left > 0xFFFF) return -1;
    XloginRecordReader reader(cursor, static_cast<std::size_t>(left));
    auto received = static_cast<std::uint16_t>(left);
    std::uint16_t requestCmd = wCmd;
    std::uint8_t stx = 0, etx = 0;
    std::uint16_t reservedLength = 0;
    int result = -1;
    // Reading the head overwrites the values encode put into stDBPkgHead, so after a decode it
    // describes the reply. The expected command therefore comes from wCmd.
    if (reader.u8(stx) && decodeQRCodeDBPkgHead(reader)) {
        if (stDBPkgHead.wPkgLen != received) {
            XYLOGIN_LOG(Error, "wPkgLen(%u) != PkgLen(%u)", received, stDBPkgHead.wPkgLen);
        } else if (stDBPkgHead.wCommand != requestCmd) {
            XYLOGIN_LOG(Error, "wCmd(%u) != PkgCmd(%u)", requestCmd, stDBPkgHead.wCommand);
        } else {
            // The reserved field has its own length and is stepped over unread, so the body starts
            // right after it whatever its size.
            if (decodeQRCodeCldPkgHead(reader) && reader.u16(reservedLength) && reader.skip(reservedLength)) {
                bool ok = decodeBody(reader);
                if (ok && (!expectsEtx() || reader.u8(etx))) result = 0;
            }
        }
    }
    // The caller's cursor moves past what was read, on failure as well. Only the argument check at
    // the top returns without moving it.
    cursor += reader.offset();
    left -= static_cast<std::int32_t>(reader.offset());
    return result;
}

bool QRCodeCmd::decodeItem(XloginRecordReader& reader, XloginTlvItem& item) {
    // The item advances a copy of the position, and the reader is then moved by the same distance.
    // This happens before the result is looked at, so the reader also follows an item that failed
    // part way.
    const std::uint8_t* at = reader.position();
    auto left = static_cast<std::int32_t>(reader.remaining());
    const std::uint8_t* start = at;
    int result = item.decode(at, left);
    reader.skip(static_cast<std::size_t>(at - start));
    return result >= 0;
}

bool QRCodeCmd::putLong(Bytes& out, const Bytes& bytes) {
    // Checked before anything is written, so a refused value leaves no half field in out. 65535
    // bytes is the longest value the 16-bit prefix can carry.
    if (bytes.size() > 0xFFFF) return false;
    appendU16(out, static_cast<std::uint16_t>(bytes.size()));
    appendBytes(out, bytes);
    return true;
}

bool QRCodeCmd::putLong(Bytes& out, const std::optional<std::string>& text) {
    // Absent text and empty text look the same on the wire: a length of 0 and no bytes.
    std::string value = text.value_or("");
    return putLong(out, Bytes(value.begin(), value.end()));
}

bool QRCodeCmd::readLongBytes(XloginRecordReader& reader, Bytes& out) { return reader.lenBytes(out); }

// The return value only says whether the bytes could be read. Text that is not UTF-8 still gives
// true, so callers have to check out as well.
bool QRCodeCmd::readLongText(XloginRecordReader& reader, std::optional<std::string>& out) {
    Bytes bytes;
    if (!reader.lenBytes(bytes)) return false;
    out = XloginTlvValueReader::utf8Text(bytes.data(), bytes.size());
    return true;
}

Ref<MemUserAppidSig> QRCodeCmd::initMemUserAppidSig() { return New<MemUserAppidSig>(); }

void QRCodeCmd::storeTickets(std::uint64_t account, const Bytes& tgtgtSig, const Bytes& tgtgtKey, std::uint32_t appid,
                             const std::optional<Bytes>& noPicSig, const std::vector<Ref<MemSig>>& extra) {
    auto& platform = XyloginPlatformData::shared();
    // Held to the end of the function, so the table changes, the file write and the config entries
    // happen as one step for others using this mutex.
    std::lock_guard tables(platform.tablesMutex());
    std::string text = std::to_string(account);
    auto& tickets = platform.sigFile().sigDictionary();
    // The lookup itself adds an empty entry for an unknown account, which is filled in just below.
    auto& user = tickets[text];
    if (!user) {
        user = initMemUserAppidSig();
        user->setUserUin(static_cast<std::uint32_t>(account));
        XYLOGIN_LOG(Trace, "uinStr=%s", text.c_str());
    }
    // The extra tickets go in before writeSigDataTofile, so that they are part of what is written.
    for (const auto& sig : extra) user->setSig(sig);
    platform.config().setLastLoginUserAccount(text);
    platform.sigFile().writeSigDataTofile();
    auto tgtgt = New<MemSig>("TGTGT", appid, tgtgtSig, tgtgtKey);
    XYLOGIN_LOG(Trace, "tmpTGTGT.dwAppid=%u", appid);
    auto key = platform.ksidStore().tgtgtKeyFromKeyChain();
    Bytes blob;
    // Without a key, or if encoding fails, only the password blob is skipped; the tickets stored
    // above stay.
    if (key && user->encodeUserPwdSig(tgtgt, *key, blob)) {
        XYLOGIN_LOG(Trace, "pwdsig len %zu", blob.size());
        platform.config().setSavePwdSigToConfig(blob, noPicSig, static_cast<std::uint32_t>(account));
    }
}
