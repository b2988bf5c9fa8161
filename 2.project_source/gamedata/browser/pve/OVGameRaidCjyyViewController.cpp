/*
 * Supplies one mode's fixed content to the shared page base.
 */
#include "gamedata/browser/pve/OVGameRaidCjyyViewController.h"

#include "core/ClassRegistry.h"
#include "uikit/NSAttributedString.h"

OV_REGISTER_CLASS(OVGameRaidCjyyViewController);

// Block order matters: getRewardCondition reads block 0 and getWinReward reads block 1.
OVGameRaidCjyyViewController::OVGameRaidCjyyViewController()
    : OVGameRaidModePage({"赤金原野", "Rpg_cjyy_title", "BattleMap1.jpg", "0x939393",
                          {{"Rpg_sectionGainsCondition", {"Rpg_cjyy_desc1", "Rpg_cjyy_desc2", "Rpg_cjyy_desc3"}, {50, 53, 57}},
                           {"Rpg_sectionVictorConditon", {"Rpg_cjyy_rewardDesc"}, {60, 65, 70}}}}) {}

