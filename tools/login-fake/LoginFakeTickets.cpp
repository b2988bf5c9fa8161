/*
 * Builds 64-byte signed tickets and recognises them later by their MAC alone. No list of issued
 * tickets is kept, so a ticket holds only for the object whose key_ signed it. valid() and
 * expiryOf() go through signedHere() first, which also makes their fixed offsets valid.
 */
#include "LoginFakeTickets.h"

#include <cmath>

#include "foundation/Crypto.h"
#include "packet/XloginByteCursor.h"

namespace {
// Account number (8), expiry (8), random bytes (16), then the MAC (32).
constexpr std::size_t kTicketSignedPart = 32;
constexpr std::size_t kTicketSize = kTicketSignedPart + 32;

std::string loginTicketRandomKey() {
    const Bytes key = Crypto::randomBytes(32);
    return std::string(key.begin(), key.end());
}
}  // namespace

LoginFakeTickets::LoginFakeTickets() : key_(loginTicketRandomKey()) {}

Bytes LoginFakeTickets::macOf(const std::uint8_t* data, std::size_t size) const {
    return Crypto::hmacSha256(key_, std::string_view(reinterpret_cast<const char*>(data), size));
}

Bytes LoginFakeTickets::issue(std::uint64_t uin, double now) const {
    Bytes ticket;
    appendU64(ticket, uin);
    // The fraction of the second is dropped: issued at 1000.7, a ticket expires at 1000 + 86400 =
    // 87400, and at 87400 exactly it is no longer valid.
    appendU64(ticket, static_cast<std::uint64_t>(std::floor(now)) + kLifetime);
    appendBytes(ticket, Crypto::randomBytes(16));
    appendBytes(ticket, macOf(ticket.data(), ticket.size()));
    return ticket;
}

bool LoginFakeTickets::signedHere(const Bytes& ticket) const {
    if (ticket.size() != kTicketSize) return false;
    const Bytes expected = macOf(ticket.data(), kTicketSignedPart);
    // Compared in time that does not depend on where they differ.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) difference |= expected[i] ^ ticket[kTicketSignedPart + i];
    return difference == 0;
}

bool LoginFakeTickets::valid(const Bytes& ticket, std::uint64_t uin, double now) const {
    if (!signedHere(ticket)) return false;
    return readU64At(ticket.data()) == uin && now < static_cast<double>(readU64At(ticket.data() + 8));
}

double LoginFakeTickets::expiryOf(const Bytes& ticket) const {
    return signedHere(ticket) ? static_cast<double>(readU64At(ticket.data() + 8)) : 0;
}

// The label keeps this input apart from the 32 bytes a ticket's own MAC covers, so the key is not
// a piece of the ticket. The signature is not checked here: other bytes get a key too.
Bytes LoginFakeTickets::keyOf(const Bytes& ticket) const {
    Bytes labelled = toBytes("ticket-key:");
    appendBytes(labelled, ticket);
    Bytes key = macOf(labelled.data(), labelled.size());
    key.resize(16);
    return key;
}
