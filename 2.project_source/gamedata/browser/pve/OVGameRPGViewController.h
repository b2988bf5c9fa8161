#pragma once
// The PVE page of the game-data module, in its least form until the PVE
// guide is built: an empty list page.
#include "base/OVStandInListViewController.h"

class OVGameRPGViewController : public OVStandInListViewController {};
