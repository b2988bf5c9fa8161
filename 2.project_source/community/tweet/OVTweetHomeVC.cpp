#include "community/tweet/OVTweetHomeVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVTweetHomeVC);
