#pragma once
// The app id the host passes in, turned into the two identifiers the library
// speaks: the connection app id (unsigned decimal, so "0100" is "100") and
// the IM-side app id ("ZK" and eight upper-case hexadecimal digits, taken
// from a fixed table for the platform's own apps, else the app id itself).
// One process-wide record: each conversion overwrites it, a failed one
// empties it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class HQAppidConvert {
public:
    // True when the text is 0 to 10 decimal digits fitting 32 bits; the
    // record is filled. Otherwise false and the record stays empty.
    static bool InitWithAppId(const std::optional<std::string>& appId);
    // The connection app id, or none while the record is empty.
    static std::optional<std::string> GetConnectionAppId();
    // The IM-side app id ("ZK%08X"), or none while the record is empty.
    static std::optional<std::string> GetMZKAppId();

    // The fixed table: (IM-side id, app id) pairs.
    static const std::vector<std::pair<std::uint32_t, std::uint32_t>>& appIdTable();
};
