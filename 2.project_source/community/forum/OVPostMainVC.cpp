/*
 * Registers OVPostMainVC with the class registry and defines nothing else.
 */
#include "community/forum/OVPostMainVC.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVPostMainVC);
