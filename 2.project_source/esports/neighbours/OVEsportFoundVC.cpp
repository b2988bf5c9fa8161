/*
 * Registers this otherwise empty list screen with the class registry.
 */
#include "esports/neighbours/OVEsportFoundVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVEsportFoundVC);
