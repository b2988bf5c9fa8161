/*
 * Builds a team's header out of constraint-laid subviews and fills it from a team model. didInit
 * creates the labels and the button before setTeamModel and setIsLeader can reach them, and
 * neither method checks that they exist. A tap on the edit button runs through moreClick to the
 * callback the owner stored. getHeight stands apart from all this: it measures on a throwaway
 * label, so an owner can size the header before one exists.
 */
#include "social/corps/OVCropsHeaderView.h"

#include <cmath>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "esports/model/OVEsportTeamModel.h"
#include "social/corps/OVCircleConstant.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "device/imagecache/UIImageView+WebCache.h"

void OVCropsHeaderView::didInit() {
    OVView::didInit();
    setupLayout();
}

// The views hang off one another: name beside the logo, realm under the name, introduction under
// the logo. Each one is therefore created and added before a later constraint names it. The name
// starts 16 + 65 + 18 = 99 points from the left edge.
void OVCropsHeaderView::setupLayout() {
    setBackgroundColor(UIColor::whiteColor());
    teamIcon_ = New<UIImageView>();
    addSubview(teamIcon_);
    makeConstraints(teamIcon_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{65, 36});
        make.top().equalTo(selfRef<UIView>()).offset(15);
        make.left().equalTo(selfRef<UIView>()).offset(16);
    });

    teamName_ = New<UILabel>();
    teamName_->setFont(UIFont::systemFontOfSize(15));
    teamName_->setTextColor(UIColor_HexString::colorWithHexString("000000"));
    addSubview(teamName_);
    makeConstraints(teamName_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamIcon_->layoutRight()).offset(18);
        make.right().equalTo(selfRef<UIView>()).offset(-55);
        make.top().equalTo(teamIcon_);
    });

    areaName_ = New<UILabel>();
    areaName_->setFont(UIFont::systemFontOfSize(13));
    areaName_->setTextColor(UIColor_HexString::colorWithHexString("0xcea56f"));
    addSubview(areaName_);
    makeConstraints(areaName_, [&](ConstraintMaker& make) {
        make.left().equalTo(teamName_);
        make.top().equalTo(teamName_->layoutBottom()).offset(5);
    });

    desLabel_ = New<UILabel>();
    desLabel_->setFont(UIFont::systemFontOfSize(13));
    desLabel_->setTextColor(UIColor_HexString::colorWithHexString("666666"));
    desLabel_->setNumberOfLines(3);
    addSubview(desLabel_);
    makeConstraints(desLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(selfRef<UIView>()).offset(16);
        make.right().equalTo(selfRef<UIView>()).offset(-16);
        make.top().equalTo(teamIcon_->layoutBottom()).offset(10);
    });

    // This band lies inside kFixedHeight: 15 above the logo, 36 of logo, a gap of 10 and these 10
    // make 71 of the 81, which leaves 10 between introduction and band.
    auto strip = New<UIView>();
    strip->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    addSubview(strip);
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(selfRef<UIView>());
        make.height().equalTo(10);
    });

    moreInfoBtn_ = UIButton::buttonWithType(UIButtonType::Custom);
    moreInfoBtn_->setImage(UIImage_Orvyn::ovImageNamed("post_more_image.png"), UIControlStateNormal);
    moreInfoBtn_->setBackgroundColor(UIColor::clearColor());
    moreInfoBtn_->setAccessibilityLabel("编辑战队资料");
    // The button belongs to this view and keeps the handler, so a strong reference here would be a
    // cycle that never frees the header.
    Weak<OVCropsHeaderView> weak = weakSelf<OVCropsHeaderView>();
    moreInfoBtn_->addTarget(
        Weak<NSObject>(), [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->moreClick();
        },
        UIControlEventTouchUpInside);
    addSubview(moreInfoBtn_);
    makeConstraints(moreInfoBtn_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{44, 44});
        make.top().equalTo(selfRef<UIView>()).offset(2);
        make.right().equalTo(selfRef<UIView>()).offset(-15);
    });
}

// A null team leaves the former content in place.
void OVCropsHeaderView::setTeamModel(const Ref<OVEsportTeamModel>& team) {
    if (!team) return;
    // An empty logo stays an empty address instead of becoming a bare thumbnail query. The query
    // asks for 130 by 72, twice the 65 by 36 icon.
    const std::string address = team->logo.empty() ? std::string() : team->logo + kLogoThumbnail;
    UIImageView_WebCache::setImageWithURL(teamIcon_, address, UIImage_Orvyn::ovImageNamed("default_info_img"));
    teamName_->setText(team->name);
    // A realm id without a known name gives a blank label.
    areaName_->setText(OVCircleConstant::sharedInstance()->serverNameWithServerId(team->section).value_or(""));
    desLabel_->setText(team->desc);
}

// setupLayout does not hide the button, so it shows until this is called with false.
void OVCropsHeaderView::setIsLeader(bool isLeader) { moreInfoBtn_->setHidden(!isLeader); }

void OVCropsHeaderView::moreClick() {
    if (editTeamInfoBlcok_) editTeamInfoBlcok_();
}

double OVCropsHeaderView::getHeight(const std::string& desc) {
    auto label = New<UILabel>();
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setText(desc.empty() ? std::string("a") : desc);
    const double width = UIScreen::mainScreen()->bounds().width() - 30;
    // The huge height leaves the width as the sole limit. A text that fits in 31.2 points is
    // rounded up to 32 and gives 32 + 81 = 113.
    const CGSize fitting = label->sizeThatFits(CGSize{width, 1e9});
    return std::ceil(fitting.height) + kFixedHeight;
}
