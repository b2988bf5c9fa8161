/*
 * Builds the realm lists and their id-to-name maps on first use and answers lookups in both
 * directions. The list of seven feeds one map and the list of nine, and that longer list feeds the
 * map behind both lookups. Each result is kept, so names and addresses are read once per instance.
 */
#include "social/corps/OVCircleConstant.h"

#include <array>
#include <mutex>

#include "8_db/staticData/OVDbStaticParamService.h"
#include "gamedata/OVServerInfoConstant.h"

namespace {

// The seven realms in table order.
struct OVCircleRealmSlot {
    std::int64_t id;
};
// This order is the order of the lists. The maps sort by id instead: 1, 3, 5, 7, 9, 11, 13.
constexpr std::array<OVCircleRealmSlot, 7> kOVCircleRealmSlots = {{{1}, {7}, {3}, {9}, {5}, {11}, {13}}};

// The record address of a realm is the game-area table's.
std::string ovCircleRealmUrl(const OVCircleRealmSlot& slot) {
    return OVServerInfoConstant::sharedInstance()->getserverUrlWithAreaId(slot.id);
}

std::map<std::int64_t, std::string> ovCircleNamesOf(const std::vector<OVCircleConstant::Area>& areas) {
    std::map<std::int64_t, std::string> names;
    for (const auto& area : areas) names.emplace(area.areaId, area.areaName);
    return names;
}

}  // namespace

Ref<OVCircleConstant> OVCircleConstant::sharedInstance() {
    static std::once_flag once;
    static Ref<OVCircleConstant> instance;
    std::call_once(once, [] { instance = New<OVCircleConstant>(); });
    return instance;
}

const std::vector<OVCircleConstant::Area>& OVCircleConstant::getServerArray() {
    if (!serverArray_) {
        std::vector<Area> realms;
        for (const auto& slot : kOVCircleRealmSlots) {
            // A realm without a name stays in the list with an empty one, so the list keeps all
            // seven entries.
            auto name = OVDbStaticParamService::serverNameWithServerId(std::to_string(slot.id));
            realms.push_back({name.value_or(std::string()), slot.id, ovCircleRealmUrl(slot)});
        }
        serverArray_ = std::move(realms);
    }
    return *serverArray_;
}

const std::vector<OVCircleConstant::Area>& OVCircleConstant::getServerInfoArray() {
    if (!infoArray_) {
        std::vector<Area> all{{"全部区服", -1, ""}};
        const auto& realms = getServerArray();
        all.insert(all.end(), realms.begin(), realms.end());
        all.push_back({"无区服", 0, ""});
        infoArray_ = std::move(all);
    }
    return *infoArray_;
}

const std::map<std::int64_t, std::string>& OVCircleConstant::getServerInfoDict() {
    if (!infoDict_) infoDict_ = ovCircleNamesOf(getServerArray());
    return *infoDict_;
}

const std::map<std::int64_t, std::string>& OVCircleConstant::getServerDic() {
    if (!serverDic_) serverDic_ = ovCircleNamesOf(getServerInfoArray());
    return *serverDic_;
}

std::optional<std::string> OVCircleConstant::serverNameWithServerId(std::int64_t serverId) {
    const auto& names = getServerDic();
    const auto it = names.find(serverId);
    // A realm the game database does not name has no name to show.
    if (it == names.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

std::int64_t OVCircleConstant::serverIdWithServerName(const std::string& serverName) {
    // Unnamed realms are stored with an empty name, so an empty search would otherwise return one
    // of them.
    if (serverName.empty()) return kNotFound;
    for (const auto& [id, name] : getServerDic()) {
        if (name == serverName) return id;
    }
    // The pseudo entries use -1 and 0 as real ids, so neither could mean a miss.
    return kNotFound;
}
