#pragma once
// The community entry of the message centre: the forum posts that mention
// the user, then the replies to the user's posts.
#include "container/OVSegmentPageViewController.h"

class OVPostMessageContainerVC : public OVSegmentPageViewController {
public:
    OVPostMessageContainerVC();
    void viewDidLoad() override;
};
