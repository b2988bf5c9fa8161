/*
 * Pushes a web page that it builds itself, but hands a user id, turned into decimal text, to the
 * router.
 */
#include "forum/OVForumNavigation.h"

#include <string>

#include "router/OVAppInnerJumpHelper.h"
#include "uikit/UINavigationController.h"
#include "web/OVWebViewController.h"

void OVForumNavigation::pushWebPage(const Ref<UINavigationController>& nav, const std::string& url) {
    if (!nav) return;
    auto web = New<OVWebViewController>(url);
    // Has to be set before the push, because the flag is read while pushing.
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void OVForumNavigation::pushUserHome(const Ref<UINavigationController>& nav, std::int64_t uid) {
    // The home page lives in another library; the router builds it.
    if (nav) OVAppInnerJumpHelper::jumpToPersonalHomeWithUid(std::to_string(uid), nav);
}
