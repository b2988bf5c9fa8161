#include "esports/OVESportContainerVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVESportContainerVC);
