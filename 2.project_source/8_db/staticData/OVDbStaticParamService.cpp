/*
 * Serves server names by id. The three look-ups build on one another and keep no copy, so each
 * name look-up reads the table again.
 */
#include "8_db/staticData/OVDbStaticParamService.h"

#include "8_db/dbManager/OVDbManager.h"
#include "8_db/staticData/OVDbStaticParam.h"

std::map<std::string, std::string> OVDbStaticParamService::getServers() {
    return OVDbManager::shareDbManager()->staticParam()->getServers();
}

std::map<std::string, std::string> OVDbStaticParamService::getServersWithNoneAndAll() {
    auto servers = getServers();
    // Set after the read, so these two names replace rows with the same ids.
    servers["0"] = "无区服";
    servers["-1"] = "全部区服";
    return servers;
}

std::optional<std::string> OVDbStaticParamService::serverNameWithServerId(const std::string& serverId) {
    auto servers = getServersWithNoneAndAll();
    auto found = servers.find(serverId);
    if (found == servers.end()) return std::nullopt;
    return found->second;
}
