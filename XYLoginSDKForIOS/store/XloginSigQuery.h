#pragma once
// Stored-ticket queries for callers: signature-type bits to ticket names and
// reply tags, and the lists of stored tickets of an account, answered from
// memory under the tables' lock. Account texts are trimmed; a name account
// is looked up in the name table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MemSig.h"

class XyloginPlatformData;

class XloginSigQuery {
public:
    explicit XloginSigQuery(XyloginPlatformData& platform);

    // The ticket name of one signature-type bit; none for other values.
    static std::optional<std::string> sigTypeToName(std::uint32_t type);
    // The reply tag the ticket of the bit is stored from; 0 for other values.
    static std::uint16_t sigTypeToTlvT(std::uint32_t type);

    // Appends the app id's tickets of the bitmap (and, with bit 0x80, the
    // "ST" of each other app id); false at the first missing ticket, for an
    // unknown account, or (lifetime other than -1) for expired tickets.
    bool userSigArray(std::vector<Ref<MemSig>>& list, const std::string& account, std::uint32_t appid,
                      std::uint32_t bitmap, const std::vector<std::uint32_t>& otherAppids, std::int32_t expireTime);
    bool userOpenSigArray(std::vector<Ref<MemSig>>& list, const std::string& account,
                          const std::vector<std::uint32_t>& appids);
    bool userSKeySigArray(std::vector<Ref<MemSig>>& list, const std::string& account,
                          const std::vector<std::string>& domains);
    bool userPt4TokenArray(std::vector<Ref<MemSig>>& list, const std::string& account,
                           const std::vector<std::string>& domains);
    bool hasRememberPwdSig(const std::string& account);
    void clearRememberPwdSig(const std::string& account);
    // Now plus the server-time difference, wrapping at 32 bits.
    static std::uint32_t serverTime();

    // The account-number text of an account text; none for an unknown name.
    std::optional<std::string> resolveAccount(const std::string& account);

private:
    bool domainTickets(std::vector<Ref<MemSig>>& list, const std::string& account,
                       const std::vector<std::string>& domains, const char* key, bool withSuperSkey);

    XyloginPlatformData& platform_;
};
