#pragma once
// The older team detail: the header and member rows of an earlier design,
// laid out but filled by nothing; no screen opens it. The team detail of
// today is OVCropsDetailVC.
#include "list/OVBaseMoreViewController.h"

class OVCorpsDetailHeader;

class OVDezaderCorpsDetailVC : public OVBaseMoreViewController {
public:
    const Ref<OVCorpsDetailHeader>& headerView();
    void viewDidLoad() override;
    double cellHeight() override;

private:
    Ref<OVCorpsDetailHeader> headerView_;
};
