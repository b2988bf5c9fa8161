#include "LoginFakeServer.h"

#include "LoginFakeDevLock.h"
#include "LoginFakeLogReport.h"
#include "LoginFakeRegister.h"
#include "LoginFakeTickets.h"
#include "LoginFakeTransfer.h"

#include <tuple>
#include <vector>

#include "core/Clock.h"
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

// The value of the first item with the tag in a raw TLV list (count, items).
std::optional<Bytes> fakeLoginRawValue(const Bytes& list, std::uint16_t tag) {
    if (list.size() < 2) return std::nullopt;
    std::size_t at = 2;
    for (std::uint16_t left = readU16At(list.data()); left > 0 && at + 4 <= list.size(); --left) {
        const std::uint16_t itemTag = readU16At(list.data() + at);
        const std::size_t length = readU16At(list.data() + at + 2);
        if (at + 4 + length > list.size()) return std::nullopt;
        if (itemTag == tag) return Bytes(list.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                         list.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
        at += 4 + length;
    }
    return std::nullopt;
}

std::uint64_t fakeLoginPowMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t modulus) {
    std::uint64_t result = 1 % modulus;
    base %= modulus;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1) result = result * base % modulus;
        base = base * base % modulus;
    }
    return result;
}

Bytes fakeLoginNumberBytes(std::uint64_t value) {
    Bytes out;
    for (; value > 0; value >>= 8) out.insert(out.begin(), static_cast<std::uint8_t>(value & 0xFF));
    return out;
}

// A field with a u16 count; false when it runs past the value.
bool fakeLoginField16(const Bytes& value, std::size_t& at, Bytes& field) {
    if (at + 2 > value.size()) return false;
    const std::size_t length = readU16At(value.data() + at);
    if (at + 2 + length > value.size()) return false;
    field.assign(value.begin() + static_cast<std::ptrdiff_t>(at + 2),
                 value.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
    at += 2 + length;
    return true;
}

// A picture check with the verification page's ticket ends the prompt.
LoginFakeServer::Case fakeLoginWebVerifyCase(const Bytes& requestList, LoginFakeServer::Case scripted) {
    auto ticket = fakeLoginRawValue(requestList, 0x193);
    if (!ticket) return scripted;
    return *ticket == LoginFakeServer::webVerifyTicket() ? LoginFakeServer::Case::Success
                                                         : LoginFakeServer::Case::WrongPassword;
}

Bytes fakeLoginPasswordMd5(const std::string& password) {
    Bytes md5(16);
    md5Digest(md5.data(), reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    return md5;
}

Bytes fakeLoginList(const std::vector<Bytes>& items) {
    Bytes out;
    appendU16(out, static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) appendBytes(out, item);
    return out;
}

// A fresh A1 ticket of the account, as a client makes one: its key sits at
// bytes 51-66 of the plain text, which opens under MD5(password MD5 + number).
Bytes fakeLoginIssueA1(std::uint64_t uin, const Bytes& passwordMd5, Bytes& a1Key) {
    a1Key.assign(16, 0);
    randomBytes(a1Key.data(), a1Key.size());
    Bytes plain;
    appendU16(plain, 3);
    appendBytes(plain, Bytes(16, 0));
    appendU64(plain, uin);
    appendBytes(plain, Bytes(9, 0));
    appendBytes(plain, passwordMd5);
    appendBytes(plain, a1Key);
    appendBytes(plain, Bytes(8, 0));
    Bytes source = passwordMd5;
    appendU64(source, uin);
    Bytes key(16);
    md5Digest(key.data(), source.data(), source.size());
    return teaEncryptBytes(plain, key);
}

// The ticket bag of a granted quick login: the granting account's renewed
// TGTGT, and in TLV 0x169 a TGTGT of the same account for the asking app.
Bytes fakeLoginQuickLoginBag(std::uint64_t uin, const Bytes& passwordMd5) {
    Bytes ownKey, askingKey;
    const Bytes own = fakeLoginIssueA1(uin, passwordMd5, ownKey);
    const Bytes asking = fakeLoginIssueA1(uin, passwordMd5, askingKey);
    const Bytes picFree = toBytes("fake-no-pic-sig");
    const Bytes data = fakeLoginList(
        {fakeLoginItem(0x106, asking), fakeLoginItem(0x10c, askingKey), fakeLoginItem(0x16a, picFree)});
    return fakeLoginList({fakeLoginItem(0x106, own), fakeLoginItem(0x10c, ownKey), fakeLoginItem(0x16a, picFree),
                          fakeLoginItem(0x169, data)});
}
}  // namespace

LoginFakeServer::LoginFakeServer(std::uint64_t uin, std::string password, const Bytes& privateKey)
    : key_(privateKey.empty() ? XloginEcdh::generate() : XloginEcdh::fromPrivateKey(privateKey)),
      first_{uin, fakeLoginPasswordMd5(password)} {
    if (key_) transfer_ = std::make_unique<LoginFakeTransfer>(*key_);
    tickets_ = std::make_unique<LoginFakeTickets>();
    devLock_ = std::make_unique<LoginFakeDevLock>();
    register_ = std::make_unique<LoginFakeRegister>();
    logReport_ = std::make_unique<LoginFakeLogReport>();
    // Handlers run inside handle(), under the lock.
    if (transfer_) {
        transfer_->setRoleHandler(505, [this](const Bytes& payload, std::uint32_t) { return devLock_->answer(payload); });
        transfer_->setRoleHandler(95, [this](const Bytes& payload, std::uint32_t) { return register_->answer(payload); });
        transfer_->setRoleHandler(85, [this](const Bytes& payload, std::uint32_t) { return logReport_->answer(payload); });
    }
}

LoginFakeServer::~LoginFakeServer() = default;

void LoginFakeServer::addAccount(std::uint64_t uin, const std::string& password) {
    std::lock_guard lock(mutex_);
    others_.push_back({uin, fakeLoginPasswordMd5(password)});
}

const LoginFakeServer::Account& LoginFakeServer::accountOf(const Bytes& clientHead) const {
    // The head: version, command, sequence (two bytes each), then the number.
    if (clientHead.size() < 10) return first_;
    const std::uint32_t uin = readU32At(clientHead.data() + 6);
    for (const auto& account : others_) {
        if (account.uin == uin) return account;
    }
    return first_;
}

std::string LoginFakeServer::publicKeyHex() const { return key_ ? bytesToHexText(key_->publicKey(false)) : ""; }

void LoginFakeServer::setCase(Case scripted) {
    std::lock_guard lock(mutex_);
    case_ = scripted;
}

void LoginFakeServer::setBusyCount(int count) {
    std::lock_guard lock(mutex_);
    busyCount_ = count;
}

void LoginFakeServer::setRedirect(std::string binHost, std::uint16_t binPort, std::string httpHost,
                                  std::uint16_t httpPort) {
    std::lock_guard lock(mutex_);
    redirectBinHost_ = std::move(binHost);
    redirectBinPort_ = binPort;
    redirectHttpHost_ = std::move(httpHost);
    redirectHttpPort_ = httpPort;
}

std::size_t LoginFakeServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoginFakeServer::setChallengeOffset(std::optional<std::uint32_t> offset) {
    std::lock_guard lock(mutex_);
    challengeOffset_ = offset;
}

std::optional<std::uint64_t> LoginFakeServer::lastChallengeAnswer() const {
    std::lock_guard lock(mutex_);
    return lastChallengeAnswer_;
}

std::size_t LoginFakeServer::exchangeCount() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

void LoginFakeServer::setClock(std::function<double()> now) {
    std::lock_guard lock(clockMutex_);
    clock_ = std::move(now);
}

double LoginFakeServer::ticketNow() const {
    std::function<double()> clock;
    {
        std::lock_guard lock(clockMutex_);
        clock = clock_;
    }
    if (clock) return clock();
    return RealClock().now();
}

Bytes LoginFakeServer::issueTgt(std::uint64_t uin) const { return tickets_->issue(uin, ticketNow()); }

bool LoginFakeServer::isTgtOf(const Bytes& ticket, std::uint64_t uin) const {
    return tickets_->valid(ticket, uin, ticketNow());
}

Bytes LoginFakeServer::issueTgtgt(Bytes& key) const { return fakeLoginIssueA1(first_.uin, first_.passwordMd5, key); }

std::size_t LoginFakeServer::quickLoginCount() const {
    std::lock_guard lock(mutex_);
    return quickLogins_;
}

std::optional<Bytes> LoginFakeServer::handle(const Bytes& request) {
    std::lock_guard lock(mutex_);
    ++requests_;
    if (busyCount_ > 0) {
        --busyCount_;
        return std::nullopt;
    }
    if (transfer_ && LoginFakeTransfer::isTransfer(request)) return transfer_->answer(request);
    return answer(request, case_);
}

std::optional<Bytes> LoginFakeServer::answer(const Bytes& request, Case configured) {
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
    const Account& account = accountOf(packet->clientHead);
    std::vector<Ref<XloginTlvItem>> items;
    if (!XloginTlvList::decode(Bytes(body.begin() + 2, body.end()), XloginTlvList::loginFactory(), items))
        return std::nullopt;

    // The A1 ticket opens under MD5(password MD5 + account number).
    Bytes a1Key;
    for (const auto& item : items) {
        auto raw = std::dynamic_pointer_cast<XloginTlv_Buff>(item);
        if (!raw || raw->wTlvT != 0x106) continue;
        Bytes source = account.passwordMd5;
        appendU64(source, account.uin);
        Bytes key(16);
        md5Digest(key.data(), source.data(), source.size());
        Bytes a1;
        if (teaDecryptBytes(raw->acSigBuff, key, a1) && a1.size() >= 67) a1Key.assign(a1.begin() + 51, a1.begin() + 67);
        // An SMS-verified sign-in's A1 opens under the proof of its code check.
        else if (!smsVerifyProof_.empty() && teaDecryptBytes(raw->acSigBuff, smsVerifyProof_, a1) && a1.size() >= 67)
            a1Key.assign(a1.begin() + 51, a1.begin() + 67);
    }

    std::uint8_t replyCode = 0;
    Bytes list;
    // Requests without an A1 ticket (the verification steps) are answered
    // by the scripted case as they stand; a wrong A1 is a wrong password.
    bool hasA1 = false;
    for (const auto& item : items) hasA1 = hasA1 || item->wTlvT == 0x106;
    Case scripted = hasA1 && a1Key.empty() ? Case::WrongPassword : configured;
    if (!hasA1 && (scripted == Case::Success || scripted == Case::Redirect)) scripted = Case::Success;
    const Bytes requestList(body.begin() + 2, body.end());
    // An exchange by TGT: the tickets go out under the key the server gave
    // with that TGT, which the client stored beside it.
    if (auto tgt = fakeLoginRawValue(requestList, 0x10a)) {
        ++exchanges_;
        if (isTgtOf(*tgt, account.uin)) a1Key = ticketKey();
        else scripted = Case::WrongPassword;
        if (auto d2 = fakeLoginRawValue(requestList, 0x143)) {
            const Bytes d2Key = ticketD2Key();
            a1Key.assign(16, 0);
            md5Digest(a1Key.data(), d2Key.data(), d2Key.size());
            if (*d2 != ticketD2()) scripted = Case::WrongPassword;
        }
    }
    // The answer to a challenge: right exponent, success; otherwise refused.
    const bool challenged = challengeOffset_.has_value();
    const std::uint64_t expected = challenged ? kChallengeStart + *challengeOffset_ : 0;
    const std::uint64_t challengeY = challenged ? fakeLoginPowMod(kChallengeBase, expected, kChallengeModulus) : 0;
    if (auto answered = fakeLoginRawValue(requestList, 0x123)) {
        Bytes g, n, y, x;
        std::size_t at = 0;
        bool readable = fakeLoginField16(*answered, at, g) && fakeLoginField16(*answered, at, n) &&
                        fakeLoginField16(*answered, at, y) && fakeLoginField16(*answered, at, x) && x.size() <= 8;
        std::uint64_t exponent = 0;
        for (std::uint8_t byte : x) exponent = (exponent << 8) | byte;
        lastChallengeAnswer_ = readable ? std::optional<std::uint64_t>(exponent) : std::nullopt;
        const bool right = readable && challenged && exponent == expected && g == fakeLoginNumberBytes(kChallengeBase) &&
                           n == fakeLoginNumberBytes(kChallengeModulus) && y == fakeLoginNumberBytes(challengeY);
        scripted = right ? Case::Success : Case::WrongPassword;
    }
    scripted = fakeLoginWebVerifyCase(requestList, scripted);
    // The steps after a password login read their tickets under its A1 key.
    if (!a1Key.empty()) lastA1Key_ = a1Key;
    else a1Key = lastA1Key_.empty() ? Bytes(16, 0) : lastA1Key_;
    Bytes verifyContext = toBytes("fake-verify-context");
    if (auto step = verifyStepReply(readU16At(body.data()), requestList, a1Key, account)) {
        replyCode = step->first;
        list = std::move(step->second);
        scripted = Case::Success;
    } else switch (scripted) {
    case Case::Success:
    case Case::Redirect:
    case Case::Malformed:
    case Case::Truncated: {
        std::vector<Bytes> replyItems;
        if (readU16At(body.data()) == kQuickLoginSubCommand) {
            ++quickLogins_;
            replyItems.push_back(fakeLoginItem(0x119, teaEncryptBytes(fakeLoginQuickLoginBag(account.uin, account.passwordMd5), a1Key)));
        } else {
            Bytes listed = successList(a1Key, account);
            replyItems.push_back(Bytes(listed.begin() + 2, listed.end()));
        }
        if (scripted == Case::Redirect) {
            Bytes next;
            appendU8(next, 1);
            appendU8(next, 2);
            for (auto [type, host, port] : {std::tuple{1, redirectBinHost_, redirectBinPort_},
                                            std::tuple{2, redirectHttpHost_, redirectHttpPort_}}) {
                appendU8(next, static_cast<std::uint8_t>(type));
                appendU16(next, static_cast<std::uint16_t>(host.size()));
                appendBytes(next, host);
                appendU16(next, port);
            }
            replyItems.push_back(fakeLoginItem(0x173, next));
        }
        list = fakeLoginList(replyItems);
        break;
    }
    case Case::SmsPrompt: {
        replyCode = 160;
        Bytes phone;
        for (const char* field : {"86", "138****0000"}) {
            appendU16(phone, static_cast<std::uint16_t>(std::string(field).size()));
            appendBytes(phone, std::string(field));
        }
        appendU32(phone, 1);
        appendU16(phone, 5);
        appendU16(phone, 60);
        list = fakeLoginList({fakeLoginItem(0x104, verifyContext), fakeLoginItem(0x174, toBytes("fake-sms-cookie")),
                              fakeLoginItem(0x178, phone)});
        break;
    }
    case Case::Challenge: {
        replyCode = 3;
        Bytes numbers;
        for (std::uint64_t number : {kChallengeBase, kChallengeModulus, challengeY, kChallengeStart}) {
            const Bytes field = fakeLoginNumberBytes(number);
            appendU16(numbers, static_cast<std::uint16_t>(field.size()));
            appendBytes(numbers, field);
        }
        appendU16(numbers, 0);
        list = fakeLoginList({fakeLoginItem(0x104, verifyContext), fakeLoginItem(0x122, numbers)});
        break;
    }
    case Case::SecureGuid:
    case Case::SecureGuidSaltOnly: {
        replyCode = 204;
        std::vector<Bytes> items{fakeLoginItem(0x104, verifyContext), fakeLoginItem(0x402, toBytes("fake-secguid-salt"))};
        if (scripted == Case::SecureGuid) items.push_back(fakeLoginItem(0x403, toBytes("fake-secguid-seed")));
        list = fakeLoginList(items);
        break;
    }
    case Case::DeviceLock:
        replyCode = 220;
        list = fakeLoginList({fakeLoginItem(0x104, verifyContext)});
        break;
    case Case::Notice: {
        replyCode = 1;
        Bytes notice;
        appendU8(notice, 1);
        appendU32(notice, noticeTimeoutMs_.load());
        Bytes buf = toBytes("fake-notice");
        appendU16(notice, static_cast<std::uint16_t>(buf.size()));
        appendBytes(notice, buf);
        list = fakeLoginList({fakeLoginItem(0x508, notice)});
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
    case Case::PicturePrompt:
    case Case::WebVerifyPrompt: {
        replyCode = 2;
        Bytes picture;
        appendU16(picture, 2);
        appendBytes(picture, Bytes{0xCA, 0xFE});
        appendU16(picture, 4);
        appendBytes(picture, Bytes{0x89, 'P', 'N', 'G'});
        std::vector<Bytes> promptItems{fakeLoginItem(0x104, verifyContext), fakeLoginItem(0x105, picture)};
        if (scripted == Case::WebVerifyPrompt) promptItems.push_back(fakeLoginItem(0x192, toBytes(webVerifyUrl())));
        list = fakeLoginList(promptItems);
        break;
    }
    }
    Bytes plain;
    appendU16(plain, readU16At(body.data()));
    appendU8(plain, replyCode);
    appendBytes(plain, list);
    XloginServerPkgHead head;
    head.wCommand = kXloginCmdLogin;
    head.dwUin = static_cast<std::uint32_t>(account.uin);
    auto reply = XloginPacket::frameReply(head, teaEncryptBytes(plain, replyKey));
    if (!reply) return std::nullopt;
    if (scripted == Case::Malformed) reply->back() = 0x00;
    if (scripted == Case::Truncated) reply->resize(reply->size() / 2);
    return reply;
}

std::size_t LoginFakeServer::secGuidNegotiations() const {
    std::lock_guard lock(mutex_);
    return secGuidNegotiations_;
}

Bytes LoginFakeServer::successList(const Bytes& a1Key, const Account& account) const {
    Bytes number;
    appendU32(number, static_cast<std::uint32_t>(account.uin));
    appendU16(number, 0);
    appendU16(number, 0);
    // A password sign-in also hands a TGTGT, which the client remembers as
    // the account's password signature.
    Bytes tgtgtKey;
    const Bytes tgtgt = fakeLoginIssueA1(account.uin, account.passwordMd5, tgtgtKey);
    Bytes bag = fakeLoginList({fakeLoginItem(0x113, number), fakeLoginItem(0x10a, issueTgt(account.uin)),
                               fakeLoginItem(0x10d, ticketKey()), fakeLoginItem(0x114, ticketSt()),
                               fakeLoginItem(0x10e, ticketStKey()), fakeLoginItem(0x106, tgtgt),
                               fakeLoginItem(0x10c, tgtgtKey)});
    return fakeLoginList({fakeLoginItem(0x119, teaEncryptBytes(bag, a1Key))});
}

std::optional<std::pair<std::uint8_t, Bytes>> LoginFakeServer::verifyStepReply(std::uint16_t subCmd,
                                                                               const Bytes& requestList,
                                                                               const Bytes& a1Key,
                                                                               const Account& account) {
    const Bytes context = toBytes("fake-verify-context");
    const Bytes randData = toBytes("fake-sms-rand");
    Bytes number;
    appendU32(number, static_cast<std::uint32_t>(account.uin));
    appendU16(number, 0);
    appendU16(number, 0);
    Bytes salt;
    appendU64(salt, kSmsVerifySalt);
    Bytes limits;
    appendU8(limits, 0);
    appendU16(limits, 4);
    appendU16(limits, 90);
    switch (subCmd) {
    case 17: {  // the phone is checked: the code goes out
        if (!fakeLoginRawValue(requestList, 0x112)) return std::pair{std::uint8_t(1), fakeLoginList({})};
        Bytes verify;
        appendU16(verify, 1);
        appendU16(verify, static_cast<std::uint16_t>(randData.size()));
        appendBytes(verify, randData);
        return std::pair{std::uint8_t(0),
                         fakeLoginList({fakeLoginItem(0x104, context), fakeLoginItem(0x113, number),
                                        fakeLoginItem(0x126, verify), fakeLoginItem(0x183, salt),
                                        fakeLoginItem(0x181, toBytes("fake-sms-verify")),
                                        fakeLoginItem(0x182, limits)})};
    }
    case 19:  // a new code: the sign-in waits for it (reply code 208)
        return std::pair{std::uint8_t(208), fakeLoginList({fakeLoginItem(0x104, context), fakeLoginItem(0x182, limits)})};
    case 18: {  // the code: right, and the proof of its key is kept for the sign-in
        Bytes answer = fakeLoginRawValue(requestList, 0x127).value_or(Bytes{});
        Bytes proof = fakeLoginRawValue(requestList, 0x184).value_or(Bytes{});
        std::size_t at = 2;
        Bytes code, rand;
        const bool readable = answer.size() >= 2 && fakeLoginField16(answer, at, code) && fakeLoginField16(answer, at, rand);
        if (!readable || code != toBytes(kSmsVerifyCode) || rand != randData || proof.size() != 16)
            return std::pair{std::uint8_t(216), fakeLoginList({fakeLoginItem(0x104, context)})};
        smsVerifyProof_ = proof;
        return std::pair{std::uint8_t(0), fakeLoginList({fakeLoginItem(0x113, number), fakeLoginItem(0x183, salt)})};
    }
    case 20: {  // the secure GUID: the sign-in ends with its tickets
        auto secG = fakeLoginRawValue(requestList, 0x401);
        if (!secG || secG->size() != 16) return std::pair{std::uint8_t(1), fakeLoginList({})};
        ++secGuidNegotiations_;
        return std::pair{std::uint8_t(0), successList(a1Key, account)};
    }
    default: return std::nullopt;
    }
}

void LoginFakeServer::setTransferRoleHandler(
    std::uint32_t role, std::function<std::optional<Bytes>(const Bytes& payload, std::uint32_t uin)> handler) {
    std::lock_guard lock(mutex_);
    if (transfer_) transfer_->setRoleHandler(role, std::move(handler));
}

void LoginFakeServer::setTransferEcdhRefusals(int count) {
    std::lock_guard lock(mutex_);
    if (transfer_) transfer_->setEcdhRefusals(count);
}

std::size_t LoginFakeServer::transferCount() const {
    std::lock_guard lock(mutex_);
    return transfer_ ? transfer_->transferCount() : 0;
}

Bytes LoginFakeServer::lastTransferPayload() const {
    std::lock_guard lock(mutex_);
    return transfer_ ? transfer_->lastPayload() : Bytes{};
}

std::uint32_t LoginFakeServer::lastTransferRole() const {
    std::lock_guard lock(mutex_);
    return transfer_ ? transfer_->lastRole() : 0;
}

bool LoginFakeServer::lastTransferWasEcdh() const {
    std::lock_guard lock(mutex_);
    return transfer_ && transfer_->lastWasEcdh();
}

Bytes LoginFakeServer::lastTransferBackSig() const {
    std::lock_guard lock(mutex_);
    return transfer_ ? transfer_->lastBackSig() : Bytes{};
}

void LoginFakeServer::setDevLockStatusWithoutGuide(bool without) {
    std::lock_guard lock(mutex_);
    devLock_->setStatusWithoutGuide(without);
}

void LoginFakeServer::setDevLockForcedResult(std::uint32_t result) {
    std::lock_guard lock(mutex_);
    devLock_->setForcedResult(result);
}

std::size_t LoginFakeServer::devLockCloseCount() const {
    std::lock_guard lock(mutex_);
    return devLock_->closeCount();
}

std::vector<std::string> LoginFakeServer::loginReports() const {
    std::lock_guard lock(mutex_);
    return logReport_->reports();
}

void LoginFakeServer::setRegisterPhoneReply(std::uint8_t code) {
    std::lock_guard lock(mutex_);
    register_->setPhoneReply(code);
}

void LoginFakeServer::setRegisterUpSmsReceived(std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    register_->setUpSmsReceived(std::move(text));
}

void LoginFakeServer::setRegisterDefaultKey(Bytes key) {
    std::lock_guard lock(mutex_);
    register_->setDefaultKey(std::move(key));
}

std::vector<std::uint16_t> LoginFakeServer::registerCommands() const {
    std::lock_guard lock(mutex_);
    return register_->commands();
}

Bytes LoginFakeServer::registerLastDevicePassword() const {
    std::lock_guard lock(mutex_);
    return register_->lastDevicePassword();
}
