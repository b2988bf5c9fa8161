/*
 * Holds the fixed table of game areas and answers lookups by id or name with an area's name, id
 * and record address. The table is constant, but each address is put together on request from a
 * host in DeploymentSettings and the row's folder. The chosen area is stored in NSUserDefaults by
 * name, not id, so renaming a row cuts it off from choices already stored.
 */
#include "gamedata/OVServerInfoConstant.h"

#include <array>
#include <mutex>

#include "core/Value.h"
#include "network/settings/DeploymentSettings.h"
#include "storage/NSUserDefaults.h"

namespace {

// Lookups and copies read name without a null test, so every row needs one; an array size larger
// than the number of rows would add nameless ones.
struct OVServerInfoRow {
    std::int64_t id;
    const char* name;
    // Picks the setting that gives the host; areas 1 and 3 share folder 8001/ and are told apart
    // by this flag.
    bool hostB;
    const char* folder;
};

// Names as the shipped game database has them for these ids.
constexpr std::array<OVServerInfoRow, 7> kOVServerInfoRows = {{
    {1, "1区·暮雨", false, "8001/"},
    {7, "7区·赤霄", false, "8002/"},
    {3, "3区·长歌", true, "8001/"},
    {9, "9区·紫电", true, "8002/"},
    {5, "5区·碧海", true, "8003/"},
    {11, "11区·暮雨", true, "8004/"},
    {13, "13区·长歌", false, "8003/"},
}};

std::string serverInfoUrlOf(const OVServerInfoRow& row) {
    std::string base = DeploymentSettings::shared().string(row.hostB ? "recordHostB" : "recordHostA");
    // Without a configured host the address is empty, not a bare folder such as 8001/.
    if (base.empty()) return {};
    if (base.back() != '/') base += '/';
    return base + row.folder;
}

OVServerInfoConstant::Area serverInfoAreaOf(const OVServerInfoRow& row) {
    return {row.name, row.id, serverInfoUrlOf(row)};
}

}  // namespace

Ref<OVServerInfoConstant> OVServerInfoConstant::sharedInstance() {
    static std::once_flag once;
    static Ref<OVServerInfoConstant> instance;
    // call_once lets one thread create the object while others wait for it.
    std::call_once(once, [] { instance = New<OVServerInfoConstant>(); });
    return instance;
}

std::vector<OVServerInfoConstant::Area> OVServerInfoConstant::getServerInfoArray() const {
    std::vector<Area> areas;
    // Areas come in table order, 1, 7, 3, 9, 5, 11, 13, while getServerDic() sorts them by id.
    for (const auto& row : kOVServerInfoRows) areas.push_back(serverInfoAreaOf(row));
    return areas;
}

std::optional<OVServerInfoConstant::Area> OVServerInfoConstant::getserverInfoWithAreaId(std::int64_t areaId) const {
    for (const auto& row : kOVServerInfoRows) {
        if (row.id == areaId) return serverInfoAreaOf(row);
    }
    return std::nullopt;
}

std::string OVServerInfoConstant::getserverUrlWithAreaId(std::int64_t areaId) const {
    const auto area = getserverInfoWithAreaId(areaId);
    // Empty means either an unknown id or a host that is not configured.
    return area ? area->areaUrl : std::string();
}

std::optional<OVServerInfoConstant::Area> OVServerInfoConstant::getserverInfoWithAreaName(
    const std::string& areaName) const {
    for (const auto& row : kOVServerInfoRows) {
        // The whole name must match: 暮雨 ends two names, so the prefixes 1区 and 11区 decide.
        if (areaName == row.name) return serverInfoAreaOf(row);
    }
    return std::nullopt;
}

std::string OVServerInfoConstant::getserverUrlWithAreaName(const std::string& areaName) const {
    const auto area = getserverInfoWithAreaName(areaName);
    return area ? area->areaUrl : std::string();
}

const std::map<std::int64_t, std::string>& OVServerInfoConstant::getServerDic() const {
    static const std::map<std::int64_t, std::string> names = [] {
        std::map<std::int64_t, std::string> out;
        for (const auto& row : kOVServerInfoRows) out.emplace(row.id, row.name);
        return out;
    }();
    return names;
}

std::int64_t OVServerInfoConstant::serverIdWithServerName(const std::string& serverName) const {
    const auto area = getserverInfoWithAreaName(serverName);
    return area ? area->areaId : kNotFound;
}

std::optional<std::string> OVServerInfoConstant::serverNameWithServerId(std::int64_t areaId) const {
    const auto& names = getServerDic();
    const auto found = names.find(areaId);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::string OVServerInfoConstant::selectedServer() const {
    auto stored = NSUserDefaults::standardUserDefaults()->stringForKey(kSelectedServerKey);
    // A stored name is returned unchecked; if the table does not have it, serverIdWithServerName()
    // gives kNotFound for it.
    return stored ? *stored : defaultServer();
}

// The first row is the default, so reordering the table can change it.
std::string OVServerInfoConstant::defaultServer() const { return kOVServerInfoRows.front().name; }

void OVServerInfoConstant::setSelectedServer(const std::string& serverName) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(kSelectedServerKey, Value(serverName));
    defaults->synchronize();
}
