#pragma once
// Listener of the counter strip: which of its three items was tapped.
class OVTweetHomeCategoryCell;

class OVTweetHomeCategoryCellDelegate {
public:
    virtual ~OVTweetHomeCategoryCellDelegate() = default;
    virtual void didTapCharmForCategoryCell(OVTweetHomeCategoryCell& /*cell*/) {}
    virtual void didTapFollowForCategoryCell(OVTweetHomeCategoryCell& /*cell*/) {}
    virtual void didTapFansForCategoryCell(OVTweetHomeCategoryCell& /*cell*/) {}
};
