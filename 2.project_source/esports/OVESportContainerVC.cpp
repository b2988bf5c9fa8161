/*
 * Registers the class and gives the esports tab's root its localized title.
 */
#include "esports/OVESportContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVESportContainerVC);

OVESportContainerVC::OVESportContainerVC() { setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_match")); }
