#include "userhome/message/OVTweetMessageContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "userhome/message/OVMessageContainerStyle.h"
#include "userhome/message/OVTweetMessageListVC.h"

OV_REGISTER_CLASS(OVTweetMessageContainerVC);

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
