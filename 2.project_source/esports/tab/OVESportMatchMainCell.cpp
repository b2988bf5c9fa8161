/*
 * Lays out a banner with a badge over its top left corner and fills both from a league's picture
 * address and state. setupLayout fixes the geometry and setBanner then changes just the two
 * pictures, so a reused cell needs no new constraints.
 */
#include "esports/tab/OVESportMatchMainCell.h"

#include "6_util/UIImage+Orvyn.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"

// The two tens match the insets in setupLayout: 5 points at the left and right, 10 at the top. For
// a width of 320 the banner is 310 by 174.375 and the row 184.375 high.
double OVESportMatchMainCell::cellHeightForWidth(double screenWidth) { return (screenWidth - 10) * 9 / 16 + 10; }

std::string OVESportMatchMainCell::badgeImageNameForState(std::int64_t state) {
    switch (state) {
        case 0: return "match_will_start.png";
        case 1: return "match_starting.png";
        case 2: return "match_end.png";
        default: return {};
    }
}

void OVESportMatchMainCell::setupLayout() {
    backView_ = New<UIView>();
    mainImg_ = New<UIImageView>();
    mainImg_->setBackgroundColor(UIColor::whiteColor());
    statusImg_ = New<UIImageView>();
    contentView()->addSubview(backView_);
    contentView()->addSubview(mainImg_);
    contentView()->addSubview(statusImg_);
    for (const auto& banner : {backView_, Ref<UIView>(mainImg_)}) {
        makeConstraints(banner, [&](ConstraintMaker& make) {
            make.top().equalTo(10);
            make.bottom().equalTo(0);
            make.left().equalTo(5);
            make.right().equalTo(-5);
        });
    }
    makeConstraints(statusImg_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{83, 23});
        make.top().equalTo(mainImg_->layoutTop()).offset(10);
        make.left().equalTo(mainImg_->layoutLeft()).offset(-1);
    });
}

void OVESportMatchMainCell::setBanner(const std::string& url, std::int64_t state) {
    UIImageView_WebCache::setImageWithURL(mainImg_, url, UIImage_Orvyn::ovImageNamed("info_ads_default"));
    const std::string badge = badgeImageNameForState(state);
    // A state without a badge sets a null picture, which clears the badge a reused cell still has
    // from its former league.
    statusImg_->setImage(badge.empty() ? nullptr : UIImage_Orvyn::ovImageNamed(badge));
}
