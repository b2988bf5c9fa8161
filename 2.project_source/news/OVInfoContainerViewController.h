#pragma once
// The root page of the news tab (stand-in until the news feed is built):
// titled, with an empty list. Created by class name.
#include "base/OVStandInListViewController.h"

class OVInfoContainerViewController : public OVStandInListViewController {
public:
    OVInfoContainerViewController();
};
