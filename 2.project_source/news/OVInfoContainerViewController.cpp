#include "news/OVInfoContainerViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVInfoContainerViewController);

OVInfoContainerViewController::OVInfoContainerViewController() { setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_info")); }
