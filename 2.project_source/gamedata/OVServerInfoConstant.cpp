#include "gamedata/OVServerInfoConstant.h"

#include <charconv>

#include "8_db/staticData/OVDbStaticParamService.h"

Ref<OVServerInfoConstant> OVServerInfoConstant::sharedInstance() {
    static const Ref<OVServerInfoConstant> instance = New<OVServerInfoConstant>();
    return instance;
}

std::map<std::int64_t, std::string> OVServerInfoConstant::getServerDic() const {
    std::map<std::int64_t, std::string> areas;
    for (const auto& [idText, name] : OVDbStaticParamService::getServers()) {
        std::int64_t id = 0;
        const char* end = idText.data() + idText.size();
        const auto result = std::from_chars(idText.data(), end, id);
        if (result.ec == std::errc() && result.ptr == end) areas[id] = name;
    }
    return areas;
}

std::int64_t OVServerInfoConstant::serverIdWithServerName(const std::string& serverName) const {
    for (const auto& [id, name] : getServerDic()) {
        if (name == serverName) return id;
    }
    return kNotFound;
}
