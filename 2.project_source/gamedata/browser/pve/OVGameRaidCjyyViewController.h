#pragma once
// The 赤金原野 mode page: gains condition (highlighted) and victory reward.
#include "gamedata/browser/pve/OVGameRaidModePage.h"

class OVGameRaidCjyyViewController : public OVGameRaidModePage {
public:
    OVGameRaidCjyyViewController();
    Ref<NSAttributedString> getRewardCondition() const { return bodyOfBlock(0); }
    Ref<NSAttributedString> getWinReward() const { return bodyOfBlock(1); }
};
