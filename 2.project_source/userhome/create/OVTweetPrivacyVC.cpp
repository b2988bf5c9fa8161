/*
 * Registers the screen class with the class registry and adds no methods.
 */
#include "userhome/create/OVTweetPrivacyVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVTweetPrivacyVC);
