#include "userhome/detail/OVTweetDetailVC.h"

#include "community/model/OVTweetUserDynamicModel.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"

OV_REGISTER_CLASS(OVTweetDetailVC);

namespace {

// The notice lists and links open the page through the router with the entry's id.
OV_JUMP_SCREEN_BUILDER(OVTweetDetailVC, [](const OVJumpScreenRequest& request) {
    auto page = OVTweetDetailVC::detailWithTweetId(request.integer("id"));
    page->setHidesBottomBarWhenPushed(true);
    return Ref<UIViewController>(page);
});

}  // namespace

Ref<OVTweetDetailVC> OVTweetDetailVC::detailWithTweetId(std::int64_t tweetId) {
    auto tweet = New<OVTweetUserDynamicModel>();
    tweet->id = tweetId;
    auto page = New<OVTweetDetailVC>();
    page->setTweetModel(tweet);
    return page;
}
