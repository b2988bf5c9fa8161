#pragma once
// The game-area table: area ids and their names, read from the game
// database's server areas at each use (the database may be updated while the
// app runs).
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "core/NSObject.h"

class OVServerInfoConstant : public NSObject {
public:
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

    static Ref<OVServerInfoConstant> sharedInstance();

    // Area id → area name; empty when the database has no areas. Entries
    // whose id is not a decimal number are left out.
    std::map<std::int64_t, std::string> getServerDic() const;
    // The id of the area of that name; kNotFound when there is none.
    std::int64_t serverIdWithServerName(const std::string& serverName) const;
};
