/*
 * Answers a transfer request by taking off its layers in turn: the frame and its key form, the
 * body under replyKey, then for type 1 the block under the ticket's key. A request that fails
 * before the body opens gets no packet, while later failures get an encrypted refusal. The members
 * that describe the last transfer are updated along the way, so a refused request can leave some
 * of them from an earlier one.
 */
#include "LoginFakeTransfer.h"

#include "crypto/XloginEcdh.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"

namespace {
constexpr std::size_t kFakeTransferCmdAt = 5;
// The 3 counts the start byte and the u16 length before the head.
constexpr std::size_t kFakeTransferCmdVerAt = 3 + 11;
constexpr std::size_t kFakeTransferBodyKeyAt = 3 + kXloginClientHeadSize;
constexpr std::uint8_t kFakeTransferEcdhCmdVer = 6;

// A reader that fails once the bytes run out.
struct FakeTransferReader {
    const Bytes& bytes;
    std::size_t at = 0;
    bool u8(std::uint8_t& out) {
        if (at + 1 > bytes.size()) return false;
        out = bytes[at++];
        return true;
    }
    bool u16(std::uint16_t& out) {
        if (at + 2 > bytes.size()) return false;
        out = readU16At(bytes.data() + at);
        at += 2;
        return true;
    }
    bool u32(std::uint32_t& out) {
        if (at + 4 > bytes.size()) return false;
        out = readU32At(bytes.data() + at);
        at += 4;
        return true;
    }
    bool take(std::size_t count, Bytes& out) {
        if (at + count > bytes.size()) return false;
        out.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
        return true;
    }
};
}  // namespace

bool LoginFakeTransfer::isTransfer(const Bytes& request) {
    return request.size() > kFakeTransferBodyKeyAt && readU16At(request.data() + kFakeTransferCmdAt) == kXloginCmdTransfer;
}

std::optional<Bytes> LoginFakeTransfer::answer(const Bytes& request) {
    if (!isTransfer(request) || request.back() != kXloginEtx || readU16At(request.data() + 1) != request.size())
        return std::nullopt;
    const bool ecdhForm = request[kFakeTransferCmdVerAt] == kFakeTransferEcdhCmdVer;
    Bytes replyKey, cipher;
    bool shareKey = false;
    if (ecdhForm) {
        auto packet = XloginPacket::parseRequest(request);
        if (!packet) return std::nullopt;
        // Command version 6 alone does not mean key agreement: the packet's key type decides
        // between an agreed key and the packet's body key.
        shareKey = packet->keyType == kXloginKeyTypeEcdh;
        if (shareKey) {
            auto agreed = key_.shareKeyWith(packet->publicKey);
            if (!agreed) return std::nullopt;
            replyKey = *agreed;
        } else {
            replyKey = packet->bodyKey;
        }
        cipher = packet->cipher;
    } else {
        // The key takes 16 bytes and the end byte one, which the cipher range below leaves out.
        if (request.size() < kFakeTransferBodyKeyAt + 16 + 1) return std::nullopt;
        replyKey.assign(request.begin() + kFakeTransferBodyKeyAt, request.begin() + kFakeTransferBodyKeyAt + 16);
        cipher.assign(request.begin() + kFakeTransferBodyKeyAt + 16, request.end() - 1);
    }
    Bytes body;
    if (!teaDecryptBytes(cipher, replyKey, body)) return std::nullopt;

    XloginServerPkgHead head;
    head.wCommand = kXloginCmdTransfer;
    head.dwUin = readU32At(request.data() + 3 + 6);
    auto frame = [&](std::uint8_t code, std::uint8_t subCmd, const Bytes& data) {
        Bytes plain{code, subCmd};
        appendU16(plain, static_cast<std::uint16_t>(data.size()));
        appendU8(plain, 0);
        appendBytes(plain, data);
        return XloginPacket::frameReply(head, teaEncryptBytes(plain, replyKey));
    };

    // Counted once the body opens, so refused transfers count and those that cannot be decrypted
    // do not.
    ++transfers_;
    if (ecdhForm && ecdhRefusals_ > 0) {
        --ecdhRefusals_;
        Bytes list;
        appendU16(list, 1);
        // A list of one item: 2 bytes of count, 4 of tag and length and the 13 of backSig() make
        // 19.
        appendU16(list, 0x172);
        appendU16(list, static_cast<std::uint16_t>(backSig().size()));
        appendBytes(list, backSig());
        return frame(0xB4, 0, list);
    }

    FakeTransferReader reader{body};
    std::uint8_t type = 0, extLength = 0;
    std::uint16_t blockLength = 0, stLength = 0;
    std::uint32_t appid = 0, role = 0;
    Bytes st, ext, block;
    // blockLength is read near the start but its bytes come last, after st and ext; the chain
    // stops at the first field that runs short.
    if (!reader.u8(type) || !reader.u16(blockLength) || !reader.u32(appid) || !reader.u32(role) ||
        !reader.u16(stLength) || !reader.take(stLength, st) || !reader.u8(extLength) || !reader.take(extLength, ext) ||
        !reader.take(blockLength, block))
        return frame(kReplyRefused, 0, {});
    lastWasEcdh_ = shareKey;
    lastBackSig_.clear();
    // Two bytes of ext are passed over, then come tag and length, so the value begins at 6.
    if (ext.size() >= 6 && readU16At(ext.data() + 2) == 0x172) lastBackSig_.assign(ext.begin() + 6, ext.end());

    const bool withSt = type == 1;
    Bytes timed, stKey;
    std::uint32_t proved = 0;
    if (withSt) {
        auto key = ticketKey_ ? ticketKey_(st, head.dwUin) : std::nullopt;
        if (!key || !teaDecryptBytes(block, *key, timed)) return frame(kReplyRefused, 0, {});
        stKey = std::move(*key);
        // Only now, with the block opened under the ticket's key, is the head's account taken as
        // proved.
        proved = head.dwUin;
    } else {
        timed = block;
    }
    if (timed.size() < 4) return frame(kReplyRefused, 0, {});
    lastRole_ = role;
    // The first 4 bytes are not payload: 12 opened bytes hand 8 to the handler.
    lastPayload_.assign(timed.begin() + 4, timed.end());

    std::optional<Bytes> data = lastPayload_;
    if (auto it = handlers_.find(role); it != handlers_.end()) data = it->second(lastPayload_, proved);
    if (!data) return frame(kReplyRefused, 0, {});
    // Encrypted twice: here under the ticket's key, then in frame() under replyKey.
    if (withSt) return frame(0, 1, teaEncryptBytes(*data, stKey));
    return frame(0, 0, *data);
}
