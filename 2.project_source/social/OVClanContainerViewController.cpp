#include "social/OVClanContainerViewController.h"

#include "community/neighbours/OVBattleModel.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVClanContainerViewController);

Ref<OVClanContainerViewController> OVClanContainerViewController::initWithTeamModel(
    const Ref<OVBattleModel>& teamModel) {
    return New<OVClanContainerViewController>(teamModel);
}
