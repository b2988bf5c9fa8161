#pragma once
// The micro-blog entry of the message centre: comments on the user's
// entries, then likes.
#include "container/OVSegmentPageViewController.h"

class OVTweetMessageContainerVC : public OVSegmentPageViewController {
public:
    OVTweetMessageContainerVC();
    void viewDidLoad() override;
};
