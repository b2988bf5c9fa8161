#pragma once
// The native live player: a full-screen movie player page for a stream
// address that shows only in landscape right and turns the device there as
// it appears.
#include "device/movieplayer/MPMoviePlayerViewController.h"

class OVLivePlayerController : public MPMoviePlayerViewController {
public:
    using MPMoviePlayerViewController::MPMoviePlayerViewController;

    bool shouldAutorotate() const override { return false; }
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override {
        return UIInterfaceOrientationMaskLandscapeRight;
    }
    void viewWillAppear(bool animated) override;
};
