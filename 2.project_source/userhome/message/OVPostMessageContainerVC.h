#pragma once
// The community entry of the message centre: the forum posts that mention
// the user, then the replies to the user's posts. The forum's system notices
// open from the navigation bar.
#include "container/OVSegmentPageViewController.h"

class OVPostMessageContainerVC : public OVSegmentPageViewController {
public:
    OVPostMessageContainerVC();
    static constexpr const char* kSystemMessagesButtonTitle = "系统通知";
    static constexpr const char* kSystemMessagesTitle = "论坛通知";

    void viewDidLoad() override;
    void showBoardSystemMessages();

private:
    void addSystemMessagesButton();
};
