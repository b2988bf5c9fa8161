#pragma once
// The match overview "赛况": the regular-season ranking and the playoffs in
// a locked two-tab container.
#include "base/OVBaseViewController.h"

class OVNorScrollContainerVC;

class OVInfoMatchVC : public OVBaseViewController {
public:
    static constexpr double kMatchTabBarHeight = 40;

    void viewDidLoad() override;
    const Ref<OVNorScrollContainerVC>& container() const { return container_; }

private:
    Ref<OVNorScrollContainerVC> container_;
};
