#pragma once
// The granting side's answers to an asking app: the reply URL of a granted
// quick login (the account's data and this device's GUID, encrypted with the
// asking app's own public key from its request) and the cancel URL. An
// answer goes only to a scheme that the request named and that an installed
// app registered; a request without a usable key of its own gets no ticket.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/Bytes.h"

class XloginQuickLoginReply {
public:
    using Params = std::map<std::string, std::string>;

    // The reply buffer: two items, the account's data and the GUID.
    static Bytes replyBuffer(std::uint64_t uin, std::uint32_t appid, const Bytes& data, const Bytes& guid);
    // True when the request names a well-formed scheme of an installed app.
    static bool schemeIsRegistered(const Params& request);
    // True when a ticket may be handed for the request: its scheme is
    // registered and it carries a public key that encrypts (quick type 1).
    static bool canBeGranted(const Params& request);
    // True when the request names a well-formed scheme and carries a public
    // key of its own that encrypts (quick type 1); no registry look-up, so
    // it may run on any thread.
    static bool carriesItsOwnKey(const Params& request);
    // "scheme://localhost/path;action=1&result=0&quicktype=1&data=..."; none
    // when the request carries no usable key of its own (its scheme was
    // checked against the registry when the grant started).
    static std::optional<std::string> grantedUrl(const Params& request, std::uint64_t uin, std::uint32_t appid,
                                                 const Bytes& data, const Bytes& guid);
    // "scheme://localhost/path;action=2"; none without a registered scheme.
    static std::optional<std::string> cancelUrl(const Params& request);
};
