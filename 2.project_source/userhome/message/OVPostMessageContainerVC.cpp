#include "userhome/message/OVPostMessageContainerVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "userhome/message/OVBoardAtMeMessageVC.h"
#include "userhome/message/OVBoardCommentMessageVC.h"
#include "userhome/message/OVBoardSystemMessageListVC.h"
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
    addSystemMessagesButton();
}

void OVPostMessageContainerVC::addSystemMessagesButton() {
    Weak<OVPostMessageContainerVC> weak = weakSelf<OVPostMessageContainerVC>();
    navigationItem()->setRightBarButtonItem(New<UIBarButtonItem>(
        kSystemMessagesButtonTitle, UIBarButtonItemStyle::Plain, Weak<NSObject>(weak.lock()), [weak](UIBarButtonItem&) {
            if (auto self = weak.lock()) self->showBoardSystemMessages();
        }));
}

void OVPostMessageContainerVC::showBoardSystemMessages() {
    auto nav = navigationController();
    if (!nav) return;
    auto list = New<OVBoardSystemMessageListVC>();
    list->setTitle(kSystemMessagesTitle);
    list->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(list, true);
}
