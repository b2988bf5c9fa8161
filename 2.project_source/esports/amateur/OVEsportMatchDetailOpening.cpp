/*
 * Asks the router for a screen by name and pushes it with animation, doing nothing when the match
 * or the screen is missing.
 */
#include "esports/amateur/OVEsportMatchDetailOpening.h"

#include "esports/model/OVEsportMatchDetailModel.h"
#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UINavigationController.h"

namespace OVEsportMatchDetailOpening {

void pushMatchDetail(const Ref<UINavigationController>& navigation, const Ref<OVEsportMatchDetailModel>& match) {
    if (!navigation || !match) return;
    OVJumpScreenRequest request;
    request.screen = "OVEsportSchollMatchDetailVC";
    request.texts = {{"id_", match->id_}};
    request.model = match;
    auto detail = OVAppInnerJumpHelper::screenFor(request);
    if (!detail) return;
    // Has to precede the push, since UIKit reads this flag when the controller is pushed.
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

}  // namespace OVEsportMatchDetailOpening
