#include "social/corps/OVCorpsAddMemberVC.h"

#include "core/ClassRegistry.h"
#include "esports/model/OVEsportTeamModel.h"

OV_REGISTER_CLASS(OVCorpsAddMemberVC);

void OVCorpsAddMemberVC::viewDidLoad() { OVBaseMoreViewController::viewDidLoad(); }
