#include "forum/OVForumNavigation.h"

#include "community/tweet/OVTweetHomeVC.h"
#include "uikit/UINavigationController.h"
#include "web/OVWebViewController.h"

void OVForumNavigation::pushWebPage(const Ref<UINavigationController>& nav, const std::string& url) {
    if (!nav) return;
    auto web = New<OVWebViewController>(url);
    web->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(web, true);
}

void OVForumNavigation::pushUserHome(const Ref<UINavigationController>& nav, std::int64_t uid) {
    auto home = OVTweetHomeVC::getUserOrClanHomeVCWithUid(uid);
    if (!nav || !home) return;
    home->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(home, true);
}
