#include "community/tweet/OVTweetHomeVC.h"

#include "6_util/NSBundle+Orvyn.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVTweetHomeVC);

void OVTweetHomeVC::setIsMainHome(bool on) {
    isMainHome_ = on;
    if (on) setTitle(NSBundle_Orvyn::ovLocalizedString("TabBarItem_me"));
}

Ref<OVTweetHomeVC> OVTweetHomeVC::getUserOrClanHomeVCWithUid(std::int64_t uid) {
    auto home = New<OVTweetHomeVC>();
    home->setUid(uid);
    return home;
}
