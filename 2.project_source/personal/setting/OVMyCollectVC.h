#pragma once
// "我的收藏": the user's collected forum threads and collected micro-blog
// posts, two pages changed only by the segment bar.
#include "container/OVSegmentPageViewController.h"

class OVMyCollectVC : public OVSegmentPageViewController {
public:
    OVMyCollectVC();

    void viewDidLoad() override;
};
