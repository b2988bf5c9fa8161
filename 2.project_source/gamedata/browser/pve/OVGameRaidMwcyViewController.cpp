/*
 * Supplies the design of one mode page with three blocks, while the base class does the table
 * work. The getters in the header read bodies by fixed index, so the order of the blocks must
 * stay.
 */
#include "gamedata/browser/pve/OVGameRaidMwcyViewController.h"

#include "core/ClassRegistry.h"
#include "uikit/NSAttributedString.h"

OV_REGISTER_CLASS(OVGameRaidMwcyViewController);

OVGameRaidMwcyViewController::OVGameRaidMwcyViewController()
    : OVGameRaidModePage({"迷雾残垣", "Rpg_mwcy_title", "BattleMap2.jpg", "0x333333",
                          {{"Rpg_sectionVictorConditon", {"Rpg_mwcy_condition1", "Rpg_mwcy_condition2", "Rpg_mwcy_condition3"}, {50, 53, 57}},
                           {"Rpg_sectionReward", {"Rpg_mwcy_reward"}, {160, 172, 184}},
                           {"Rpg_sectionProtectDesc", {"Rpg_mwcy_desc1", "Rpg_mwcy_desc2", "Rpg_mwcy_desc3"}, {80, 86, 92}}}}) {}

