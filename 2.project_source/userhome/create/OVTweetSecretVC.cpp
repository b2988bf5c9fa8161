/*
 * Registers the screen class with the class registry, nothing more.
 */
#include "userhome/create/OVTweetSecretVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVTweetSecretVC);
