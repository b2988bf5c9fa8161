/*
 * Supplies one mode page's texts, picture name and colour to the shared page base.
 */
#include "gamedata/browser/pve/OVGameRaindZjkyViewController.h"

#include "core/ClassRegistry.h"
#include "uikit/NSAttributedString.h"

OV_REGISTER_CLASS(OVGameRaindZjkyViewController);

// Block order matters: getDesc() reads block 0 and getCondition() reads block 1.
OVGameRaindZjkyViewController::OVGameRaindZjkyViewController()
    : OVGameRaidModePage({"终局考验", "Rpg_zjky_title", "raid_zjky.jpg", "0x939393",
                          {{"Rpg_sectionMissionDesc", {"Rpg_zjky_desc"}, {60, 65, 69}},
                           {"Rpg_sectionGainsCondition", {"Rpg_zjky_condition"}, {85, 90, 95}}}}) {}

