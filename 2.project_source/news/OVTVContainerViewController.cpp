#include "news/OVTVContainerViewController.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVTVContainerViewController);

OVTVContainerViewController::OVTVContainerViewController() { setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_tv")); }
