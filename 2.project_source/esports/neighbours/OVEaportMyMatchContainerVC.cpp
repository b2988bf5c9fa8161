/*
 * Registers this otherwise empty list screen with the class registry.
 */
#include "esports/neighbours/OVEaportMyMatchContainerVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVEaportMyMatchContainerVC);
