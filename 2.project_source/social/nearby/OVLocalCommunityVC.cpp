#include "social/nearby/OVLocalCommunityVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVLocalCommunityVC);
