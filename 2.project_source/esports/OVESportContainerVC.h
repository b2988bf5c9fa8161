#pragma once
// The root of the esports tab. Stand-in until the esports screens are built:
// titled like its tab, with an empty list.
#include "base/OVStandInListViewController.h"

class OVESportContainerVC : public OVStandInListViewController {
public:
    OVESportContainerVC();
};
