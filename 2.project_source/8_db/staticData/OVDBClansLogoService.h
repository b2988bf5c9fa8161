#pragma once
// Logos of registered teams for the news match list.
#include <map>
#include <string>

class OVDBClansLogoService {
public:
    static std::map<std::string, std::string> getClansLogo();
};
