#pragma once
// The realm table of the team screens: the game's seven realms with the ids
// and record-service addresses of the game-area table, and two pseudo
// entries, -1 for all realms and 0 for no realm. Realm names come from the
// game database; the two record hosts from the deployment settings.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"

class OVCircleConstant : public NSObject {
public:
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

    struct Area {
        std::string areaName;
        std::int64_t areaId = 0;
        std::string areaUrl;  // "" for the pseudo entries
    };

    static Ref<OVCircleConstant> sharedInstance();

    // The nine entries: -1, the seven realms, 0.
    const std::vector<Area>& getServerInfoArray();
    // The seven realms.
    const std::vector<Area>& getServerArray();
    // Id to name over the seven realms.
    const std::map<std::int64_t, std::string>& getServerInfoDict();
    // Id to name over all nine entries.
    const std::map<std::int64_t, std::string>& getServerDic();

    // None for an id the table does not hold.
    std::optional<std::string> serverNameWithServerId(std::int64_t serverId);
    // kNotFound for a name the table does not hold.
    std::int64_t serverIdWithServerName(const std::string& serverName);

    const std::optional<std::string>& selectedServer() const { return selectedServer_; }
    void setSelectedServer(std::optional<std::string> name) { selectedServer_ = std::move(name); }

private:
    std::optional<std::vector<Area>> infoArray_;
    std::optional<std::vector<Area>> serverArray_;
    std::optional<std::map<std::int64_t, std::string>> infoDict_;
    std::optional<std::map<std::int64_t, std::string>> serverDic_;
    std::optional<std::string> selectedServer_;
};
