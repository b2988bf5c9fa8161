#include "userhome/message/OVTweetMessageContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "userhome/message/OVMessageContainerStyle.h"
#include "userhome/message/OVTweetMessageListVC.h"

OV_REGISTER_CLASS(OVTweetMessageContainerVC);

namespace {
// The message centre opens its rows through the router.
OV_JUMP_SCREEN_BUILDER(OVTweetMessageContainerVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVTweetMessageContainerVC>());
});
}  // namespace

OVTweetMessageContainerVC::OVTweetMessageContainerVC()
    : OVSegmentPageViewController({OVTweetMessageListVC::listOfKind(OVTweetMessageListVC::kKindComments),
                                   OVTweetMessageListVC::listOfKind(OVTweetMessageListVC::kKindLikes)}) {
    OVMessageContainerStyle::configure(*this);
}

void OVTweetMessageContainerVC::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_tweetMessage"));
    OVMessageContainerStyle::apply(*this);
}
