/*
 * Shows a match as a full-width banner with an arrow and a state badge laid over its right side.
 * setupLayout creates the views and showMatchInfo fills them for each match, clearing whatever the
 * new match does not supply. cellHeight depends only on the screen width, so it can be asked
 * without a match or a cell.
 */
#include "esports/amateur/OVEsportFoundMatchListNationCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "esports/amateur/OVEsportFoundMatchListCell.h"
#include "esports/model/OVEsportMatchDetailModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportFoundMatchListNationCell);

std::string OVEsportFoundMatchListNationCell::cellReuseIdentifier() { return "OVEsportFoundMatchListNationCell"; }

double OVEsportFoundMatchListNationCell::cellHeight() {
    // The 10 is the 5-point margin on both sides, taken off the width and added back to the
    // height, so the banner itself keeps its 730 to 185 shape. A 375-point screen gives 365 * 185
    // / 730 + 10 = 102.5. The insets in setupLayout must change together with it.
    return (UIScreen::mainScreen()->bounds().size.width - 10) * 185 / 730 + 10;
}

std::string OVEsportFoundMatchListNationCell::statusImageName(std::int64_t state) {
    // Passing false keeps open and closed enrolment apart, as in a general list, never as the
    // player's own enrolment.
    return OVEsportFoundMatchListCell::statusImageName(state, false);
}

void OVEsportFoundMatchListNationCell::setupLayout() {
    setBackgroundColor(UIColor::clearColor());
    bannerImageView_ = New<UIImageView>();
    bannerImageView_->setBackgroundColor(UIColor::whiteColor());
    arrowImageView_ = New<UIImageView>();
    arrowImageView_->setImage(UIImage_Orvyn::ovImageNamed("match_list_nation_arrow.png"));
    statuImageView_ = New<UIImageView>();
    // Order of adding is order of drawing: the banner goes in first so that the arrow and the
    // badge lie on top of it.
    contentView()->addSubview(bannerImageView_);
    contentView()->addSubview(arrowImageView_);
    contentView()->addSubview(statuImageView_);
    makeConstraints(bannerImageView_, [&](ConstraintMaker& make) {
        make.edges().equalTo(contentView()).insets(UIEdgeInsets{5, 5, 5, 5});
    });
    makeConstraints(arrowImageView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(bannerImageView_);
        make.right().equalTo(bannerImageView_->layoutRight()).offset(-5);
    });
    makeConstraints(statuImageView_, [&](ConstraintMaker& make) {
        make.centerY().equalTo(bannerImageView_);
        // The badge hangs on the arrow and the arrow on the banner, so both move with the banner's
        // right edge.
        make.right().equalTo(arrowImageView_->layoutLeft()).offset(-5);
    });
}

void OVEsportFoundMatchListNationCell::showMatchInfo(const Ref<OVEsportMatchDetailModel>& match) {
    if (!match) return;
    // The banner carries no text of its own: the row is named by its match.
    setAccessibilityLabel(match->title);
    if (match->banner.empty()) {
        // A reused row may still be loading the previous match's banner. Without the cancel, that
        // picture could arrive later and fill a row that should stay blank.
        UIImageView_WebCache::cancelCurrentImageLoad(bannerImageView_);
        bannerImageView_->setImage(nullptr);
    } else {
        UIImageView_WebCache::setImageWithURL(bannerImageView_, match->banner);
    }
    const std::string badge = statusImageName(match->state);
    statuImageView_->setImage(badge.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(badge));
}
