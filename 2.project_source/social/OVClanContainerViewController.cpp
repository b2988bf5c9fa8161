/*
 * Registers the team page by class name and builds it around a team model.
 */
#include "social/OVClanContainerViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "community/neighbours/OVBattleModel.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVClanContainerViewController);

Ref<OVClanContainerViewController> OVClanContainerViewController::initWithTeamModel(
    const Ref<OVBattleModel>& teamModel) {
    return New<OVClanContainerViewController>(teamModel);
}

// Only switching on sets the title; switching off leaves it as it is.
void OVClanContainerViewController::setIsMainHome(bool on) {
    isMainHome_ = on;
    if (on) setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_me"));
}
