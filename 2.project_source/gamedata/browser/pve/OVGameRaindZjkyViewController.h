#pragma once
// The 终局考验 mode page: mission and gains condition.
#include "gamedata/browser/pve/OVGameRaidModePage.h"

class OVGameRaindZjkyViewController : public OVGameRaidModePage {
public:
    OVGameRaindZjkyViewController();
    Ref<NSAttributedString> getDesc() const { return bodyOfBlock(0); }
    Ref<NSAttributedString> getCondition() const { return bodyOfBlock(1); }
};
