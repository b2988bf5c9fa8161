#pragma once
// Per signed-in user and activity type: the player already took part in a
// server activity. Kept in the user defaults under "<uid>_guessactivity_<type>"
// (uid 0 with nobody signed in). Type 1 is the guess home's first visit.
#include <cstdint>
#include <string>

namespace OVEsportActivityUtil {

inline constexpr std::int64_t kFirstVisitActivity = 1;

std::string typeKey(std::int64_t type);
void saveActivityForType(std::int64_t type);
bool isActivityForType(std::int64_t type);

}  // namespace OVEsportActivityUtil
