/*
 * Parses a decrypted transfer reply front to back: five fixed bytes, the reserved bytes, then the
 * data. Each length is checked against the bytes left before it is used, and a failure may leave
 * out partly filled.
 */
#include "protocol/XloginTransferReply.h"

#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "util/XloginLog.h"

bool XloginTransferReply::decode(const Bytes& plain, const Bytes& a1Key, XloginTransferReply& out) {
    out = XloginTransferReply{};
    if (plain.size() < 5) return false;
    out.cReplyCode = plain[0];
    out.cSubCmd = plain[1];
    out.wDataLen = readU16At(plain.data() + 2);
    std::size_t reserved = plain[4];
    XLOGIN_LOG(Info, "Tran Rsp cReplyCode = 0x%x subCmd = %u dataLen = %u resv = %zu", out.cReplyCode, out.cSubCmd,
               out.wDataLen, reserved);
    // The subtraction cannot wrap, since at least 5 bytes are present. With 12 bytes, up to 7 may
    // be reserved; 8 is refused.
    if (reserved > plain.size() - 5) return false;
    Bytes rest(plain.begin() + 5 + static_cast<std::ptrdiff_t>(reserved), plain.end());
    if (out.cSubCmd == 1 || out.cSubCmd == 2) {
        if (a1Key.size() != kXloginTeaKeySize || !teaDecryptBytes(rest, a1Key, out.data)) {
            XLOGIN_LOG(Error, "Tran Decrypt error");
            return false;
        }
    } else {
        out.data = rest;
    }
    if (out.cReplyCode != kReplyEcdhDisabled) return true;
    XLOGIN_LOG(Info, "ecdh disabled");
    // The list is read from the bytes as they arrived.
    std::size_t at = 0;
    if (rest.size() < 2) return false;
    std::uint16_t count = readU16At(rest.data());
    at = 2;
    for (std::uint16_t i = 0; i < count; ++i) {
        // at stays at or below rest.size(), because each value's length is checked before it is
        // skipped, so this unsigned subtraction cannot wrap either.
        if (rest.size() - at < 4) return false;
        std::uint16_t tag = readU16At(rest.data() + at);
        std::size_t length = readU16At(rest.data() + at + 2);
        at += 4;
        if (rest.size() - at < length) return false;
        if (tag == 0x172) {
            // packTransfer sends the signature back behind 6 bytes of its own under a one-byte
            // length: 6 + 249 = 255. If the tag repeats, the last value wins.
            if (length > kMaxBackSig) return false;
            out.ecdhBackSig = Bytes(rest.begin() + static_cast<std::ptrdiff_t>(at),
                                    rest.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        at += length;
    }
    return true;
}
