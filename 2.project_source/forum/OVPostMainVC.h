#pragma once
// The root of the community tab (the forum boards). Stand-in until the forum
// screens are built: titled like its tab, with an empty list.
#include "base/OVStandInListViewController.h"

class OVPostMainVC : public OVStandInListViewController {
public:
    OVPostMainVC();
};
