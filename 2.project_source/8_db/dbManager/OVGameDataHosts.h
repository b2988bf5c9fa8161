#pragma once
// The hosts of the game-data services: the update server, the picture service
// (hero, skin and item pictures on one host, skill pictures on another; the PVE
// drop-item icons come from the same picture host) and the community web host
// that serves team logos and member pictures. They are deployment settings
// ("gameDataUpdateBaseUrl", "heroPictureHost", "skillPictureHost",
// "communityWebHost" of settings/deployment.json); a value set here wins, and a
// fixed default stands in when the deployment has none.
#include <string>

class OVGameDataHosts {
public:
    // "http://host[:port]/"
    static std::string updateBaseUrl();
    // "host" or "host:port".
    static std::string heroPictureHost();
    static std::string skillPictureHost();
    static std::string itemImageHost();
    static std::string communityWebHost();

    static void setUpdateBaseUrl(const std::string& url);
    static void setHeroPictureHost(const std::string& host);
    static void setSkillPictureHost(const std::string& host);
    static void setItemImageHost(const std::string& host);
    static void setCommunityWebHost(const std::string& host);
    // Drops every value set here.
    static void reset();
};
