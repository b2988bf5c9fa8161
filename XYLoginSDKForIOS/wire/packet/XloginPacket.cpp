/*
 * Builds and takes apart the login frame at both ends. A request goes out through frameRequest and
 * is read back by parseRequest. A reply made by frameReply is read in steps: readReplyHead on its
 * 16 opening bytes, readReplyRest on what the length field says is still to come, and
 * decryptReplyBody to open the cipher text. The methods are static and share nothing but the frame
 * constants, so an offset changed in a writer has to change in its reader too.
 */
#include "packet/XloginPacket.h"

#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"

std::optional<Bytes> XloginPacket::frameRequest(const XloginPkgHead& head, std::uint8_t keyType, const Bytes& bodyKey,
                                                const Bytes& publicKey, const Bytes& cipher) {
    // The 51 fixed bytes are start 1, length 2, client head 25, fixed byte 1, key type 1, body key
    // 16, version 2, key length 2 and end 1; a 33-byte public key with 104 cipher bytes gives 188.
    std::size_t total = kXloginRequestOverhead + publicKey.size() + cipher.size();
    if (total > 0xFFFF || bodyKey.size() != kXloginTeaKeySize) return std::nullopt;
    Bytes packet;
    packet.reserve(total);
    appendU8(packet, kXloginStx);
    appendU16(packet, static_cast<std::uint16_t>(total));
    head.encode(packet);
    appendU8(packet, 1);
    appendU8(packet, keyType);
    appendBytes(packet, bodyKey);
    appendU16(packet, kXloginKeyAgreementVersion);
    appendU16(packet, static_cast<std::uint16_t>(publicKey.size()));
    appendBytes(packet, publicKey);
    appendBytes(packet, cipher);
    appendU8(packet, kXloginEtx);
    return packet;
}

std::optional<XloginRequestPacket> XloginPacket::parseRequest(const Bytes& packet) {
    // The 51-byte minimum keeps the fixed-offset reads below inside the buffer; with an empty
    // public key and cipher, p ends exactly on the end byte.
    if (packet.size() < kXloginRequestOverhead || packet.front() != kXloginStx || packet.back() != kXloginEtx)
        return std::nullopt;
    if (readU16At(packet.data() + 1) != packet.size()) return std::nullopt;
    XloginRequestPacket request;
    const std::uint8_t* p = packet.data() + 3;
    request.clientHead.assign(p, p + kXloginClientHeadSize);
    p += kXloginClientHeadSize + 1;  // and the fixed byte
    request.keyType = *p++;
    request.bodyKey.assign(p, p + 16);
    p += 16;
    request.keyAgreementVersion = readU16At(p);
    std::uint16_t keyLength = readU16At(p + 2);
    p += 4;
    const std::uint8_t* bodyEnd = packet.data() + packet.size() - 1;
    if (keyLength > bodyEnd - p) return std::nullopt;
    request.publicKey.assign(p, p + keyLength);
    request.cipher.assign(p + keyLength, bodyEnd);
    return request;
}

bool XloginPacket::readReplyHead(const Bytes& head16, XloginPkgHead& head, std::uint16_t& totalLength) {
    if (head16.size() < kXloginReplyHeadRead || head16[0] != kXloginStx) return false;
    totalLength = readU16At(head16.data() + 1);
    const std::uint8_t* cursor = head16.data() + 3;
    std::int32_t left = static_cast<std::int32_t>(head16.size() - 3);
    if (head.decode(cursor, left) != 0) return false;
    // Totals of 16 or less are refused here, so a caller may subtract 16 without wrapping.
    return totalLength > kXloginReplyHeadRead;
}

bool XloginPacket::readReplyRest(const Bytes& rest, Bytes& cipher) {
    if (rest.empty() || rest.back() != kXloginEtx) return false;
    cipher.assign(rest.begin(), rest.end() - 1);
    return true;
}

bool XloginPacket::decryptReplyBody(const Bytes& cipher, const Bytes& shareKey, const Bytes& bodyKey, Bytes& plain,
                                    bool* usedBodyKey) {
    auto tryKey = [&](const Bytes& key) {
        if (key.size() < kXloginTeaKeySize || cipher.size() > 0x7fff0000u) return false;
        Bytes out(kXloginMaxPlainBody);
        // teaDecrypt takes the room through this variable and leaves the plain length in it. plain
        // is replaced only after success, so a failed first key leaves it untouched for the
        // second.
        std::int32_t room = static_cast<std::int32_t>(out.size());
        if (!teaDecrypt(cipher.data(), static_cast<std::int32_t>(cipher.size()), key.data(), out.data(), &room))
            return false;
        out.resize(static_cast<std::size_t>(room));
        plain = std::move(out);
        return true;
    };
    if (tryKey(shareKey)) {
        if (usedBodyKey) *usedBodyKey = false;
        return true;
    }
    if (tryKey(bodyKey)) {
        if (usedBodyKey) *usedBodyKey = true;
        return true;
    }
    return false;
}

std::optional<Bytes> XloginPacket::frameReply(const XloginServerPkgHead& head, const Bytes& cipher) {
    std::size_t total = 1 + 2 + kXloginServerHeadSize + cipher.size() + 1;
    if (total > 0xFFFF) return std::nullopt;
    Bytes packet;
    appendU8(packet, kXloginStx);
    appendU16(packet, static_cast<std::uint16_t>(total));
    appendU16(packet, head.wVersion);
    appendU16(packet, head.wCommand);
    appendU16(packet, head.wSeq_num);
    appendU32(packet, head.dwUin);
    appendU16(packet, head.wFlag);
    appendU8(packet, head.cRetryTimes);
    appendBytes(packet, cipher);
    appendU8(packet, kXloginEtx);
    return packet;
}
