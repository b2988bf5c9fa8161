/*
 * Decrypts a login request, runs its sub-command against the accounts, tickets and open exchanges,
 * and encrypts the reply under the same key. handle() takes mutex_ for the whole request, and
 * everything below it relies on that: transfers go to their role handlers, the rest to answer(). A
 * sign-in proves an A1 ticket and then plays the configured case, which gives tickets at once or
 * opens an exchange in verifications_ that verifyStep() continues. The guard limits wrong
 * passwords and SMS codes on both paths. The ticket functions stay outside mutex_, so handlers can
 * call them during a request.
 */
#include "LoginFakeServer.h"

#include "LoginFakeDevLock.h"
#include "LoginFakeLogReport.h"
#include "LoginFakeRegister.h"
#include "LoginFakeSignInGuard.h"
#include "LoginFakeTickets.h"
#include "LoginFakeTlv.h"
#include "LoginFakeTransfer.h"
#include "LoginFakeVerifications.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Clock.h"
#include "crypto/XloginCodec.h"
#include "crypto/XloginEcdh.h"
#include "crypto/XloginTea.h"
#include "foundation/Crypto.h"
#include "packet/XloginByteCursor.h"
#include "packet/XloginPacket.h"
#include "tlv/XloginTlvList.h"

namespace {
// Sub-commands of the login command.
constexpr std::uint16_t kFakeLoginCheckPictureSubCommand = 2;
constexpr std::uint16_t kFakeLoginRefreshPictureSubCommand = 3;
constexpr std::uint16_t kFakeLoginNameSubCommand = 4;
constexpr std::uint16_t kFakeLoginChallengeSubCommand = 6;
constexpr std::uint16_t kFakeLoginCheckSmsSubCommand = 7;
constexpr std::uint16_t kFakeLoginRefreshSmsSubCommand = 8;
constexpr std::uint16_t kFakeLoginPasswordSubCommand = 9;
constexpr std::uint16_t kFakeLoginTgtExchangeSubCommand = 10;
constexpr std::uint16_t kFakeLoginD2ExchangeSubCommand = 11;
constexpr std::uint16_t kFakeLoginA1ExchangeSubCommand = 15;
constexpr std::uint16_t kFakeLoginSmsVerifyPhoneSubCommand = 17;
constexpr std::uint16_t kFakeLoginSmsVerifyCodeSubCommand = 18;
constexpr std::uint16_t kFakeLoginSmsVerifyRefreshSubCommand = 19;
constexpr std::uint16_t kFakeLoginSecureGuidSubCommand = 20;

// Reply codes.
constexpr std::uint8_t kFakeLoginReplyWrongPassword = 1;
constexpr std::uint8_t kFakeLoginReplyPicture = 2;
constexpr std::uint8_t kFakeLoginReplyChallenge = 3;
constexpr std::uint8_t kFakeLoginReplyAccountError = 5;
constexpr std::uint8_t kFakeLoginReplyInfoError = 6;
constexpr std::uint8_t kFakeLoginReplyOperationTimeout = 9;
constexpr std::uint8_t kFakeLoginReplyFrequencyLimit = 10;
constexpr std::uint8_t kFakeLoginReplySmsPrompt = 160;
constexpr std::uint8_t kFakeLoginReplySmsFrequencyLimit = 161;
constexpr std::uint8_t kFakeLoginReplySmsCodeError = 163;
constexpr std::uint8_t kFakeLoginReplySecureGuid = 204;
constexpr std::uint8_t kFakeLoginReplySmsVerifyCode = 208;
constexpr std::uint8_t kFakeLoginReplySmsVerifyCodeError = 216;
constexpr std::uint8_t kFakeLoginReplyDeviceLock = 220;

// Square-and-multiply over the bits of the exponent. Products are taken in 64 bits, so the modulus
// must be non-zero and no larger than 32 bits. For 3^5 mod 7 the result goes 1, 3, 3, 5 while the
// base goes 3, 2, 4.
std::uint64_t fakeLoginPowMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t modulus) {
    std::uint64_t result = 1 % modulus;
    base %= modulus;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1) result = result * base % modulus;
        base = base * base % modulus;
    }
    return result;
}

// The shortest big-endian form: 258 gives the bytes 1, 2, and zero gives no bytes. Comparisons
// with this form therefore fail for a number sent with leading zeros.
Bytes fakeLoginNumberBytes(std::uint64_t value) {
    Bytes out;
    for (; value > 0; value >>= 8) out.insert(out.begin(), static_cast<std::uint8_t>(value & 0xFF));
    return out;
}

// A field with a u16 count; false when it runs past the value.
bool fakeLoginField16(const Bytes& value, std::size_t& at, Bytes& field) {
    // The position moves on only when the whole field fits. From position 0, the bytes 00 02 AB CD
    // give the field AB CD and position 4.
    if (at + 2 > value.size()) return false;
    const std::size_t length = readU16At(value.data() + at);
    if (at + 2 + length > value.size()) return false;
    field.assign(value.begin() + static_cast<std::ptrdiff_t>(at + 2),
                 value.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
    at += 2 + length;
    return true;
}

Bytes fakeLoginPasswordMd5(const std::string& password) {
    Bytes md5(16);
    md5Digest(md5.data(), reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    return md5;
}

// The key an account's A1 ticket is sealed under: MD5(password MD5 + number).
Bytes fakeLoginA1Seal(const Bytes& passwordMd5, std::uint64_t uin) {
    // The digest runs over 24 bytes, the 16 of the password's MD5 and eight of the number, so two
    // accounts with the same password still have different keys.
    Bytes source = passwordMd5;
    appendU64(source, uin);
    Bytes key(16);
    md5Digest(key.data(), source.data(), source.size());
    return key;
}

// The key the server's own A1 tickets are sealed under: one that follows
// from its private key, a deployment setting, so that they sign in after a
// restart; a random one when the server has a key pair of its own making.
Bytes fakeLoginIssuedA1Seal(const Bytes& privateKey) {
    if (privateKey.empty()) return Crypto::randomBytes(16);
    Bytes seal = Crypto::hmacSha256(asStringView(privateKey), "login-fake-a1-seal");
    // The HMAC gives 32 bytes, and the cipher's key is the first 16 of them.
    seal.resize(16);
    return seal;
}

// The A1 key (bytes 51-66 of the plain text) of an A1 that opens under the
// seal; empty when it does not.
Bytes fakeLoginOpenA1(const Bytes& a1, const Bytes& seal) {
    Bytes plain;
    // The key ends at byte 51 + 16 = 67, so anything shorter is turned away before the range is
    // cut.
    if (!teaDecryptBytes(a1, seal, plain) || plain.size() < 67) return {};
    return Bytes(plain.begin() + 51, plain.begin() + 67);
}

// A fresh A1 ticket of the account in the client's layout, sealed under
// `seal`. The server's own carry no password and, where the client leaves
// zeros, the second they stop signing in at.
Bytes fakeLoginSealA1(std::uint64_t uin, const Bytes& seal, double until, Bytes& a1Key) {
    // The field widths fix the offsets that openIssuedA1() reads: the end time at 2, the account
    // at 18 and the key at 51, in 75 bytes altogether. A change in the layout must be made in both
    // places.
    a1Key.assign(16, 0);
    randomBytes(a1Key.data(), a1Key.size());
    Bytes plain;
    appendU16(plain, 3);
    // The fraction of a second is dropped, so the ticket ends at most a second before the time
    // asked for, not after it.
    appendU64(plain, static_cast<std::uint64_t>(until));
    appendBytes(plain, Bytes(8, 0));
    appendU64(plain, uin);
    appendBytes(plain, Bytes(9, 0));
    appendBytes(plain, Bytes(16, 0));
    appendBytes(plain, a1Key);
    appendBytes(plain, Bytes(8, 0));
    return teaEncryptBytes(plain, seal);
}

// TLV 0x113: the account number.
Bytes fakeLoginNumberItem(std::uint64_t uin) {
    Bytes number;
    // The number goes out in four bytes, so only its low 32 bits reach the client. Two zero fields
    // follow it.
    appendU32(number, static_cast<std::uint32_t>(uin));
    appendU16(number, 0);
    appendU16(number, 0);
    return number;
}

// A refusal's list: the server's error text (TLV 0x146), which the app
// shows as it stands.
Bytes fakeLoginErrorTextList(std::uint16_t code, const char* message) {
    Bytes text;
    appendU16(text, 1);
    appendU16(text, code);
    // Title and message go out as two counted strings, each with its size in bytes rather than
    // characters.
    for (const char* field : {"登录失败", message}) {
        appendU16(text, static_cast<std::uint16_t>(std::string(field).size()));
        appendBytes(text, std::string(field));
    }
    appendU16(text, 0);
    appendU16(text, 0);
    return LoginFakeTlv::list({LoginFakeTlv::item(0x146, text)});
}

// Reply code 1's list.
Bytes fakeLoginWrongPasswordList() { return fakeLoginErrorTextList(0x10, "帐号或密码错误"); }

// Reply code 10's list: too many wrong passwords, from this device or from
// devices new to the account; the owner's own still sign in.
Bytes fakeLoginGuardedList() {
    return fakeLoginErrorTextList(kFakeLoginReplyFrequencyLimit,
                                  "密码错误次数过多，请在常用设备上登录，或一小时后再试");
}

// Reply code 160's list: the exchange, and the bound phone the code went to.
Bytes fakeLoginSmsPromptList(const Bytes& context) {
    Bytes phone;
    for (const char* field : {"86", "138****0000"}) {
        appendU16(phone, static_cast<std::uint16_t>(std::string(field).size()));
        appendBytes(phone, std::string(field));
    }
    appendU32(phone, 1);
    appendU16(phone, 5);
    appendU16(phone, 60);
    return LoginFakeTlv::list({LoginFakeTlv::item(0x104, context), LoginFakeTlv::item(0x174, toBytes("fake-sms-cookie")),
                          LoginFakeTlv::item(0x178, phone)});
}

// Reply code 2's list: the exchange and the picture, with the page to pass
// for a web verification.
Bytes fakeLoginPictureList(const Bytes& context, bool page) {
    Bytes picture;
    appendU16(picture, 2);
    appendBytes(picture, Bytes{0xCA, 0xFE});
    appendU16(picture, 4);
    appendBytes(picture, Bytes{0x89, 'P', 'N', 'G'});
    std::vector<Bytes> items{LoginFakeTlv::item(0x104, context), LoginFakeTlv::item(0x105, picture)};
    // Without this page the client has a picture to read; with it, the exchange expects the page's
    // ticket in place of picture text.
    if (page) items.push_back(LoginFakeTlv::item(0x192, toBytes(LoginFakeServer::webVerifyUrl())));
    return LoginFakeTlv::list(items);
}

// The ticket bag of a granted quick login: the granting account's renewed
// TGTGT, and in TLV 0x169 a TGTGT of the same account for the asking app;
// both end with the A1 that was granted.
Bytes fakeLoginQuickLoginBag(std::uint64_t uin, const Bytes& seal, double until) {
    // Each ticket gets a key of its own, so the asking app can use its ticket without knowing the
    // key of the granting account's one.
    Bytes ownKey, askingKey;
    const Bytes own = fakeLoginSealA1(uin, seal, until, ownKey);
    const Bytes asking = fakeLoginSealA1(uin, seal, until, askingKey);
    const Bytes picFree = toBytes("fake-no-pic-sig");
    // This inner list becomes the value of a single item of the outer one, so the client has to
    // parse it a second time.
    const Bytes data = LoginFakeTlv::list(
        {LoginFakeTlv::item(0x106, asking), LoginFakeTlv::item(0x10c, askingKey), LoginFakeTlv::item(0x16a, picFree)});
    return LoginFakeTlv::list({LoginFakeTlv::item(0x106, own), LoginFakeTlv::item(0x10c, ownKey), LoginFakeTlv::item(0x16a, picFree),
                          LoginFakeTlv::item(0x169, data)});
}
}  // namespace

LoginFakeServer::LoginFakeServer(std::uint64_t uin, std::string password, const Bytes& privateKey)
    : key_(privateKey.empty() ? XloginEcdh::generate() : XloginEcdh::fromPrivateKey(privateKey)),
      a1Seal_(fakeLoginIssuedA1Seal(privateKey)),
      first_{uin, fakeLoginPasswordMd5(password), kDefaultPhone} {
    // TGTs, STs and D2s live in three separate stores, so a ticket of one kind is not found when
    // it is presented as another.
    tickets_ = std::make_unique<LoginFakeTickets>();
    serviceTickets_ = std::make_unique<LoginFakeTickets>();
    d2Tickets_ = std::make_unique<LoginFakeTickets>();
    guard_ = std::make_unique<LoginFakeSignInGuard>();
    // Without a key pair there are no transfers, publicKeyHex() is empty and answer() returns
    // nothing, so each use of transfer_ below checks it first.
    if (key_)
        transfer_ = std::make_unique<LoginFakeTransfer>(
            *key_, [this](const Bytes& st, std::uint32_t uin) { return stKeyOf(st, uin); });
    devLock_ = std::make_unique<LoginFakeDevLock>();
    register_ = std::make_unique<LoginFakeRegister>();
    logReport_ = std::make_unique<LoginFakeLogReport>();
    verifications_ = std::make_unique<LoginFakeVerifications>();
    // Handlers run inside handle(), under the lock.
    if (transfer_) {
        transfer_->setRoleHandler(505, [this](const Bytes& payload, std::uint32_t uin) -> std::optional<Bytes> {
            // The device lock acts for an account, so a transfer that names none gets no answer.
            // Registration and log reports below accept one without an account.
            if (uin == 0) return std::nullopt;
            return devLock_->answer(payload);
        });
        transfer_->setRoleHandler(95, [this](const Bytes& payload, std::uint32_t) { return register_->answer(payload); });
        transfer_->setRoleHandler(85, [this](const Bytes& payload, std::uint32_t) { return logReport_->answer(payload); });
    }
}

LoginFakeServer::~LoginFakeServer() = default;

// Requests hold references to accounts while they run, so the list may change only under the lock
// that handle() holds.
void LoginFakeServer::addAccount(std::uint64_t uin, const std::string& password, const std::string& phone) {
    std::lock_guard lock(mutex_);
    others_.push_back({uin, fakeLoginPasswordMd5(password), phone});
}

const LoginFakeServer::Account& LoginFakeServer::accountOf(const Bytes& clientHead) const {
    // The head: version, command, sequence (two bytes each), then the number.
    if (clientHead.size() < 10) return first_;
    // The number follows three two-byte fields, hence offset 6, and a head needs 6 + 4 = 10 bytes
    // to hold it. A number that belongs to no added account falls back to the first account.
    const std::uint32_t uin = readU32At(clientHead.data() + 6);
    for (const auto& account : others_) {
        if (account.uin == uin) return account;
    }
    return first_;
}

std::string LoginFakeServer::publicKeyHex() const { return key_ ? bytesToHexText(key_->publicKey(false)) : ""; }

// The case takes effect once a password sign-in has proved its ticket; other sub-commands do not
// look at it.
void LoginFakeServer::setCase(Case scripted) {
    std::lock_guard lock(mutex_);
    case_ = scripted;
}

void LoginFakeServer::setBusyCount(int count) {
    std::lock_guard lock(mutex_);
    // The next `count` requests get no reply, transfers among them, but they still raise
    // requestCount().
    busyCount_ = count;
}

void LoginFakeServer::setRedirect(std::string binHost, std::uint16_t binPort, std::string httpHost,
                                  std::uint16_t httpPort) {
    // All four values change together, so a redirect reply cannot mix an old host with a new port.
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
    // Without an offset the challenge goes out with an empty result number and no answer to it is
    // accepted.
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
    // The clock has a mutex of its own because ticketNow() is also called while handle() holds
    // mutex_.
    std::lock_guard lock(clockMutex_);
    clock_ = std::move(now);
}

double LoginFakeServer::ticketNow() const {
    std::function<double()> clock;
    {
        std::lock_guard lock(clockMutex_);
        // The function is copied out and called after the lock is released, so a clock that calls
        // setClock() or waits for another thread does not block on clockMutex_.
        clock = clock_;
    }
    if (clock) return clock();
    return RealClock().now();
}

// Takes no lock on mutex_, like the ticket functions after it, so that role handlers running
// inside handle() can use it.
Bytes LoginFakeServer::issueTgt(std::uint64_t uin) const { return tickets_->issue(uin, ticketNow()); }

Bytes LoginFakeServer::tgtKeyOf(const Bytes& tgt) const { return tickets_->keyOf(tgt); }

bool LoginFakeServer::isTgtOf(const Bytes& ticket, std::uint64_t uin) const {
    return tickets_->valid(ticket, uin, ticketNow());
}

Bytes LoginFakeServer::issueSt(std::uint64_t uin) const { return serviceTickets_->issue(uin, ticketNow()); }

std::optional<Bytes> LoginFakeServer::stKeyOf(const Bytes& st, std::uint64_t uin) const {
    // The key is given out only for a ticket that is valid now for this very account; an expired
    // one gives none, even if the store still knows it.
    if (!serviceTickets_->valid(st, uin, ticketNow())) return std::nullopt;
    return serviceTickets_->keyOf(st);
}

Bytes LoginFakeServer::issueTgtgt(std::uint64_t uin, double until, Bytes& key) const {
    return fakeLoginSealA1(uin, a1Seal_, until, key);
}

// A ticket for the first account that runs for the full kA1Lifetime from now.
Bytes LoginFakeServer::issueTgtgt(Bytes& key) const { return issueTgtgt(first_.uin, ticketNow() + kA1Lifetime, key); }

Bytes LoginFakeServer::openIssuedA1(const Bytes& a1, std::uint64_t uin, double now, double& until) const {
    Bytes plain;
    // The seal alone is not enough: the account and the end time written inside are checked as
    // well. On failure `until` keeps the caller's value.
    if (!teaDecryptBytes(a1, a1Seal_, plain) || plain.size() < 67) return {};
    const auto ends = static_cast<double>(readU64At(plain.data() + 2));
    // The end itself is already too late: a ticket ending at 1000 is refused when now is 1000.
    if (readU64At(plain.data() + 18) != uin || ends <= now) return {};
    // Whoever holds the seal (a deployment setting) could name any end: an
    // A1 signs in no longer than this server gives one.
    until = std::min(ends, now + kA1Lifetime);
    return Bytes(plain.begin() + 51, plain.begin() + 67);
}

double LoginFakeServer::tgtExpiry(const Bytes& tgt) const { return tickets_->expiryOf(tgt); }

Bytes LoginFakeServer::issueD2(std::uint64_t uin, Bytes& key) const {
    Bytes d2 = d2Tickets_->issue(uin, ticketNow());
    // The store makes the key together with the ticket, so it is looked up right after issuing and
    // handed out through `key`.
    key = d2Tickets_->keyOf(d2);
    return d2;
}

std::size_t LoginFakeServer::quickLoginCount() const {
    std::lock_guard lock(mutex_);
    return quickLogins_;
}

std::optional<Bytes> LoginFakeServer::handle(const Bytes& request) {
    std::lock_guard lock(mutex_);
    // Counted before anything can drop the request, so silent and unreadable ones are included.
    ++requests_;
    if (busyCount_ > 0) {
        --busyCount_;
        return std::nullopt;
    }
    // Transfers have a body format of their own and must be recognised before answer() parses the
    // packet as a login. The configured case does not affect them.
    if (transfer_ && LoginFakeTransfer::isTransfer(request)) return transfer_->answer(request);
    return answer(request, case_);
}

std::optional<Bytes> LoginFakeServer::answer(const Bytes& request, Case configured) {
    auto packet = XloginPacket::parseRequest(request);
    if (!packet || !key_) return std::nullopt;
    // One key opens the request and seals the reply. It is the packet's body key unless the packet
    // uses key agreement, where the shared key takes its place.
    Bytes replyKey = packet->bodyKey;
    if (packet->keyType == kXloginKeyTypeEcdh) {
        auto shareKey = key_->shareKeyWith(packet->publicKey);
        if (!shareKey) return std::nullopt;
        replyKey = *shareKey;
    }
    Bytes body;
    // Four bytes are the least a body can have: the sub-command and an item count, each of two
    // bytes.
    if (!teaDecryptBytes(packet->cipher, replyKey, body) || body.size() < 4) return std::nullopt;
    const Bytes requestList(body.begin() + 2, body.end());
    std::vector<Ref<XloginTlvItem>> items;
    // Decoding serves as a check of the whole list: a list that does not parse gets no reply. The
    // values are then looked up in the raw list, so `items` is not read further.
    if (!XloginTlvList::decode(requestList, XloginTlvList::loginFactory(), items)) return std::nullopt;

    const std::uint16_t subCmd = readU16At(body.data());
    const Account& account = accountOf(packet->clientHead);
    // Read once and passed along, so the checks of one request agree on the time and a ticket
    // cannot expire between two of them.
    const double now = ticketNow();
    Reply reply;
    switch (subCmd) {
    case kFakeLoginPasswordSubCommand:
    case kQuickLoginSubCommand:
    case kFakeLoginA1ExchangeSubCommand: reply = signIn(subCmd, requestList, account, configured, now); break;
    case kFakeLoginTgtExchangeSubCommand:
    case kFakeLoginD2ExchangeSubCommand: reply = exchangeByTgt(requestList, account, now); break;
    case kFakeLoginNameSubCommand:
        // No account here goes by a name.
        reply = {kFakeLoginReplyAccountError, LoginFakeTlv::list({}), account.uin};
        break;
    default:
        // An empty result means that the sub-command is no verification step either, and the
        // client gets an information error. A known step that fails still returns a reply of its
        // own.
        if (auto step = verifyStep(subCmd, requestList, account, now)) reply = std::move(*step);
        else reply = {kFakeLoginReplyInfoError, LoginFakeTlv::list({}), account.uin};
    }
    Bytes plain;
    appendU16(plain, subCmd);
    appendU8(plain, reply.code);
    appendBytes(plain, reply.list);
    XloginServerPkgHead head;
    head.wCommand = kXloginCmdLogin;
    head.dwUin = static_cast<std::uint32_t>(reply.uin);
    auto framed = XloginPacket::frameReply(head, teaEncryptBytes(plain, replyKey));
    if (!framed) return std::nullopt;
    // Damage is done after framing, so the contents were right and only the packet is broken: one
    // case loses its end marker, the other its second half.
    if (reply.shape == Case::Malformed) framed->back() = 0x00;
    if (reply.shape == Case::Truncated) framed->resize(framed->size() / 2);
    return framed;
}

// Looks an account up by its number and falls back to the first one. A caller that needs to know
// whether the number exists has to compare the result's uin.
const LoginFakeServer::Account& LoginFakeServer::accountNumbered(std::uint64_t uin) const {
    for (const auto& account : others_) {
        if (account.uin == uin) return account;
    }
    return first_;
}

LoginFakeServer::Reply LoginFakeServer::signIn(std::uint16_t subCmd, const Bytes& requestList, const Account& named,
                                               Case configured, double now) {
    // The A1 ticket proves the password: it opens under MD5(password MD5 +
    // account number). An A1 this server handed out opens under its own seal
    // until it ends. An SMS-verified sign-in's A1 opens instead under the
    // proof its own code check left in its exchange, which it ends. Wrong
    // proofs are bounded per account and device (LoginFakeSignInGuard);
    // past the bound nothing is checked, so a right guess tells nothing.
    const Account* account = &named;
    // A client that names no device is handled as the device with an empty name, so such clients
    // share one count per account.
    const Bytes device = LoginFakeTlv::value(requestList, 0x145).value_or(Bytes{});
    const auto context = LoginFakeTlv::value(requestList, 0x104);
    // An exchange matters here only for a password sign-in. It is then dropped unless it belongs
    // to an SMS-verified login whose code check has already stored a proof.
    auto* verified = context && subCmd == kFakeLoginPasswordSubCommand ? verifications_->find(*context, now) : nullptr;
    if (verified && (verified->step != LoginFakeVerifications::Step::SmsVerifyLogin || verified->proof.empty()))
        verified = nullptr;
    // Tries against an SMS exchange count for the exchange's account, not for the number in the
    // request's head, so naming another account does not start a new count.
    const std::uint64_t tried = verified ? verified->uin : named.uin;
    if (!guard_->passwordMayBeTried(tried, device, now))
        return {kFakeLoginReplyFrequencyLimit, fakeLoginGuardedList(), named.uin};
    Bytes a1Key;
    double a1Until = now + kA1Lifetime;
    if (auto a1 = LoginFakeTlv::value(requestList, 0x106)) {
        // The seals are tried in turn: password, the server's own, then the SMS proof. Only the
        // second changes a1Until, because such a ticket has an end of its own that the new tickets
        // must keep.
        a1Key = fakeLoginOpenA1(*a1, fakeLoginA1Seal(named.passwordMd5, named.uin));
        if (a1Key.empty()) a1Key = openIssuedA1(*a1, named.uin, now, a1Until);
        if (a1Key.empty() && verified) {
            a1Key = fakeLoginOpenA1(*a1, verified->proof);
            if (!a1Key.empty()) {
                // The tickets go to the account whose phone was verified, whatever the head says.
                // It is fetched before the close, which ends the use of `verified`.
                account = &accountNumbered(verified->uin);
                verifications_->close(*context);
            }
        }
    }
    // A request without an A1 ends up here too and counts as a wrong password.
    if (a1Key.empty()) {
        guard_->wrongPassword(tried, device, now);
        return {kFakeLoginReplyWrongPassword, fakeLoginWrongPasswordList(), named.uin};
    }
    // The callback runs inside handle(), so it must not call a method of this server that takes
    // mutex_.
    if (guard_->rightPassword(account->uin, device) && keepProven_)
        keepProven_(account->uin, guard_->provenDevices(account->uin));
    if (subCmd == kQuickLoginSubCommand) {
        ++quickLogins_;
        // The bag is sealed under the key inside the proved A1, so a client has to know that key,
        // not just hold the ticket.
        const Bytes bag = teaEncryptBytes(fakeLoginQuickLoginBag(account->uin, a1Seal_, a1Until), a1Key);
        return {0, LoginFakeTlv::list({LoginFakeTlv::item(0x119, bag)}), account->uin};
    }
    // An A1 exchange returns tickets straight away; the configured case is played for password
    // sign-ins alone.
    if (subCmd != kFakeLoginPasswordSubCommand)
        return {0, LoginFakeTlv::list({successItem(a1Key, *account, a1Until)}), account->uin};
    return scriptedSignIn(a1Key, a1Until, *account, configured, now);
}

LoginFakeServer::Reply LoginFakeServer::scriptedSignIn(const Bytes& a1Key, double a1Until, const Account& account,
                                                       Case scripted, double now) {
    using Step = LoginFakeVerifications::Step;
    // A prompt opens an exchange that only this client can go on with: its
    // steps get the tickets under this sign-in's A1 key.
    const auto prompt = [&](Step step) {
        // The exchange remembers the sign-in's A1 key and end time, because the later steps carry
        // no A1 and could not find them again.
        LoginFakeVerifications::Exchange exchange{step, account.uin, a1Key, a1Until};
        // The code is set before the exchange moves into the store, so it is already there when
        // the client's answer arrives.
        if (step == Step::SmsCode) verifications_->sendCode(exchange);
        return verifications_->open(std::move(exchange), now);
    };
    // The scripted case travels along as the reply's shape, which tells answer() whether to damage
    // the finished packet.
    Reply reply{0, {}, account.uin, scripted};
    switch (scripted) {
    case Case::Success:
    case Case::Malformed:
    case Case::Truncated: reply.list = LoginFakeTlv::list({successItem(a1Key, account, a1Until)}); break;
    case Case::Redirect: {
        Bytes next;
        appendU8(next, 1);
        appendU8(next, 2);
        // Two address entries of the same form follow, type 1 for the binary host and type 2 for
        // the HTTP host. The client still gets its tickets beside them.
        for (auto [type, host, port] : {std::tuple{1, redirectBinHost_, redirectBinPort_},
                                        std::tuple{2, redirectHttpHost_, redirectHttpPort_}}) {
            appendU8(next, static_cast<std::uint8_t>(type));
            appendU16(next, static_cast<std::uint16_t>(host.size()));
            appendBytes(next, host);
            appendU16(next, port);
        }
        reply.list = LoginFakeTlv::list({successItem(a1Key, account, a1Until), LoginFakeTlv::item(0x173, next)});
        break;
    }
    case Case::SmsPrompt:
        reply.code = kFakeLoginReplySmsPrompt;
        reply.list = fakeLoginSmsPromptList(prompt(Step::SmsCode));
        break;
    case Case::Challenge:
        reply.code = kFakeLoginReplyChallenge;
        reply.list = challengeList(prompt(Step::Challenge));
        break;
    case Case::SecureGuid:
    case Case::SecureGuidSaltOnly: {
        reply.code = kFakeLoginReplySecureGuid;
        std::vector<Bytes> items{LoginFakeTlv::item(0x104, prompt(Step::SecureGuid)),
                                 LoginFakeTlv::item(0x402, toBytes("fake-secguid-salt"))};
        // The salt-only case leaves out this item and is otherwise the same reply.
        if (scripted == Case::SecureGuid) items.push_back(LoginFakeTlv::item(0x403, toBytes("fake-secguid-seed")));
        reply.list = LoginFakeTlv::list(items);
        break;
    }
    case Case::DeviceLock:
        // The device lock goes on in its own flow, not in this exchange.
        reply.code = kFakeLoginReplyDeviceLock;
        // This random value is not opened in verifications_, so a later step that names it is
        // answered with an operation timeout.
        reply.list = LoginFakeTlv::list({LoginFakeTlv::item(0x104, Crypto::randomBytes(16))});
        break;
    case Case::Notice: {
        // The code equals that of a wrong password; what tells the two apart is item 0x508 in the
        // list.
        reply.code = kFakeLoginReplyWrongPassword;
        Bytes notice;
        appendU8(notice, 1);
        appendU32(notice, noticeTimeoutMs_.load());
        Bytes buf = toBytes("fake-notice");
        appendU16(notice, static_cast<std::uint16_t>(buf.size()));
        appendBytes(notice, buf);
        reply.list = LoginFakeTlv::list({LoginFakeTlv::item(0x508, notice)});
        break;
    }
    case Case::WrongPassword:
        reply.code = kFakeLoginReplyWrongPassword;
        reply.list = fakeLoginWrongPasswordList();
        break;
    case Case::PicturePrompt:
    case Case::WebVerifyPrompt: {
        const bool page = scripted == Case::WebVerifyPrompt;
        reply.code = kFakeLoginReplyPicture;
        // The step chosen here decides what verifyStep() will accept: item 0x2 for a picture, the
        // page's ticket in item 0x193 for a web verification.
        reply.list = fakeLoginPictureList(prompt(page ? Step::WebVerify : Step::Picture), page);
        break;
    }
    }
    return reply;
}

LoginFakeServer::Reply LoginFakeServer::exchangeByTgt(const Bytes& requestList, const Account& account, double now) {
    // The tickets go out under the key the server gave with that TGT, which
    // the client stored beside it; by D2, under MD5 of the key of a D2
    // issued here to the same account, which only a sign-in's own ticket
    // bag carried. The A1 in the bag ends with the TGT it came from.
    ++exchanges_;
    // A missing ticket becomes an empty one, which goes through the same validity check and the
    // same refusal as a wrong one.
    const Bytes tgt = LoginFakeTlv::value(requestList, 0x10a).value_or(Bytes{});
    bool valid = tickets_->valid(tgt, account.uin, now);
    Bytes key = tgtKeyOf(tgt);
    // A D2 changes the key the reply is sealed under but does not replace the TGT: both have to be
    // valid for the account.
    if (auto d2 = LoginFakeTlv::value(requestList, 0x143)) {
        const Bytes d2Key = d2Tickets_->keyOf(*d2);
        key.assign(16, 0);
        md5Digest(key.data(), d2Key.data(), d2Key.size());
        valid = valid && d2Tickets_->valid(*d2, account.uin, now);
    }
    // Checked after the key is worked out, so an unknown ticket takes the same path and the
    // computed key is simply not used.
    if (!valid) return {kFakeLoginReplyWrongPassword, fakeLoginWrongPasswordList(), account.uin};
    return {0, LoginFakeTlv::list({successItem(key, account, tickets_->expiryOf(tgt))}), account.uin};
}

// Ends an exchange with the tickets it was opened for. The reply is built first because `exchange`
// refers to an entry of the store, which must not be read after close().
LoginFakeServer::Reply LoginFakeServer::ticketsClosing(const Bytes& context,
                                                       const LoginFakeVerifications::Exchange& exchange) {
    const Account& account = accountNumbered(exchange.uin);
    Reply reply{0, LoginFakeTlv::list({successItem(exchange.ticketKey, account, exchange.ticketsUntil)}), account.uin};
    verifications_->close(context);
    return reply;
}

// Takes the number by value, since closing the exchange ends the entry it was read from. A new try
// has to start with a new sign-in.
LoginFakeServer::Reply LoginFakeServer::refusalClosing(const Bytes& context, std::uint64_t uin) {
    verifications_->close(context);
    return {kFakeLoginReplyWrongPassword, fakeLoginWrongPasswordList(), uin};
}

std::optional<LoginFakeServer::Reply> LoginFakeServer::verifyStep(std::uint16_t subCmd, const Bytes& requestList,
                                                                  const Account& named, double now) {
    using Step = LoginFakeVerifications::Step;
    const Bytes context = LoginFakeTlv::value(requestList, 0x104).value_or(Bytes{});
    // The pointer leads into the store and is null when nothing is open under this context. Once a
    // path has closed the exchange it must not be used again.
    LoginFakeVerifications::Exchange* exchange = verifications_->find(context, now);
    // Also tests for null, so a case that has passed this check may use `exchange` directly.
    const auto in = [&](Step step) { return exchange && exchange->step == step; };
    // A step of no exchange open here (never opened, another client's, over
    // or expired) gets nothing: the operation timed out.
    const Reply timedOut{kFakeLoginReplyOperationTimeout, LoginFakeTlv::list({}), named.uin};
    const Bytes randData = toBytes("fake-sms-rand");
    Bytes salt;
    appendU64(salt, kSmsVerifySalt);
    Bytes limits;
    appendU8(limits, 0);
    appendU16(limits, 4);
    appendU16(limits, 90);
    switch (subCmd) {
    case kFakeLoginCheckPictureSubCommand:
        // Any picture text is accepted as long as the item is there; its contents are not
        // compared.
        if (in(Step::Picture) && LoginFakeTlv::value(requestList, 0x2)) return ticketsClosing(context, *exchange);
        if (!in(Step::WebVerify)) return timedOut;
        // A missing ticket compares as different, so it closes the exchange just as a wrong one
        // does.
        if (LoginFakeTlv::value(requestList, 0x193) == webVerifyTicket()) return ticketsClosing(context, *exchange);
        return refusalClosing(context, exchange->uin);
    case kFakeLoginRefreshPictureSubCommand:
        if (!in(Step::Picture)) return timedOut;
        // The context stays the same, so the client continues the exchange it has.
        return Reply{kFakeLoginReplyPicture, fakeLoginPictureList(context, false), exchange->uin};
    case kFakeLoginChallengeSubCommand: {
        // Called ahead of the step check because it also records the answer for
        // lastChallengeAnswer().
        const bool right = challengeAnswered(requestList);
        if (!in(Step::Challenge)) return timedOut;
        return right ? ticketsClosing(context, *exchange) : refusalClosing(context, exchange->uin);
    }
    case kFakeLoginCheckSmsSubCommand: {
        if (!in(Step::SmsCode)) return timedOut;
        Bytes typed;
        std::size_t at = 0;
        const Bytes value = LoginFakeTlv::value(requestList, 0x17c).value_or(Bytes{});
        // The typed code sits in a counted field. One that cannot be read counts as wrong instead
        // of stopping the request, so it uses up a try.
        const bool right = fakeLoginField16(value, at, typed) && typed == toBytes(exchange->code);
        if (auto refused = smsCodeRefusal(context, exchange->uin, right, kFakeLoginReplySmsCodeError, now))
            return refused;
        return ticketsClosing(context, *exchange);
    }
    case kFakeLoginRefreshSmsSubCommand:
        if (!in(Step::SmsCode)) return timedOut;
        // When the limit is reached, the exchange stays open with the code it already has.
        if (!sendSmsCode(*exchange, now)) return Reply{kFakeLoginReplySmsFrequencyLimit, LoginFakeTlv::list({}), exchange->uin};
        return Reply{kFakeLoginReplySmsPrompt, fakeLoginSmsPromptList(context), exchange->uin};
    case kFakeLoginSmsVerifyPhoneSubCommand: {  // the phone is checked: the code goes out
        const auto phone = LoginFakeTlv::value(requestList, 0x112);
        if (!phone) return Reply{kFakeLoginReplyWrongPassword, LoginFakeTlv::list({}), named.uin};
        // Only the account's own phone gets a code, and only so many an hour.
        if (*phone != toBytes(named.phone))
            return Reply{kFakeLoginReplySmsVerifyCodeError, LoginFakeTlv::list({}), named.uin};
        LoginFakeVerifications::Exchange opened{Step::SmsVerifyLogin, named.uin};
        // Asked before the exchange is opened, so a refused phone leaves nothing behind in the
        // store.
        if (!sendSmsCode(opened, now)) return Reply{kFakeLoginReplySmsFrequencyLimit, LoginFakeTlv::list({}), named.uin};
        Bytes verify;
        appendU16(verify, 1);
        appendU16(verify, static_cast<std::uint16_t>(randData.size()));
        appendBytes(verify, randData);
        return Reply{0,
                     LoginFakeTlv::list({LoginFakeTlv::item(0x104, verifications_->open(std::move(opened), now)),
                                    LoginFakeTlv::item(0x113, fakeLoginNumberItem(named.uin)), LoginFakeTlv::item(0x126, verify),
                                    LoginFakeTlv::item(0x183, salt), LoginFakeTlv::item(0x181, toBytes("fake-sms-verify")),
                                    LoginFakeTlv::item(0x182, limits)}),
                     named.uin};
    }
    case kFakeLoginSmsVerifyRefreshSubCommand:  // a new code: the sign-in waits for it
        if (!in(Step::SmsVerifyLogin)) return timedOut;
        if (!sendSmsCode(*exchange, now)) return Reply{kFakeLoginReplySmsFrequencyLimit, LoginFakeTlv::list({}), exchange->uin};
        return Reply{kFakeLoginReplySmsVerifyCode,
                     LoginFakeTlv::list({LoginFakeTlv::item(0x104, context), LoginFakeTlv::item(0x182, limits)}), exchange->uin};
    case kFakeLoginSmsVerifyCodeSubCommand: {  // the code: right, and the proof of its key is kept for the sign-in
        if (!in(Step::SmsVerifyLogin)) return timedOut;
        const Bytes answer = LoginFakeTlv::value(requestList, 0x127).value_or(Bytes{});
        const Bytes proof = LoginFakeTlv::value(requestList, 0x184).value_or(Bytes{});
        // The value starts with two bytes that are skipped, followed by the counted code and the
        // counted random bytes sent with the first reply.
        std::size_t at = 2;
        Bytes code, rand;
        const bool readable =
            answer.size() >= 2 && fakeLoginField16(answer, at, code) && fakeLoginField16(answer, at, rand);
        // Copied out because the refusal below may close the exchange, after which the pointer
        // must not be read.
        const std::uint64_t uin = exchange->uin;
        // The test for an empty code matters after a success, when the stored code has been
        // cleared: an empty typed code would otherwise match it. The proof must have 16 bytes, as
        // it serves as a cipher key.
        const bool right = readable && !exchange->code.empty() && code == toBytes(exchange->code) &&
                           rand == randData && proof.size() == 16;
        if (auto refused = smsCodeRefusal(context, uin, right, kFakeLoginReplySmsVerifyCodeError, now))
            return refused;
        // The code is spent: the proof alone goes on to the sign-in.
        exchange->code.clear();
        // Storing the proof is what lets signIn() accept this exchange; until then it ignores it.
        exchange->proof = proof;
        return Reply{0, LoginFakeTlv::list({LoginFakeTlv::item(0x113, fakeLoginNumberItem(uin)), LoginFakeTlv::item(0x183, salt)}),
                     uin};
    }
    case kFakeLoginSecureGuidSubCommand: {  // the secure GUID: the sign-in ends with its tickets
        if (!in(Step::SecureGuid)) return timedOut;
        auto secG = LoginFakeTlv::value(requestList, 0x401);
        // Only the size of the value is checked. Any other size ends the exchange with a refusal.
        if (!secG || secG->size() != 16) return refusalClosing(context, exchange->uin);
        ++secGuidNegotiations_;
        return ticketsClosing(context, *exchange);
    }
    default: return std::nullopt;
    }
}

bool LoginFakeServer::sendSmsCode(LoginFakeVerifications::Exchange& exchange, double now) {
    // The guard is asked first, so a refused request does not replace the code that was sent
    // before.
    if (!guard_->sendSmsCode(exchange.uin, now)) return false;
    verifications_->sendCode(exchange);
    return true;
}

std::optional<LoginFakeServer::Reply> LoginFakeServer::smsCodeRefusal(const Bytes& context, std::uint64_t uin,
                                                                      bool right, std::uint8_t code, double now) {
    // Past the account's bound the exchange ends: no code is checked for it
    // until the window is over, so a right guess tells nothing.
    if (!guard_->smsCodeMayBeTried(uin, now)) {
        // This applies to a right code as well, because the bound is tested before `right` is
        // looked at.
        verifications_->close(context);
        return Reply{kFakeLoginReplySmsFrequencyLimit, LoginFakeTlv::list({}), uin};
    }
    // An empty result tells the caller to go on with its success path.
    if (right) return std::nullopt;
    guard_->wrongSmsCode(uin, now);
    // Counts the miss on the exchange itself, besides the account's count in the guard, so a
    // single exchange and the account as a whole are both limited.
    verifications_->countWrongCode(context);
    return Reply{code, LoginFakeTlv::list({LoginFakeTlv::item(0x104, context)}), uin};
}

bool LoginFakeServer::challengeAnswered(const Bytes& requestList) {
    // The answer is kept even when no challenge waits for it.
    auto answered = LoginFakeTlv::value(requestList, 0x123);
    // Without the item, the answer recorded earlier stays as it is.
    if (!answered) return false;
    const bool challenged = challengeOffset_.has_value();
    // The right exponent is the start value plus the offset: with an offset of 5, the client has
    // to find kChallengeStart + 5.
    const std::uint64_t expected = challenged ? kChallengeStart + *challengeOffset_ : 0;
    Bytes g, n, y, x;
    std::size_t at = 0;
    // Four counted numbers are read in a row. The last is limited to eight bytes so that it fits
    // the 64-bit exponent below.
    const bool readable = fakeLoginField16(*answered, at, g) && fakeLoginField16(*answered, at, n) &&
                          fakeLoginField16(*answered, at, y) && fakeLoginField16(*answered, at, x) && x.size() <= 8;
    std::uint64_t exponent = 0;
    // Big-endian: the bytes 1, 2 give 1 * 256 + 2 = 258. An empty field gives 0.
    for (std::uint8_t byte : x) exponent = (exponent << 8) | byte;
    lastChallengeAnswer_ = readable ? std::optional<std::uint64_t>(exponent) : std::nullopt;
    // Base, modulus and result must come back as they were sent, besides the right exponent.
    // Without an offset nothing counts as right, not even an exponent of 0.
    return readable && challenged && exponent == expected && g == fakeLoginNumberBytes(kChallengeBase) &&
           n == fakeLoginNumberBytes(kChallengeModulus) &&
           y == fakeLoginNumberBytes(fakeLoginPowMod(kChallengeBase, expected, kChallengeModulus));
}

// Gives the client base, modulus, result and the start of the search; it has to count up from the
// start until the power matches the result. The offset therefore sets how many steps that takes.
Bytes LoginFakeServer::challengeList(const Bytes& context) const {
    const bool challenged = challengeOffset_.has_value();
    const std::uint64_t challengeY =
        challenged ? fakeLoginPowMod(kChallengeBase, kChallengeStart + *challengeOffset_, kChallengeModulus) : 0;
    Bytes numbers;
    for (std::uint64_t number : {kChallengeBase, kChallengeModulus, challengeY, kChallengeStart}) {
        // A result of 0, as used when no offset is set, becomes a field without bytes.
        const Bytes field = fakeLoginNumberBytes(number);
        appendU16(numbers, static_cast<std::uint16_t>(field.size()));
        appendBytes(numbers, field);
    }
    appendU16(numbers, 0);
    return LoginFakeTlv::list({LoginFakeTlv::item(0x104, context), LoginFakeTlv::item(0x122, numbers)});
}

std::size_t LoginFakeServer::secGuidNegotiations() const {
    std::lock_guard lock(mutex_);
    return secGuidNegotiations_;
}

std::optional<std::string> LoginFakeServer::smsCodeSentTo(std::uint64_t uin) const {
    std::lock_guard lock(mutex_);
    return verifications_->codeSentTo(uin);
}

Bytes LoginFakeServer::successItem(const Bytes& a1Key, const Account& account, double a1Until) const {
    // A password sign-in also hands a TGTGT, which the client remembers as
    // the account's password signature, and a D2 of its own.
    Bytes tgtgtKey, d2Key;
    // The TGTGT ends with the A1 that was proved, so signing in again and again with the tickets
    // handed out does not extend the time. The other tickets take their times from their stores.
    const Bytes tgtgt = issueTgtgt(account.uin, a1Until, tgtgtKey);
    const Bytes tgt = issueTgt(account.uin);
    const Bytes st = issueSt(account.uin);
    const Bytes d2 = issueD2(account.uin, d2Key);
    Bytes bag = LoginFakeTlv::list({LoginFakeTlv::item(0x113, fakeLoginNumberItem(account.uin)), LoginFakeTlv::item(0x10a, tgt),
                               LoginFakeTlv::item(0x10d, tgtKeyOf(tgt)), LoginFakeTlv::item(0x114, st),
                               LoginFakeTlv::item(0x10e, serviceTickets_->keyOf(st)), LoginFakeTlv::item(0x106, tgtgt),
                               LoginFakeTlv::item(0x10c, tgtgtKey), LoginFakeTlv::item(0x143, d2),
                               LoginFakeTlv::item(0x305, d2Key)});
    // The whole bag is sealed under the key the caller proved or was given, so the reply is of no
    // use to someone who only sent a copied ticket.
    return LoginFakeTlv::item(0x119, teaEncryptBytes(bag, a1Key));
}

// The handler will run inside handle() with mutex_ held, so it must not call methods here that
// lock it. Without a key pair the handler is dropped, as no transfer could reach it.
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
    // Without transfers the count is 0, and the getters below return their empty values in the
    // same way.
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
    // Copied into a vector under the lock, so the caller can read the reports while new ones
    // arrive.
    return {logReport_->reports().begin(), logReport_->reports().end()};
}

std::size_t LoginFakeServer::loginReportBytes() const {
    std::lock_guard lock(mutex_);
    return logReport_->keptBytes();
}

std::size_t LoginFakeServer::openExchangeCount() const {
    std::lock_guard lock(mutex_);
    return verifications_->openCount();
}

void LoginFakeServer::keepProvenDevices(const ProvenDevices& kept,
                                        std::function<void(std::uint64_t, const std::vector<Bytes>&)> keep) {
    std::lock_guard lock(mutex_);
    for (const auto& [uin, devices] : kept) {
        // accountNumbered() falls back to the first account, so the numbers are compared to pass
        // over devices of accounts that do not exist. Accounts must therefore be added before this
        // call.
        if (accountNumbered(uin).uin == uin) guard_->admitProvenDevices(uin, devices);
    }
    // signIn() calls this with the account's full list of devices, not just the new one, so the
    // receiver can overwrite what it stored.
    keepProven_ = std::move(keep);
}

std::vector<Bytes> LoginFakeServer::provenDevices(std::uint64_t uin) const {
    std::lock_guard lock(mutex_);
    return guard_->provenDevices(uin);
}

std::size_t LoginFakeServer::signInGuardKeptCount() const {
    std::lock_guard lock(mutex_);
    return guard_->keptCount();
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
    // The service returns a reference to its own list; returning by value makes the copy while the
    // lock is still held.
    return register_->commands();
}

Bytes LoginFakeServer::registerLastDevicePassword() const {
    std::lock_guard lock(mutex_);
    return register_->lastDevicePassword();
}
