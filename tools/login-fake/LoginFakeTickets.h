#pragma once
// The TGTs the login server hands out, signed by the server: the account's
// number and the second the ticket expires at, sixteen random bytes, and an
// HMAC-SHA-256 of those under a key the server makes at start and never
// shows. Whoever trusts a sign-in (the open-id service) asks this server
// whether a ticket is one it issued, for that account, and still valid; a
// ticket cannot be made or moved to another account without the key.
//
//     LoginFakeTickets tickets;
//     const Bytes tgt = tickets.issue(10001, now);
//     tickets.valid(tgt, 10001, now + 60);   // true
//     tickets.valid(tgt, 10002, now + 60);   // false: bound to the account
#include <cstdint>
#include <string>

#include "core/Bytes.h"

class LoginFakeTickets {
public:
    // How long a ticket lives.
    static constexpr std::int64_t kLifetime = 24 * 3600;

    LoginFakeTickets();
    Bytes issue(std::uint64_t uin, double now) const;
    // A ticket signed here, of `uin`, not expired at `now`.
    bool valid(const Bytes& ticket, std::uint64_t uin, double now) const;
    // The second a ticket signed here expires at; 0 for any other bytes.
    double expiryOf(const Bytes& ticket) const;
    // The 16-byte key that goes with the ticket: derived from it under the
    // server's key, so every ticket has its own and only the server makes it.
    Bytes keyOf(const Bytes& ticket) const;

private:
    bool signedHere(const Bytes& ticket) const;
    Bytes macOf(const std::uint8_t* data, std::size_t size) const;

    const std::string key_;
};
