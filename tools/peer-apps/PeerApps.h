#pragma once
// Installing the fake apps by the names the simulator's --installed-app
// takes: "zkapp" (the IM app), "lumioapp" (its social-space app), "parlin"
// (the chat app).
#include <string>

class PeerApps {
public:
    // False for a name that is not one of the fake apps.
    static bool installByName(const std::string& name);
};
