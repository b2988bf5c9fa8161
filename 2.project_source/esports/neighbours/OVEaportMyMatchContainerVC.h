#pragma once
// The player's own matches in the esports tab. Stand-in until the amateur
// matches are built: titled by the tab, with an empty list.
#include "base/OVStandInListViewController.h"

class OVEaportMyMatchContainerVC : public OVStandInListViewController {};
