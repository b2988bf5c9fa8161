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
    bodyKey_ = Crypto::randomBytes(16);
    return XloginPacket::frameRequest(*head, kXloginKeyTypeEcdh, bodyKey_, publicKey_,
                                      teaEncryptBytes(plainBody, shareKey_))
        .value_or(Bytes{});
}

LoginFakeRawClient::Answer LoginFakeRawClient::read(const std::optional<Bytes>& reply) const {
    Answer answer;
    if (!reply || reply->size() < kXloginReplyHeadRead) return answer;
    XloginPkgHead head;
    std::uint16_t total = 0;
    Bytes cipher, plain;
    if (!XloginPacket::readReplyHead(Bytes(reply->begin(), reply->begin() + kXloginReplyHeadRead), head, total) ||
        total != reply->size() ||
        !XloginPacket::readReplyRest(Bytes(reply->begin() + kXloginReplyHeadRead, reply->end()), cipher) ||
        !XloginPacket::decryptReplyBody(cipher, shareKey_, bodyKey_, plain) || plain.size() < 5)
        return answer;
    answer.code = plain[2];
    answer.uin = head.serverHead().dwUin;
    answer.list.assign(plain.begin() + 3, plain.end());
    return answer;
}
