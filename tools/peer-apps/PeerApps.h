#pragma once
// Installing the fake apps by the names the simulator's --installed-app
// takes: "zkapp" (the IM app), "lumioapp" (its social-space app), "parlin"
// (the chat app).
#include <functional>
#include <string>

class PeerApps {
public:
    // False for a name that is not one of the fake apps. The IM app asks
    // `imAccountTicket` for its account's ticket from the platform under
    // "imOpenApiRoot" at each grant, and asks that platform for tokens with it.
    static bool installByName(const std::string& name, std::function<std::string()> imAccountTicket = {});
};
