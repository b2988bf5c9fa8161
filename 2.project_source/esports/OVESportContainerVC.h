#pragma once
// The root of the esports tab. Stand-in until the esports screens are built:
// an empty list.
#include "base/OVStandInListViewController.h"

class OVESportContainerVC : public OVStandInListViewController {};
