/*
 * Builds login and transfer packets from parts the caller chooses and opens the replies to them.
 * The constructor agrees on a shared key with the server's public key; each request then goes
 * through framed(), which draws a new body key that read() needs later. Requests and replies
 * therefore have to alternate: once a second request is built, the reply to the first can no
 * longer be opened.
 */
#include "LoginFakeRawClient.h"

#include "LoginFakeTlv.h"

#include "crypto/XloginEcdh.h"
#include "crypto/XloginTea.h"
#include "foundation/Crypto.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "packet/XloginPkgHead.h"

std::optional<Bytes> LoginFakeRawClient::Answer::value(std::uint16_t tag) const { return LoginFakeTlv::value(list, tag); }

LoginFakeRawClient::LoginFakeRawClient(const std::string& serverPublicKeyHex) {
    XloginEcdhResult agreed;
    // On failure both keys stay empty, which is what usable() reports.
    if (XloginEcdh::initShareKey(serverPublicKeyHex, agreed) != 0) return;
    shareKey_ = agreed.shareKey;
    publicKey_ = agreed.publicKey;
}

Bytes LoginFakeRawClient::request(std::uint16_t subCmd, std::uint32_t uin, const std::vector<Bytes>& items) {
    Bytes body;
    appendU16(body, subCmd);
    appendBytes(body, LoginFakeTlv::list(items));
    return request(uin, body);
}

Bytes LoginFakeRawClient::request(std::uint32_t uin, const Bytes& plainBody) {
    auto head = XloginPkgHead::initWithVerWithEcdh(8001, 1, 1);
    head->setPkgUin(uin);
    return framed(*head, plainBody);
}

Bytes LoginFakeRawClient::transferRequest(std::uint32_t uin, const Bytes& transferBody) {
    auto head = XloginPkgHead::initWithVerWithEcdh(8001, 1, 1);
    head->setPkgCmd(kXloginCmdTransfer);
    head->setCmdVer(6);
    head->setPkgUin(uin);
    return framed(*head, transferBody);
}

Bytes LoginFakeRawClient::ticketedTransferBody(std::uint32_t role, const Bytes& st, const Bytes& stKey,
                                               const Bytes& payload) {
    Bytes timed;
    // Four zero bytes stand where the server time goes. They are sealed together with the payload,
    // so the receiver has to skip them after opening the block.
    appendU32(timed, 0);
    appendBytes(timed, payload);
    const Bytes block = teaEncryptBytes(timed, stKey);
    Bytes body{1};
    // This is the length of the sealed block, not of the payload, so the block has to be made
    // before the header fields are written.
    appendU16(body, static_cast<std::uint16_t>(block.size()));
    appendU32(body, 16);
    appendU32(body, role);
    appendU16(body, static_cast<std::uint16_t>(st.size()));
    appendBytes(body, st);
    appendU8(body, 0);
    appendBytes(body, block);
    return body;
}

Bytes LoginFakeRawClient::framed(const XloginPkgHead& head, const Bytes& plainBody) {
    bodyKey_ = Crypto::randomBytes(16);
    // The body is sealed under the agreed key, while the body key travels in the frame for the
    // reply. A packet that cannot be framed comes back empty.
    return XloginPacket::frameRequest(head, kXloginKeyTypeEcdh, bodyKey_, publicKey_,
                                      teaEncryptBytes(plainBody, shareKey_))
        .value_or(Bytes{});
}

LoginFakeRawClient::Answer LoginFakeRawClient::read(const std::optional<Bytes>& reply) const {
    Answer answer;
    if (!reply || reply->size() < kXloginReplyHeadRead) return answer;
    XloginPkgHead head;
    std::uint16_t total = 0;
    Bytes cipher, plain;
    // The order matters: the head gives the total length, which must equal the bytes received
    // before the rest is cut out and decrypted. The plain text needs five bytes: sub-command (2),
    // code (1) and the item count (2).
    if (!XloginPacket::readReplyHead(Bytes(reply->begin(), reply->begin() + kXloginReplyHeadRead), head, total) ||
        total != reply->size() ||
        !XloginPacket::readReplyRest(Bytes(reply->begin() + kXloginReplyHeadRead, reply->end()), cipher) ||
        !XloginPacket::decryptReplyBody(cipher, shareKey_, bodyKey_, plain) || plain.size() < 5)
        return answer;
    answer.code = plain[2];
    answer.uin = head.serverHead().dwUin;
    // The list keeps its leading count, the form in which Answer::value() searches it.
    answer.list.assign(plain.begin() + 3, plain.end());
    return answer;
}
