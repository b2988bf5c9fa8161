#pragma once
// The nickname editor. Stand-in until the personal centre is built: titled,
// with an empty list.
#include "base/OVStandInListViewController.h"

class OVPersonalNameViewController : public OVStandInListViewController {
public:
    OVPersonalNameViewController();
};
