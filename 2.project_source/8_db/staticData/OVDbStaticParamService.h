#pragma once
// Server areas by id, for the server pickers and filters.
#include <map>
#include <optional>
#include <string>

class OVDbStaticParamService {
public:
    static std::map<std::string, std::string> getServers();
    // getServers() with "0" → "无区服" and "-1" → "全部区服".
    static std::map<std::string, std::string> getServersWithNoneAndAll();
    // The name of the server with that decimal id text; none when unknown.
    static std::optional<std::string> serverNameWithServerId(const std::string& serverId);
};
