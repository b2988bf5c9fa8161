/*
 * Enters the profile editor in the class registry; its behaviour is inherited.
 */
#include "personal/OVPersonalInfosViewController.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVPersonalInfosViewController);
