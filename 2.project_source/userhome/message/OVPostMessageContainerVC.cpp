#include "userhome/message/OVPostMessageContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "userhome/message/OVBoardAtMeMessageVC.h"
#include "userhome/message/OVBoardCommentMessageVC.h"
#include "userhome/message/OVMessageContainerStyle.h"

OV_REGISTER_CLASS(OVPostMessageContainerVC);

namespace {
// The message centre opens its rows through the router.
OV_JUMP_SCREEN_BUILDER(OVPostMessageContainerVC, [](const OVJumpScreenRequest&) {
    return std::static_pointer_cast<UIViewController>(New<OVPostMessageContainerVC>());
});
}  // namespace

OVPostMessageContainerVC::OVPostMessageContainerVC()
    : OVSegmentPageViewController({New<OVBoardAtMeMessageVC>(), New<OVBoardCommentMessageVC>()}) {
    OVMessageContainerStyle::configure(*this);
}

void OVPostMessageContainerVC::viewDidLoad() {
    OVSegmentPageViewController::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_postMessage"));
    OVMessageContainerStyle::apply(*this);
}
