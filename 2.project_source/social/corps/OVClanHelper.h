#pragma once
// Tests on the signed-in player's esports profile that team actions ask
// before they start, and the one uid by which the team screens know the
// viewer.
#include <cstdint>

class OVClanHelper {
public:
    // The esports profile's uid, else the community profile's; 0 when nobody
    // is signed in. Every team screen tells the viewer's role by it.
    static std::int64_t viewerUid();
    // The profile has a city and a university (both ids not empty); the team
    // forms and applications need them.
    static bool currentUserInfoIsComplte();
    // The player's team is led by the player and recruits.
    static bool currentUserIsLeader();
};
