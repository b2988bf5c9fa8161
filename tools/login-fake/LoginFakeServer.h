#pragma once
// The server side of the login protocol for tests and the demo server: reads
// a request packet (key agreement or body key, TEA body, TLV list), checks a
// password login against the account its head names, and answers with the
// packet of the scripted case. Tickets go out only to a client that proved
// the account in its own exchange: by the password in its A1 ticket, by a
// TGT issued here, or by a verification step of an exchange this server
// opened for that client (see LoginFakeVerifications); every other request
// is refused with the reply code a login server gives. Transport-free: a TCP
// or HTTP front hands it packets.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "LoginFakeVerifications.h"

class LoginFakeDevLock;
class LoginFakeLogReport;
class LoginFakeRegister;
class LoginFakeSignInGuard;
class LoginFakeTickets;
class LoginFakeTransfer;
class XloginEcdh;

class LoginFakeServer {
public:
    enum class Case {
        Success,         // tickets in the ticket bag under the A1 key
        WrongPassword,   // reply code 1 with the server's error text
        PicturePrompt,   // reply code 2 with a captcha picture
        Malformed,       // a reply frame without its end byte
        Truncated,       // a reply cut short of its total length
        SmsPrompt,       // reply code 160: an SMS code was sent to the bound phone
        Challenge,       // reply code 3: a computation to perform (TLV 0x122)
        DeviceLock,      // reply code 220: the device lock must be verified
        Redirect,        // success naming the next servers (TLV 0x173)
        Notice,          // reply code 1 with a notice switch (TLV 0x508)
        WebVerifyPrompt, // reply code 2 naming a verification page (TLV 0x192)
        SecureGuid,      // reply code 204: salt and seed (TLVs 0x402, 0x403) to agree a secure GUID on
        SecureGuidSaltOnly,  // the same with the salt alone
    };

    // A fresh key pair, or the given private key (the demo backend's, whose
    // public half the app's deployment names). The TGTGTs handed out are
    // sealed under a key that follows from the given one, so they sign in
    // again after a restart; under a random one without it.
    LoginFakeServer(std::uint64_t uin, std::string password, const Bytes& privateKey = {});
    ~LoginFakeServer();

    // The phone every account is bound to unless told otherwise: an
    // SMS-verified sign-in must name the account's phone.
    static constexpr const char* kDefaultPhone = "13800001111";
    // A further account. A request is checked against the account its
    // packet head names; a head naming none it knows (the steps that carry
    // no number) is the first account's.
    void addAccount(std::uint64_t uin, const std::string& password, const std::string& phone = kDefaultPhone);

    // The point the client agrees keys with (uncompressed, as hex text).
    std::string publicKeyHex() const;
    // How a sign-in (sub-command 9) whose password is right is answered;
    // the steps of a prompt are decided by what the client proves.
    void setCase(Case scripted);
    // The next `count` requests get no answer at all (a busy server): the
    // TCP front keeps the connection open and silent, the HTTP front answers
    // 503.
    void setBusyCount(int count);
    // The servers the redirect case names.
    void setRedirect(std::string binHost, std::uint16_t binPort, std::string httpHost, std::uint16_t httpPort);
    std::size_t requestCount() const;
    // The challenge case's exponent: kChallengeStart + offset; none scripts
    // a challenge that no exponent in the client's range answers.
    void setChallengeOffset(std::optional<std::uint32_t> offset);
    // The notice time-out (milliseconds) of the Notice case's TLV 0x508.
    void setNoticeTimeout(std::uint32_t milliseconds) { noticeTimeoutMs_ = milliseconds; }
    // The exponent of the last challenge answer received, when it could be read.
    std::optional<std::uint64_t> lastChallengeAnswer() const;
    // Ticket exchanges received (requests carrying a TGT in TLV 0x10a).
    std::size_t exchangeCount() const;
    // Quick-login exchanges granted (sub-command 13 with a valid A1 ticket):
    // each hands a new TGTGT for the asking app in TLV 0x169.
    std::size_t quickLoginCount() const;
    static constexpr std::uint16_t kQuickLoginSubCommand = 13;

    // The salt the SMS-verified sign-in hands out, and how many
    // secure-GUID negotiations carried TLV 0x401.
    static constexpr std::uint64_t kSmsVerifySalt = 0x0102030405060708ULL;
    std::size_t secGuidNegotiations() const;
    // The SMS code last sent to the account's phone (a fresh one for every
    // SMS prompt and SMS-verified sign-in): what the phone's owner reads.
    std::optional<std::string> smsCodeSentTo(std::uint64_t uin) const;

    // The transfer command (0x812): a handler per role (see
    // LoginFakeTransfer; it hears the account the transfer's ST proved, 0
    // for an anonymous one), the next key-agreement requests refused, and
    // what the last transfer carried. The device lock (505) serves only a
    // proved account; registration (95) has no account yet and the sign-in
    // report (85) and QR code (114) serve a device that may have none, so
    // they take anonymous transfers too (a carried ticket is checked all the
    // same).
    void setTransferRoleHandler(std::uint32_t role,
                                std::function<std::optional<Bytes>(const Bytes& payload, std::uint32_t uin)> handler);
    void setTransferEcdhRefusals(int count);
    std::size_t transferCount() const;
    Bytes lastTransferPayload() const;
    std::uint32_t lastTransferRole() const;
    bool lastTransferWasEcdh() const;
    Bytes lastTransferBackSig() const;

    // A fresh TGTGT (an A1 ticket sealed by this server, which signs in as
    // the account until `until`, and no longer) and its key; needs no lock.
    // The one-argument form is the first account's, for kA1Lifetime.
    Bytes issueTgtgt(std::uint64_t uin, double until, Bytes& key) const;
    Bytes issueTgtgt(Bytes& key) const;
    // How long an A1 that a password (or an SMS code) proved may sign in again.
    static constexpr double kA1Lifetime = 7 * 24 * 3600;

    // The device-lock service (transfer role 505), see LoginFakeDevLock.
    void setDevLockStatusWithoutGuide(bool without);
    void setDevLockForcedResult(std::uint32_t result);
    std::size_t devLockCloseCount() const;

    // The JSON texts of the sign-in reports kept (transfer role 85, the
    // last LoginFakeLogReport::kKeptReports), oldest first, and the bytes
    // they take; see LoginFakeLogReport.
    std::vector<std::string> loginReports() const;
    std::size_t loginReportBytes() const;
    // The devices that proved each account (see LoginFakeSignInGuard), to
    // outlive a restart: those kept before (of accounts it serves) are
    // taken now, and `keep` hears an account's whole list, under the
    // server's lock, each time a device new to it proves it.
    using ProvenDevices = std::map<std::uint64_t, std::vector<Bytes>>;
    void keepProvenDevices(const ProvenDevices& kept,
                           std::function<void(std::uint64_t uin, const std::vector<Bytes>& devices)> keep);
    std::vector<Bytes> provenDevices(std::uint64_t uin) const;

    // Verification exchanges open, and keys kept by the sign-in bounds.
    std::size_t openExchangeCount() const;
    std::size_t signInGuardKeptCount() const;

    // The registration service (transfer role 95), see LoginFakeRegister.
    void setRegisterPhoneReply(std::uint8_t code);
    void setRegisterUpSmsReceived(std::optional<std::string> text);
    void setRegisterDefaultKey(Bytes key);
    std::vector<std::uint16_t> registerCommands() const;
    Bytes registerLastDevicePassword() const;

    // The reply packet to one request packet; nullopt when the request
    // cannot be read at all, or the server is busy. Thread-safe: the fronts
    // call it from their own threads.
    std::optional<Bytes> handle(const Bytes& request);

    // The clock tickets are dated and checked by (Unix seconds; the system
    // clock unless set), and its time now.
    void setClock(std::function<double()> now);
    double now() const { return ticketNow(); }
    // A TGT of that account, signed here and valid for
    // LoginFakeTickets::kLifetime; what the success case hands out.
    Bytes issueTgt(std::uint64_t uin) const;
    // Whether a TGT was issued here for `uin` and has not expired: what the
    // servers that trust a sign-in ask. Needs no lock of the server's.
    bool isTgtOf(const Bytes& ticket, std::uint64_t uin) const;
    // The key handed out with that TGT (its own for every ticket); an
    // exchange by the TGT is answered under it.
    Bytes tgtKeyOf(const Bytes& tgt) const;
    // An ST ticket of that account, signed here (by a key of its own, so a
    // TGT is no ST) and valid for LoginFakeTickets::kLifetime: what every
    // sign-in hands out beside the TGT, new each time. The side flows'
    // transfers carry it.
    Bytes issueSt(std::uint64_t uin) const;
    // The key handed out with that ST when it was issued here to `uin` and
    // has not expired; none for any other ticket. Needs no lock.
    std::optional<Bytes> stKeyOf(const Bytes& st, std::uint64_t uin) const;
    // The expiry (Unix seconds) of a TGT issued here; 0 for any other ticket.
    double tgtExpiry(const Bytes& tgt) const;
    // A D2 ticket of that account and its own key (`key`): every sign-in
    // hands out a new pair in its ticket bag, beside the TGT. A proxy hands
    // both over with the TGT; the tickets of an exchange by a live D2 of the
    // TGT's account go out under MD5 of that D2's key.
    Bytes issueD2(std::uint64_t uin, Bytes& key) const;
    // The verification page of the web-verify case, and the ticket that the
    // page hands out: a picture check carrying it (TLV 0x193) succeeds,
    // any other ticket is refused.
    static std::string webVerifyUrl() { return "https://verify.login.example/check?sid=fake"; }
    static Bytes webVerifyTicket() { return toBytes("fake-web-ticket"); }
    // The challenge: G^X mod N = Y with X from kChallengeStart.
    static constexpr std::uint64_t kChallengeBase = 5;
    static constexpr std::uint64_t kChallengeModulus = 1000003;
    static constexpr std::uint64_t kChallengeStart = 1000;

private:
    struct Account {
        std::uint64_t uin = 0;
        Bytes passwordMd5;
        std::string phone;
    };
    // A reply body's code and TLV list, the account its head names, and
    // whether the frame is to be broken (Malformed, Truncated).
    struct Reply {
        std::uint8_t code = 0;
        Bytes list;
        std::uint64_t uin = 0;
        Case shape = Case::Success;
    };
    const Account& accountOf(const Bytes& clientHead) const;
    // The account of that number; the first when there is none.
    const Account& accountNumbered(std::uint64_t uin) const;
    double ticketNow() const;
    std::optional<Bytes> answer(const Bytes& request, Case scripted);
    // Sub-commands 9, 13 and 15: proved by the A1 ticket.
    Reply signIn(std::uint16_t subCmd, const Bytes& requestList, const Account& named, Case configured, double now);
    Reply scriptedSignIn(const Bytes& a1Key, double a1Until, const Account& account, Case scripted, double now);
    // Sub-commands 10 and 11: proved by a TGT issued here (and the D2).
    Reply exchangeByTgt(const Bytes& requestList, const Account& account, double now);
    // The A1 key of an A1 this server sealed for `uin`, and until when it
    // signs in (its own end, at most kA1Lifetime from now); empty (and
    // `until` as it was) when it is none, or has ended.
    Bytes openIssuedA1(const Bytes& a1, std::uint64_t uin, double now, double& until) const;
    // An SMS code sent for the exchange, within the account's bound.
    bool sendSmsCode(LoginFakeVerifications::Exchange& exchange, double now);
    // A code typed for the account's exchange: none when it is `right` and
    // within the account's bound; past the bound 161, ending the exchange;
    // else `code`, counting a wrong one.
    std::optional<Reply> smsCodeRefusal(const Bytes& context, std::uint64_t uin, bool right, std::uint8_t code,
                                        double now);
    // The steps of an exchange (pictures, page, challenge, SMS codes,
    // SMS-verified sign-in, secure GUID); none for other sub-commands.
    std::optional<Reply> verifyStep(std::uint16_t subCmd, const Bytes& requestList, const Account& named, double now);
    // The exchange ends with the tickets, or refused.
    Reply ticketsClosing(const Bytes& context, const LoginFakeVerifications::Exchange& exchange);
    Reply refusalClosing(const Bytes& context, std::uint64_t uin);
    // Whether TLV 0x123 answers the challenge (kept as the last answer).
    bool challengeAnswered(const Bytes& requestList);
    Bytes challengeList(const Bytes& context) const;
    // TLV 0x119: the ticket bag under the key; its A1 signs in until `a1Until`.
    Bytes successItem(const Bytes& a1Key, const Account& account, double a1Until) const;

    mutable std::mutex mutex_;
    int busyCount_ = 0;
    std::size_t requests_ = 0;
    std::size_t exchanges_ = 0;
    std::size_t quickLogins_ = 0;
    std::optional<std::uint32_t> challengeOffset_ = 7;
    std::atomic<std::uint32_t> noticeTimeoutMs_{1000};
    std::optional<std::uint64_t> lastChallengeAnswer_;
    std::size_t secGuidNegotiations_ = 0;
    std::string redirectBinHost_, redirectHttpHost_;
    std::uint16_t redirectBinPort_ = 0, redirectHttpPort_ = 0;
    std::unique_ptr<XloginEcdh> key_;
    std::unique_ptr<LoginFakeTickets> tickets_;
    std::unique_ptr<LoginFakeTickets> serviceTickets_;
    std::unique_ptr<LoginFakeTickets> d2Tickets_;
    // The key the A1 tickets this server hands out are sealed under (see
    // the constructor).
    const Bytes a1Seal_;
    std::unique_ptr<LoginFakeSignInGuard> guard_;
    std::function<void(std::uint64_t, const std::vector<Bytes>&)> keepProven_;
    mutable std::mutex clockMutex_;
    std::function<double()> clock_;
    std::unique_ptr<LoginFakeTransfer> transfer_;
    std::unique_ptr<LoginFakeDevLock> devLock_;
    std::unique_ptr<LoginFakeRegister> register_;
    std::unique_ptr<LoginFakeLogReport> logReport_;
    std::unique_ptr<LoginFakeVerifications> verifications_;
    // The first account is set at construction and never changes: issueTgtgt
    // reads it without the lock.
    const Account first_;
    std::vector<Account> others_;
    Case case_ = Case::Success;
};
