#include "LoginFakeServer.h"

#include <vector>

#include "crypto/XloginCodec.h"
#include "crypto/XloginEcdh.h"
#include "crypto/XloginTea.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "tlv/XloginTlvList.h"
#include "tlv/XloginTlv_Buff.h"

namespace {
Bytes fakeLoginItem(std::uint16_t tag, const Bytes& value) {
    Bytes out;
    appendU16(out, tag);
    appendU16(out, static_cast<std::uint16_t>(value.size()));
    appendBytes(out, value);
    return out;
}

Bytes fakeLoginList(const std::vector<Bytes>& items) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) appendBytes(out, item);
    return out;
}
}  // namespace

LoginFakeServer::LoginFakeServer(std::uint64_t uin, std::string password)
    : key_(XloginEcdh::generate()), uin_(uin), passwordMd5_(16) {
    md5Digest(passwordMd5_.data(), reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
}

LoginFakeServer::~LoginFakeServer() = default;

std::string LoginFakeServer::publicKeyHex() const { return key_ ? bytesToHexText(key_->publicKey(false)) : ""; }

std::optional<Bytes> LoginFakeServer::handle(const Bytes& request) {
    auto packet = XloginPacket::parseRequest(request);
    if (!packet || !key_) return std::nullopt;
    Bytes replyKey = packet->bodyKey;
    if (packet->keyType == kXloginKeyTypeEcdh) {
        auto shareKey = key_->shareKeyWith(packet->publicKey);
        if (!shareKey) return std::nullopt;
        replyKey = *shareKey;
    }
    Bytes body;
    if (!teaDecryptBytes(packet->cipher, replyKey, body) || body.size() < 4) return std::nullopt;
    std::vector<Ref<XloginTlvItem>> items;
    if (!XloginTlvList::decode(Bytes(body.begin() + 2, body.end()), XloginTlvList::loginFactory(), items))
        return std::nullopt;

    // The A1 ticket opens under MD5(password MD5 + account number).
    Bytes a1Key;
    for (const auto& item : items) {
        auto raw = std::dynamic_pointer_cast<XloginTlv_Buff>(item);
        if (!raw || raw->wTlvT != 0x106) continue;
        Bytes source = passwordMd5_;
        appendU64(source, uin_);
        Bytes key(16);
        md5Digest(key.data(), source.data(), source.size());
        Bytes a1;
        if (teaDecryptBytes(raw->acSigBuff, key, a1) && a1.size() >= 67) a1Key.assign(a1.begin() + 51, a1.begin() + 67);
    }

    std::uint8_t replyCode = 0;
    Bytes list;
    Case scripted = a1Key.empty() ? Case::WrongPassword : case_;
    switch (scripted) {
    case Case::Success:
    case Case::Malformed:
    case Case::Truncated: {
        Bytes account;
        appendU32(account, static_cast<std::uint32_t>(uin_));
        appendU16(account, 0);
        appendU16(account, 0);
        Bytes bag = fakeLoginList({fakeLoginItem(0x113, account), fakeLoginItem(0x10a, ticketTgt()),
                                   fakeLoginItem(0x10d, ticketKey())});
        list = fakeLoginList({fakeLoginItem(0x119, teaEncryptBytes(bag, a1Key))});
        break;
    }
    case Case::WrongPassword: {
        replyCode = 1;
        Bytes text;
        appendU16(text, 1);
        appendU16(text, 0x10);
        for (const char* field : {"登录失败", "帐号或密码错误"}) {
            appendU16(text, static_cast<std::uint16_t>(std::string(field).size()));
            appendBytes(text, std::string(field));
        }
        appendU16(text, 0);
        appendU16(text, 0);
        list = fakeLoginList({fakeLoginItem(0x146, text)});
        break;
    }
    case Case::PicturePrompt: {
        replyCode = 2;
        Bytes picture;
        appendU16(picture, 2);
        appendBytes(picture, Bytes{0xCA, 0xFE});
        appendU16(picture, 4);
        appendBytes(picture, Bytes{0x89, 'P', 'N', 'G'});
        list = fakeLoginList({fakeLoginItem(0x105, picture)});
        break;
    }
    }
    Bytes plain;
    appendU16(plain, readU16At(body.data()));
    appendU8(plain, replyCode);
    appendBytes(plain, list);
    XloginServerPkgHead head;
    head.wCommand = kXloginCmdLogin;
    head.dwUin = static_cast<std::uint32_t>(uin_);
    auto reply = XloginPacket::frameReply(head, teaEncryptBytes(plain, replyKey));
    if (!reply) return std::nullopt;
    if (scripted == Case::Malformed) reply->back() = 0x00;
    if (scripted == Case::Truncated) reply->resize(reply->size() / 2);
    return reply;
}
