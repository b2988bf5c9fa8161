#pragma once
// The demo backend's command line.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace demo {

struct DemoServerOptions {
    // Port per server name (community, news, gamedata, images, openid, login, loginhttp, web); 0 or
    // absent: a free port.
    std::map<std::string, int> ports;
    // Where the bound ports are written as JSON once every server listens.
    std::filesystem::path portFile;
    std::uint32_t seed = 1;
    // The deployment settings that hold the "demo" block (signing salt, app id).
    std::filesystem::path deployment;
    // The chat broker of the scripted chat player (0: no player) and its CA file.
    int chatPort = 0;
    std::filesystem::path chatCaFile;
    // The servers' token key (a file of its own), for the scripted player.
    std::filesystem::path chatTokenKeyFile;
    // Where what must outlive a restart is kept (the issued open ids, the
    // login server's proven devices); empty: nothing is kept.
    std::filesystem::path stateFolder;
    // The zone the service counts its days in (the daily sign-in); empty: China
    // Standard Time, as the live service.
    std::string serviceZone;
    // A simulator's shared clock (core/SharedClock.h): the servers keep the
    // device's time once it is set there; empty: the system clock.
    std::filesystem::path clockFile;
    bool help = false;

    // Nullopt with `error` set for an unknown option or a bad value.
    static std::optional<DemoServerOptions> parse(const std::vector<std::string>& arguments, std::string* error);
    static std::string usage();
};

}  // namespace demo
