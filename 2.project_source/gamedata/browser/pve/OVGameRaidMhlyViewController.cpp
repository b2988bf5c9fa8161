/*
 * Supplies the texts, banner, colour and heights of one mode page and leaves the table work to the
 * base class. The order of the blocks is a contract with the getters in the header, which fetch
 * bodies by fixed index: moving a block changes what getSection1Info to getInfo return. The last
 * block has three keys, so its middle text is highlighted.
 */
#include "gamedata/browser/pve/OVGameRaidMhlyViewController.h"

#include "core/ClassRegistry.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UINavigationController.h"
OV_REGISTER_CLASS(OVGameRaidMhlyViewController);

OVGameRaidMhlyViewController::OVGameRaidMhlyViewController()
    : OVGameRaidModePage({"冥火浪涌", "Rpg_mhly_title", "raid_mhly.jpg", "0x939393",
                          {{"Rpg_sectionMissionDesc", {"Rpg_mhly_missiondesc"}, {60, 65, 69}},
                           {"Rpg_sectionGainsCondition", {"Rpg_mhly_gainscondition"}, {50, 53, 57}},
                           {"Rpg_sectionVictorConditon", {"Rpg_mhly_victorCondition"}, {50, 53, 57}},
                           {"Rpg_sectionReward", {"Rpg_mhly_reward"}, {60, 65, 69}},
                           {"Rpg_sectionProtectDesc", {"Rpg_mhly_desc1", "Rpg_mhly_desc2", "Rpg_mhly_desc3"}, {80, 86, 92}}}}) {}

// Shown again whenever it comes back from a page that hid the bar.
void OVGameRaidMhlyViewController::viewWillAppear(bool animated) {
    OVGameRaidModePage::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}
