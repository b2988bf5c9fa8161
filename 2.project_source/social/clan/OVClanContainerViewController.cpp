#include "social/clan/OVClanContainerViewController.h"

#include "community/neighbours/OVBattleMemberModel.h"
#include "community/neighbours/OVBattleModel.h"
#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVClanContainerViewController);

struct OVClanContainerViewController::UnreadListener : NSObject {};

Ref<OVClanContainerViewController> OVClanContainerViewController::initWithTeamModel(
    const Ref<OVBattleModel>& teamModel) {
    auto page = New<OVClanContainerViewController>(std::vector<Ref<UIViewController>>{});
    page->teamModel_ = teamModel ? teamModel : New<OVBattleModel>();
    return page;
}

OVClanContainerViewController::OVClanContainerViewController(std::vector<Ref<UIViewController>> pages)
    : OVSegmentPageViewController(std::move(pages)) {}

OVClanContainerViewController::~OVClanContainerViewController() = default;

const Ref<OVTweetFavorGiftView>& OVClanContainerViewController::favorGiftView() { return favorGiftView_; }
const Ref<OVTweetSendView>& OVClanContainerViewController::sendView() { return sendView_; }
void OVClanContainerViewController::setIsMainHome(bool on) {
    isMainHome_ = on;
    if (on) setTitle("我");
}
void OVClanContainerViewController::viewDidLoad() { OVSegmentPageViewController::viewDidLoad(); }
void OVClanContainerViewController::loadClanDetail() {}
void OVClanContainerViewController::loadClanMember() {}
void OVClanContainerViewController::didTapMessage() {}
void OVClanContainerViewController::didTapFans() {}
void OVClanContainerViewController::didTapCharm() {}
void OVClanContainerViewController::didTapMember(std::size_t) {}
void OVClanContainerViewController::didTapStar() {}
void OVClanContainerViewController::talkToClan() {}
void OVClanContainerViewController::sendGift() {}
void OVClanContainerViewController::sendRedPacket() {}
void OVClanContainerViewController::settingViewTap() {}
void OVClanContainerViewController::codeRead() {}
void OVClanContainerViewController::jumpToAddTweet() {}
void OVClanContainerViewController::starSucceed(bool) {}
void OVClanContainerViewController::cancelStarSucceed(bool) {}
void OVClanContainerViewController::messageNoReadHadChange() {}
void OVClanContainerViewController::messageNoReadHasTotalChange(std::int64_t) {}
void OVClanContainerViewController::routeScannedText(const std::string&) {}
void OVClanContainerViewController::applyTitle() {}
void OVClanContainerViewController::pushScreen(const Ref<UIViewController>&, bool) {}
Ref<UIViewController> OVClanContainerViewController::conversationScreen() const { return nullptr; }
void OVClanContainerViewController::updateBadge() {}
