#include "gamedata/browser/pve/OVGameRPGViewController.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVGameRPGViewController);
