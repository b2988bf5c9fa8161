#pragma once
// The root page of the TV tab (stand-in until the live-stream lists are
// built): titled, with an empty list. Created by class name.
#include "base/OVStandInListViewController.h"

class OVTVContainerViewController : public OVStandInListViewController {
public:
    OVTVContainerViewController();
};
