#pragma once
// The transfer command (0x812) of the loopback login server: opens a
// request of either key form, reads the transfer body, hands the payload to
// the handler of its role and frames the answer. A role without a handler
// gets its payload back.
//
// A body that carries an ST ticket proves the account its head names only
// when the server issued that ticket to that account and it is still live:
// the payload is opened, and the answer sealed, under that ticket's own key,
// as the client library does. Any other ticket (another account's, a
// made-up or expired one, one that its key does not open) is refused with
// kReplyRefused before a handler sees anything. An anonymous body proves no
// account: its handler hears 0 and decides whether its role serves anyone.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/Bytes.h"

class XloginEcdh;

class LoginFakeTransfer {
public:
    // The answer's payload, or none to refuse the transfer (kReplyRefused).
    // `uin` is the account the ticket proved, 0 for an anonymous transfer.
    using RoleHandler = std::function<std::optional<Bytes>(const Bytes& payload, std::uint32_t uin)>;
    // The key of an ST ticket issued to `uin` and live; none for any other.
    using TicketKey = std::function<std::optional<Bytes>(const Bytes& ticket, std::uint32_t uin)>;
    // Any reply code but 0 and 0xB4 (which asks the client to send again
    // without key agreement) is a failed transfer to the client library.
    static constexpr std::uint8_t kReplyRefused = 1;

    LoginFakeTransfer(const XloginEcdh& key, TicketKey ticketKey) : key_(key), ticketKey_(std::move(ticketKey)) {}

    static bool isTransfer(const Bytes& request);
    void setRoleHandler(std::uint32_t role, RoleHandler handler) { handlers_[role] = std::move(handler); }
    // The next `count` key-agreement requests are refused (0xB4) with a back signature.
    void setEcdhRefusals(int count) { ecdhRefusals_ = count; }
    std::size_t transferCount() const { return transfers_; }
    // The role and payload of the last transfer that could be read.
    std::uint32_t lastRole() const { return lastRole_; }
    const Bytes& lastPayload() const { return lastPayload_; }
    // Whether the last transfer went out in the key-agreement form, and the
    // back signature it carried when it did not.
    bool lastWasEcdh() const { return lastWasEcdh_; }
    const Bytes& lastBackSig() const { return lastBackSig_; }

    // The reply packet; none when the request cannot be read.
    std::optional<Bytes> answer(const Bytes& request);

    static Bytes backSig() { return toBytes("fake-back-sig"); }

private:
    const XloginEcdh& key_;
    TicketKey ticketKey_;
    std::map<std::uint32_t, RoleHandler> handlers_;
    int ecdhRefusals_ = 0;
    std::size_t transfers_ = 0;
    std::uint32_t lastRole_ = 0;
    Bytes lastPayload_;
    bool lastWasEcdh_ = false;
    Bytes lastBackSig_;
};
