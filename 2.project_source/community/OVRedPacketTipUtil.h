#pragma once
// One-time red dots ("tips") per signed-in user, remembered in the user
// defaults: a dot shows until that user first taps what it marks.
#include <cstdint>
#include <string>

namespace OVRedPacketTipUtil {

// Tip types in use: 1 the talk button, 2 the personal centre's account row,
// 3 the red-packet button.
// "<uid>_redPacketTip_<type>"; empty when nobody is signed in.
std::string tipTypeKey(std::uint32_t type);
bool isTipHasShowForType(std::uint32_t type);
// Without a signed-in user nothing is stored.
void saveTipHasShowForType(std::uint32_t type);

}  // namespace OVRedPacketTipUtil
