/*
 * Draws a podium for three teams from one table of looks. setAttr and layoutSubviews walk the
 * places in the order first, second, third, so an index into their view arrays is also the index
 * into that table. Names, points and logos come later through three setters that share fillPlace.
 * prepareForReuse calls the same setters with empty values, so a place that is not filled again
 * shows blank.
 */
#include "news/OVInfoMatchTopCell.h"

#include <algorithm>

#include "6_util/UIColor+Gradient.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVInfoMatchTopCell);

namespace {

// The fixed looks of one place, with sizes in points. The logo is centred on the plate, and
// nameFrom and nameTo are the end colours of the name's gradient.
struct PodiumPlace {
    const char* plate;
    CGFloat centreFactor;  // of the content view's centre x
    CGFloat top;
    CGSize plateSize;
    CGSize logoSize;
    const char* nameFrom;
    const char* nameTo;
};

// The order is by place, not from left to right. In a 320 pt wide view the centres are 160, 64 and
// 256, so the second team stands on the left and the third on the right, both 22 pt lower than the
// first.
constexpr PodiumPlace kPodiumPlaceLooks[3] = {
    {"match_rank_fir_back", 1.0, 20, {88, 95}, {65, 35}, "0xfbe74b", "0xec8a2c"},
    {"match_rank_sec_back", 0.4, 42, {96, 80}, {55, 30}, "0xffffff", "0x9b9f9e"},
    {"match_rank_thr_back", 1.6, 42, {77, 80}, {55, 30}, "0xf5c46a", "0xd25d3c"},
};

constexpr CGFloat kPodiumTextGap = 2;
constexpr CGFloat kPodiumNameHeight = 17;
constexpr CGFloat kPodiumPointHeight = 19;

}  // namespace

OVInfoMatchTopCell::OVInfoMatchTopCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVInfoMatchTopCell::setupLayout() {
    background_ = New<UIImageView>();
    // Added first so that it lies behind the plates and the texts.
    contentView()->addSubview(background_);
    firImg_ = New<UIImageView>();
    secImg_ = New<UIImageView>();
    thrImg_ = New<UIImageView>();
    firBadge_ = New<UIImageView>();
    secBadge_ = New<UIImageView>();
    thrBadge_ = New<UIImageView>();
    firName_ = New<UILabel>();
    secName_ = New<UILabel>();
    thrName_ = New<UILabel>();
    firPoint_ = New<UILabel>();
    secPoint_ = New<UILabel>();
    thrPoint_ = New<UILabel>();
    for (const auto& plate : {firImg_, secImg_, thrImg_}) contentView()->addSubview(plate);
    // Each logo belongs to its plate, while names and points go straight into the content view, as
    // they stand below the plates.
    firImg_->addSubview(firBadge_);
    secImg_->addSubview(secBadge_);
    thrImg_->addSubview(thrBadge_);
    for (const auto& label : {firName_, secName_, thrName_, firPoint_, secPoint_, thrPoint_}) {
        contentView()->addSubview(label);
    }
    setAttr();
}

void OVInfoMatchTopCell::setAttr() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    background_->setImage(UIImage_Orvyn::ovImageNamed("math_rank_top_back"));
    background_->setContentMode(UIViewContentMode::ScaleToFill);
    // These arrays must keep the order of kPodiumPlaceLooks, or a team would get another place's
    // plate and colours.
    const Ref<UIImageView> plates[3] = {firImg_, secImg_, thrImg_};
    const Ref<UILabel> names[3] = {firName_, secName_, thrName_};
    for (int place = 0; place < 3; ++place) {
        const auto& look = kPodiumPlaceLooks[place];
        plates[place]->setImage(UIImage_Orvyn::ovImageNamed(look.plate));
        names[place]->setFont(UIFont::systemFontOfSize(14));
        names[place]->setTextAlignment(NSTextAlignment::Center);
        // The text box has a fixed width, so a long name gets a smaller font before it is cut off.
        names[place]->setAdjustsFontSizeToFitWidth(true);
        names[place]->setTextColor(UIColor_Gradient::gradientFromColor(
            UIColor_HexString::colorWithHexString(look.nameFrom), UIColor_HexString::colorWithHexString(look.nameTo),
            16));
    }
    for (const auto& point : {firPoint_, secPoint_, thrPoint_}) {
        point->setFont(UIFont::systemFontOfSize(16));
        point->setTextAlignment(NSTextAlignment::Center);
        point->setTextColor(UIColor_HexString::colorWithHexString("0xffffff"));
    }
}

void OVInfoMatchTopCell::layoutSubviews() {
    OVBaseCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    background_->setFrame(b);
    const Ref<UIImageView> plates[3] = {firImg_, secImg_, thrImg_};
    const Ref<UIImageView> badges[3] = {firBadge_, secBadge_, thrBadge_};
    const Ref<UILabel> names[3] = {firName_, secName_, thrName_};
    const Ref<UILabel> points[3] = {firPoint_, secPoint_, thrPoint_};
    // Texts get a third of the row rather than their plate's width: about 107 pt at 320, against
    // plates of 77 to 96 pt.
    const CGFloat textWidth = b.width() / 3;
    for (int place = 0; place < 3; ++place) {
        const auto& look = kPodiumPlaceLooks[place];
        // The factor applies to half the width, so 1.0 is the middle and 0.4 and 1.6 lie equally
        // far from it.
        const CGFloat centreX = look.centreFactor * b.width() / 2;
        const CGRect plate{centreX - look.plateSize.width / 2, look.top, look.plateSize.width, look.plateSize.height};
        plates[place]->setFrame(plate);
        // Relative to the plate, not the cell: the first logo sits at x = (88 - 65) / 2 = 11.5 and
        // y = (95 - 35) / 2 = 30.
        badges[place]->setFrame(CGRect{(plate.width() - look.logoSize.width) / 2,
                                       (plate.height() - look.logoSize.height) / 2, look.logoSize.width,
                                       look.logoSize.height});
        // The texts stack down from the plate. For the first place the plate ends at 115, the name
        // spans 117 to 134 and the points 136 to 155; the second and third places end 7 pt lower.
        const CGRect name{centreX - textWidth / 2, plate.maxY() + kPodiumTextGap, textWidth, kPodiumNameHeight};
        names[place]->setFrame(name);
        points[place]->setFrame(
            CGRect{centreX - textWidth / 2, name.maxY() + kPodiumTextGap, textWidth, kPodiumPointHeight});
    }
}

void OVInfoMatchTopCell::prepareForReuse() {
    OVBaseCell::prepareForReuse();
    // The list stops at the first place without a team, so whatever is not emptied here would stay
    // from the former use.
    setFirName("", "", "");
    setSecName("", "", "");
    setThrName("", "", "");
}

// The one place where a podium team's content is set, for filling as well as for emptying.
void OVInfoMatchTopCell::fillPlace(const Ref<UILabel>& name, const Ref<UILabel>& point, const Ref<UIImageView>& badge,
                                   const std::string& nameText, const std::string& pointText,
                                   const std::string& badgeURL) {
    name->setText(nameText);
    point->setText(pointText);
    if (badgeURL.empty()) {
        // Clearing the picture alone is not enough: a load still running could finish later and
        // bring the former logo back.
        UIImageView_WebCache::cancelCurrentImageLoad(badge);
        badge->setImage(nullptr);
    } else {
        UIImageView_WebCache::setImageWithURL(badge, badgeURL);
    }
}

// The three setters differ only in the views they pass on. The badge argument is the logo's URL,
// and an empty one means no logo.
void OVInfoMatchTopCell::setFirName(const std::string& name, const std::string& point, const std::string& badge) {
    fillPlace(firName_, firPoint_, firBadge_, name, point, badge);
}

void OVInfoMatchTopCell::setSecName(const std::string& name, const std::string& point, const std::string& badge) {
    fillPlace(secName_, secPoint_, secBadge_, name, point, badge);
}

void OVInfoMatchTopCell::setThrName(const std::string& name, const std::string& point, const std::string& badge) {
    fillPlace(thrName_, thrPoint_, thrBadge_, name, point, badge);
}
