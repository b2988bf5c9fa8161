#pragma once
// The empty state of timelines: the reply empty state with its own picture
// (55 × 73) and text, centred in both directions in its frame.
#include "widgets/OVPersonalNoneReplyView.h"

class OVPersonalNoneTweetView : public OVPersonalNoneReplyView {
public:
    explicit OVPersonalNoneTweetView(const CGRect& frame = CGRect());

protected:
    void didInit() override;
};
