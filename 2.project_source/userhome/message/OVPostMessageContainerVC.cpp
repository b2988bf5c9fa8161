#include "userhome/message/OVPostMessageContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "userhome/message/OVBoardAtMeMessageVC.h"
#include "userhome/message/OVBoardCommentMessageVC.h"
#include "userhome/message/OVMessageContainerStyle.h"

OV_REGISTER_CLASS(OVPostMessageContainerVC);

OVPostMessageContainerVC::OVPostMessageContainerVC()
    : OVSegmentPageViewController({New<OVBoardAtMeMessageVC>(), New<OVBoardCommentMessageVC>()}) {
    OVMessageContainerStyle::configure(*this);
}

void OVPostMessageContainerVC::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_postMessage"));
    OVMessageContainerStyle::apply(*this);
}
