#pragma once
// "发现", the esports tab's fourth page: a titled pager over nearby players,
// nearby internet bars, college circles and professional clubs. Pages change
// only by tapping their titles; each selection logs its discovery event. The
// club page exists from init, so that a first run asks for the club list as
// soon as the tab is built.
#include <cstdint>

#include "container/OVMenuDisplayVC.h"

class OVESportClubVC;

class OVEsportFoundVC : public OVMenuDisplayVC {
public:
    OVEsportFoundVC();

    const Ref<OVESportClubVC>& clubVC() const { return clubVC_; }

    void viewDidLoad() override;
    void setUpAllViewController();
    // The analytics event of a selected page; other indexes log nothing.
    static void logSelectionOfIndex(std::int64_t index);

    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskPortrait;
    }

private:
    Ref<OVESportClubVC> clubVC_;
};
