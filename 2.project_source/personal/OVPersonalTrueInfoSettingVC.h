#pragma once
// The contest (real-name) profile editor, in its least form until the
// personal centre is built: a titled empty screen that the team screens push.
#include "base/OVStandInListViewController.h"

class OVPersonalTrueInfoSettingVC : public OVStandInListViewController {
public:
    void viewDidLoad() override;
};
