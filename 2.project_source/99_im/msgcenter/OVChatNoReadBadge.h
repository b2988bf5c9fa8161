#pragma once
// The recent-chat row's unread count: a round red label without the badge
// picture, 13 points high, wider for longer counts.
#include "99_im/msgcenter/OVNoReadBadge.h"

class OVChatNoReadBadge : public OVNoReadBadge {
public:
    using OVNoReadBadge::OVNoReadBadge;

    void addSubViewWithAutoLayout() override;
};
