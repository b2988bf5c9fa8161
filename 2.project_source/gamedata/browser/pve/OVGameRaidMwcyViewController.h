#pragma once
// The 迷雾残垣 mode page: victory condition, reward and protection.
#include "gamedata/browser/pve/OVGameRaidModePage.h"

class OVGameRaidMwcyViewController : public OVGameRaidModePage {
public:
    OVGameRaidMwcyViewController();
    Ref<NSAttributedString> getRewardCondition() const { return bodyOfBlock(0); }
    Ref<NSAttributedString> getWinReward() const { return bodyOfBlock(1); }
    Ref<NSAttributedString> getInfo() const { return bodyOfBlock(2); }
};
