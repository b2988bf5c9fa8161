/*
 * Fills a user row in two steps: displayData sets the texts and the avatar and clears the medals,
 * and displayMeta puts the medals in once they are known. For one user they must run in that
 * order, or the medals are wiped again. Avatar taps call whatever avatarBlock is set at that
 * moment.
 */
#include "esports/betfirst/OVEsportHostSupportListCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/league/OVLeagueWebAddress.h"
#include "esports/model/OVEsportOrderModel.h"
#include "esports/model/OVEsportUserModel.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

OV_REGISTER_CLASS(OVEsportHostSupportListCell);

void OVEsportHostSupportListCell::setupLayout() {
    OVBaseDefaultCell::setupLayout();
    eachImg()->setHidden(true);
    // Zero means no line limit: a long signature wraps and makes the row taller.
    detailMsg()->setNumberOfLines(0);
    imgView()->setUserInteractionEnabled(true);
    imgView()->setAccessibilityLabel("头像");
    const Weak<OVEsportHostSupportListCell> weak = weakSelf<OVEsportHostSupportListCell>();
    imgView()->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto cell = weak.lock();
        if (cell && cell->avatarBlock) cell->avatarBlock();
    }));
}

void OVEsportHostSupportListCell::displayData(const Ref<OVEsportOrderModel>& order) {
    const auto& user = order ? order->user : nullptr;
    // An empty label has no height, so a single space holds the line open.
    detailMsg()->setText(user && !user->signature.empty() ? user->signature : " ");
    titleLabel()->setText(user && !user->name.empty() ? user->name : " ");
    const std::string avatar = user && OVLeagueWebAddress::isWebAddress(user->avatar) ? user->avatar : std::string();
    UIImageView_WebCache::setImageWithURL(imgView(), avatar, UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    // Clears the medals of the row's previous user until displayMeta brings the new ones.
    showVWithMedals({});
    medalsView()->showMedals(std::vector<std::int64_t>{});
}

void OVEsportHostSupportListCell::displayMeta(const std::vector<std::int64_t>& medals) {
    showVWithMedals(medals);
    medalsView()->showMedals(medals);
}
