#pragma once
// Tests on the signed-in player's esports profile that team actions ask
// before they start.
class OVClanHelper {
public:
    // The profile has a city and a university (both ids not empty); the team
    // forms and applications need them.
    static bool currentUserInfoIsComplte();
    // The player's team is led by the player and recruits.
    static bool currentUserIsLeader();
};
