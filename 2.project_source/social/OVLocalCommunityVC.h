#pragma once
// The list of nearby players. Stand-in until it is built: an empty list.
#include "base/OVStandInListViewController.h"

class OVLocalCommunityVC : public OVStandInListViewController {};
