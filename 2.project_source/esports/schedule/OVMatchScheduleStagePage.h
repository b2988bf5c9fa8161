#pragma once
// What the stage-tabbed schedule asks of each of its stage pages (group
// stage, eight-team, semi-final and final): a title and list for the pager,
// whether to show the header row with the more-schedule picture, and what
// that picture opens.
#include <functional>

#include "container/OVSegmentPageViewControllerDelegate.h"

class OVMatchScheduleStagePage : public OVSegmentPageViewControllerDelegate {
public:
    // Both are set by the host before the page's view loads.
    virtual void setShowHeader(bool on) = 0;
    virtual void setJumpToMoreScheduleBlock(std::function<void()> block) = 0;
};
