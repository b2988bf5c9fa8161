#pragma once
// The entry detail page that the micro-blog notice list opens (the router's
// screen "OVTweetDetailVC", text "id"): the base page, opened with the id only.
#include "userhome/detail/OVTweetBaseDetailVC.h"

class OVTweetDetailVC : public OVTweetBaseDetailVC {
public:
    // A page for the entry with this id; the page loads the rest.
    static Ref<OVTweetDetailVC> detailWithTweetId(std::int64_t tweetId);
};
