/*
 * Shows the currencies of a profile by filling the three parts of one detail view, which didInit
 * creates and stretches over the whole row. setProfileData picks the fields by the profile's
 * run-time type and hands each amount with its icon to one helper. Icons are set together with
 * amounts, so they first appear with the first profile of a known type.
 */
#include "gamedata/record/wealth/OVPersonalWealthView.h"

#include <string>

#include "6_util/UIImage+Orvyn.h"
#include "gamedata/OVGainsProfileModel.h"
#include "gamedata/OVProfileAndHistoryProfleModel.h"
#include "gamedata/record/wealth/OVPersonalWealthDetailSubView.h"
#include "gamedata/record/wealth/OVPersonalWealthDetailView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

void wealthShowCurrency(OVPersonalWealthDetailSubView& part, const std::string& amount, const char* icon) {
    part.label()->setText(amount);
    part.imgView()->setImage(UIImage_Orvyn::ovImageNamed(icon));
}

}  // namespace

void OVPersonalWealthView::didInit() {
    OVView::didInit();
    wealthDetailView_ = New<OVPersonalWealthDetailView>();
    wealthDetailView_->setBackgroundColor(UIColor::whiteColor());
    addSubview(wealthDetailView_);
    const auto self = selfRef<UIView>();
    makeConstraints(wealthDetailView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
}

// Both casts also fail on a null profile, so null leaves the amounts and icons as they were.
void OVPersonalWealthView::setProfileData(const Ref<NSObject>& profile) {
    if (auto record = std::dynamic_pointer_cast<OVProfileAndHistoryProfleModel>(profile)) {
        wealthShowCurrency(*wealthDetailView_->leftView(), std::to_string(record->Money), "personal_gold_icon");
        wealthShowCurrency(*wealthDetailView_->centerView(), std::to_string(record->Rmb), "personal_diamond_icon");
        wealthShowCurrency(*wealthDetailView_->rightView(), std::to_string(record->PVEMoney), "personal_stone_icon");
    } else if (auto stats = std::dynamic_pointer_cast<OVGainsProfileModel>(profile)) {
        wealthShowCurrency(*wealthDetailView_->leftView(), std::to_string(stats->money), "personal_gold_icon");
        // The empty texts clear amounts that an earlier record profile may have left in these
        // labels.
        wealthShowCurrency(*wealthDetailView_->centerView(), "", "personal_diamond_icon");
        wealthShowCurrency(*wealthDetailView_->rightView(), "", "personal_stone_icon");
    }
}
