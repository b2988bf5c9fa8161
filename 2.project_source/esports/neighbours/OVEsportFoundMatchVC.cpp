/*
 * Registers this otherwise empty list screen with the class registry.
 */
#include "esports/neighbours/OVEsportFoundMatchVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVEsportFoundMatchVC);
