/*
 * Registers the screen's class and sets its title after the base class has loaded.
 */
#include "personal/OVPersonalTrueInfoSettingVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVPersonalTrueInfoSettingVC);

void OVPersonalTrueInfoSettingVC::viewDidLoad() {
    OVStandInListViewController::viewDidLoad();
    setTitle("完善资料");
}
