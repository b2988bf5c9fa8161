#pragma once
// The QR-code side of the loopback login server (transfer role 114): hands
// out a code and its picture (0x31), checks a scanned code with the
// scanning account's TGT (0x13), records its confirmation (0x14) and tells
// the showing device who confirmed it, with a TGTGT of that account (0x12)
// that signs in no longer than the confirming TGT was valid. Codes are
// random, end kExpireTime seconds after they were handed out (on the
// server's clock) and leave once used or ended; at most kMaxCodes are kept:
// a new code beyond that takes the place of the oldest. Installed on a
// LoginFakeServer; answers on the server's threads.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "core/Bytes.h"
#include "support/fakes/ExpiringEntries.h"

class LoginFakeServer;

class LoginFakeQRCode {
public:
    static constexpr std::uint32_t kRole = 114;
    static constexpr std::uint32_t kExpireTime = 120;
    static constexpr std::uint16_t kQueryTime = 3;
    static constexpr std::uint8_t kResultNotConfirmed = 1;
    static constexpr std::uint8_t kResultUnknownCode = 48;
    static constexpr std::uint8_t kResultBadTicket = 16;
    static constexpr std::size_t kMaxCodes = 1024;

    // Registers itself as the server's handler of role 114.
    explicit LoginFakeQRCode(LoginFakeServer& server);

    static Bytes picture() { return toBytes("\x89PNG fake-qr-picture"); }
    static std::string appName() { return "Fake TV"; }
    // The verify reply asks for the scanning account's password ticket.
    void setNeedPasswordTicket(bool need);
    std::size_t confirmCount() const;
    // The entries (tag -> value) of the last confirm.
    std::map<std::uint16_t, Bytes> lastConfirmEntries() const;
    std::size_t codeCount() const;

    std::optional<Bytes> answer(const Bytes& payload);

private:
    struct Code {
        std::uint64_t confirmedBy = 0;
        // The end of the confirming account's TGT: the TGTGT ends with it.
        double confirmedUntil = 0;
    };
    // The live code of those bytes (ended ones are dropped first).
    Code* live(const Bytes& code, double now);
    Bytes reply(std::uint16_t command, std::uint64_t uin, const Bytes& body) const;
    std::optional<Bytes> picture(const Bytes& body);
    std::optional<Bytes> query(const Bytes& body);
    std::optional<Bytes> verify(const Bytes& body, std::uint64_t uin);
    std::optional<Bytes> confirm(const Bytes& body, std::uint64_t uin);

    LoginFakeServer& server_;
    mutable std::mutex mutex_;
    // Keyed by the code's bytes.
    testsupport::ExpiringEntries<Code> codes_{kMaxCodes};
    bool needPasswordTicket_ = false;
    std::size_t confirms_ = 0;
    std::map<std::uint16_t, Bytes> lastConfirmEntries_;
};
