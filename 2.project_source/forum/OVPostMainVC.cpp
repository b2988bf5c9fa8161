#include "forum/OVPostMainVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVPostMainVC);

OVPostMainVC::OVPostMainVC() { setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_post")); }
