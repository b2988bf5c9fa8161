#pragma once
// The built-in table of the seven game areas: id, display name and the base
// address of the area's record server. The two record hosts come from the
// deployment settings "recordHostA" and "recordHostB" (full bases such as
// "https://host/"); each area adds its port folder. Nothing else decides
// where a record query goes.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVServerInfoConstant : public NSObject {
public:
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();
    static constexpr const char* kSelectedServerKey = "selectedServerKey";

    struct Area {
        std::string areaName;
        std::int64_t areaId = 0;
        // The host's base and the port folder, ending with "/"; empty while
        // the host's setting is missing.
        std::string areaUrl;
    };

    static Ref<OVServerInfoConstant> sharedInstance();

    // The seven areas in table order (1, 7, 3, 9, 5, 11, 13).
    std::vector<Area> getServerInfoArray() const;
    std::optional<Area> getserverInfoWithAreaId(std::int64_t areaId) const;
    // "" for an id not in the table.
    std::string getserverUrlWithAreaId(std::int64_t areaId) const;
    // Exact, case-sensitive names.
    std::optional<Area> getserverInfoWithAreaName(const std::string& areaName) const;
    std::string getserverUrlWithAreaName(const std::string& areaName) const;

    // Area id → display name, seven pairs.
    const std::map<std::int64_t, std::string>& getServerDic() const;
    // kNotFound for a name not in the table.
    std::int64_t serverIdWithServerName(const std::string& serverName) const;
    std::optional<std::string> serverNameWithServerId(std::int64_t areaId) const;

    // The name stored under "selectedServerKey", else defaultServer().
    std::string selectedServer() const;
    // The name of area 1.
    std::string defaultServer() const;
    void setSelectedServer(const std::string& serverName);
};
