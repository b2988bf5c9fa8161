#include "userhome/create/OVTweetCreateVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"
#include "router/OVAppInnerJumpHelper.h"

OV_REGISTER_CLASS(OVTweetCreateVC);

namespace {
// The user home, the personal timeline and the team pages open the editor by name.
OV_JUMP_SCREEN_BUILDER(OVTweetCreateVC, [](const OVJumpScreenRequest&) {
    auto editor = New<OVTweetCreateVC>();
    editor->setHidesBottomBarWhenPushed(true);
    return editor;
});
}  // namespace

void OVTweetCreateVC::viewDidLoad() {
    OVTweetBaseCreateVC::viewDidLoad();
    setTitle(NSBundle_Orvyn::ovLocalizedString("Home_createtweetTitle"));
}
