#pragma once
// The verification exchanges the login server has open: each prompt (picture,
// web page, challenge, SMS code, secure GUID) and each SMS-verified sign-in is
// one exchange of one client, named by the random context (TLV 0x104) that only
// that client received. The exchange keeps the account and the key its ticket
// bag goes out under, so a step proves nothing for another client or account.
// An exchange lives kLifetime seconds on the server's clock and ends with its
// last step; a code has kMaxWrongCodes tries. Ended exchanges are dropped in
// the order they expire (no scan of all of them), and at most kMaxOpen are
// kept: beyond that the one that expires first goes. Not thread-safe: the
// server calls it under its lock.
//
//     LoginFakeVerifications open;
//     const Bytes context = open.open({Step::Picture, 10001, a1Key}, now);
//     auto* exchange = open.find(context, now);
//     if (exchange && exchange->step == Step::Picture) { ...; open.close(context); }
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "support/fakes/ExpiringEntries.h"

class LoginFakeVerifications {
public:
    enum class Step { Picture, WebVerify, Challenge, SmsCode, SecureGuid, SmsVerifyLogin };
    struct Exchange {
        Step step = Step::Picture;
        std::uint64_t uin = 0;
        // The A1 key of the sign-in that was prompted: the ticket bag's key.
        Bytes ticketKey;
        // Until when the A1 of the ticket bag signs in: as long as the proof
        // of the prompted sign-in.
        double ticketsUntil = 0;
        // The SMS code sent to the account's phone (SmsCode, SmsVerifyLogin).
        std::string code;
        int wrongCodes = 0;
        // SMS-verified sign-in: the digest of the client's key, set by the
        // right code; the sign-in's A1 opens under it.
        Bytes proof;
    };
    static constexpr double kLifetime = 300;
    static constexpr int kMaxWrongCodes = 5;
    static constexpr std::size_t kCodeLength = 6;
    static constexpr std::size_t kMaxOpen = 4096;

    // Opens the exchange; its context (16 random bytes).
    Bytes open(Exchange exchange, double now);
    // The live exchange of that context (its step is the caller's to
    // check); an expired one is dropped.
    Exchange* find(const Bytes& context, double now);
    void close(const Bytes& context);
    // A wrong code: true while the exchange may still be tried, false when
    // it has just been closed for too many.
    bool countWrongCode(const Bytes& context);

    // A fresh code for the exchange, "sent" to its account's phone.
    void sendCode(Exchange& exchange);
    // The code last sent to the account's phone: what its owner reads.
    std::optional<std::string> codeSentTo(std::uint64_t uin) const;
    std::size_t openCount() const { return open_.size(); }

private:
    // Keyed by the context's bytes.
    testsupport::ExpiringEntries<Exchange> open_{kMaxOpen};
    std::map<std::uint64_t, std::string> sentCodes_;
};
