#include "esports/betcells/OVEsportBetRemindBell.h"

#include "6_util/UIImage+Orvyn.h"
#include "8_db/notify/OVDBLocalNotifyService.h"
#include "community/OVPostApiData.h"
#include "community/model/OVPostLoginUserInfo.h"
#include "esports/model/OVEsportBetModel.h"
#include "uikit/UIImageView.h"
#include "uikit/UITapGestureRecognizer.h"

Ref<UIImageView> OVEsportBetRemindBell::make(const std::string& accessibilityLabel, std::function<void()> action) {
    auto bell = New<UIImageView>();
    bell->setContentMode(UIViewContentMode::TopRight);
    bell->setUserInteractionEnabled(true);
    bell->setAccessibilityLabel(accessibilityLabel);
    bell->addGestureRecognizer(
        New<UITapGestureRecognizer>([action = std::move(action)](UIGestureRecognizer&) { action(); }));
    return bell;
}

bool OVEsportBetRemindBell::isStored(const Ref<OVEsportBetModel>& bet) {
    if (!bet) return false;
    const auto& user = OVPostApiData::sharedInstance()->userInfo();
    return OVDBLocalNotifyService::isBetExist(bet->betId, user ? user->uid : 0);
}

void OVEsportBetRemindBell::show(const Ref<UIImageView>& bell, bool on) {
    bell->setImage(UIImage_Orvyn::ovImageNamed(on ? kOnImage : kOffImage));
    bell->setHidden(false);
}

void OVEsportBetRemindBell::toggle(const Ref<UIImageView>& bell, const Ref<OVEsportBetModel>& bet,
                                   const ClickBlock& block) {
    if (!bet || !block) return;
    block(bet, !isStored(bet));
    show(bell, isStored(bet));
}
