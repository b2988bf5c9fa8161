#include "esports/betinfo/OVEsportGuessRoutes.h"

#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UINavigationController.h"

void OVEsportGuessRoutes::pushUserHome(const Ref<UINavigationController>& navigation, std::int64_t uid) {
    if (!navigation) return;
    // The home pages live above this library; the router builds them by name.
    auto home = OVAppInnerJumpHelper::screenFor({"OVTweetHomeVC", {{"uid", std::to_string(uid)}}, {}, {}});
    if (!home) return;
    home->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(home, true);
}
