#pragma once
// The list of nearby players ("附近玩家"). Least form until it is built.
#include "base/OVStandInListViewController.h"

class OVLocalCommunityVC : public OVStandInListViewController {};
