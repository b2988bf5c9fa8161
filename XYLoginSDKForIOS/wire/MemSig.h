#pragma once
// One ticket record of the account-login library: its name ("TGT", "TGTGT",
// "ST", ...), the app id it was issued for, the ticket bytes and its key.
// Ticket bytes are credentials: never log them.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/NSObject.h"

class MemSig : public NSObject {
public:
    MemSig() = default;
    MemSig(std::string name, std::uint32_t appid, Bytes sigBytes, Bytes key = {})
        : sigName(std::move(name)), dwAppid(appid), sig(std::move(sigBytes)), sigKey(std::move(key)) {}

    std::string sigName;
    std::uint32_t dwAppid = 0;
    Bytes sig;
    Bytes sigKey;
    // Seconds on the run loop's clock after which the ticket is no longer
    // valid; 0 never expires.
    double expireTime = 0;
    // Issue time and validity (seconds since 1970 / seconds) and a free
    // description, kept with the stored ticket.
    std::uint32_t dwSigTime = 0;
    std::uint32_t dwValidTime = 0;
    std::optional<std::string> sigDesc;
};
