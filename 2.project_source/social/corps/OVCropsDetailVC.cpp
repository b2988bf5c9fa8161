#include "social/corps/OVCropsDetailVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportTeamModel.h"

OV_REGISTER_CLASS(OVCropsDetailVC);

OVCropsDetailVC::OVCropsDetailVC() = default;
OVCropsDetailVC::~OVCropsDetailVC() = default;

void OVCropsDetailVC::didInit() { OVBaseViewController::didInit(); }

void OVCropsDetailVC::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    setTitle("战队详情");
}
