/*
 * Builds a fixed set of subviews once and then fills them from two independent models. didInit()
 * creates the views and ties them together with constraints; after that setBaseExp() fills the
 * level block and setUserData() the avatar, name and medals, in either order. The experience bar
 * is two pictures on top of each other, and progress shows as the width constraint of the upper
 * one, which is rebuilt on each setBaseExp() with a model.
 */
#include "userhome/level/LevelDescHeaderView.h"

#include <algorithm>
#include <cstdio>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "userhome/level/OVHonorLevelIcon.h"
#include "forum/OVPostCellAvatarSubView.h"

namespace {

// From this rank on there is no next level to count towards, so setBaseExp() hides the experience
// text.
constexpr std::int64_t kLevelDescTopRank = 18;
constexpr double kLevelDescBarHeight = 15;

Ref<UILabel> levelDescLabel(double size) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor::whiteColor());
    return label;
}

}  // namespace

// The views have to exist before setupLayout() runs, because its constraints refer to them and to
// each other.
void LevelDescHeaderView::didInit() {
    UIView::didInit();
    setupViews();
    setupLayout();
}

// Both the limit on the bar's background and the full length of its fill come from here, so the
// two keep the same scale.
double LevelDescHeaderView::maxProgressWidth() {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return 158;
        case 7: return 174;
        default: return 135;
    }
}

void LevelDescHeaderView::setupViews() {
    auto background = UIImage_Orvyn::ovImageNamed("personal_profileBack");
    // Caps of 1 keep the outermost left and top point of the picture as they are and stretch what
    // follows, so it can cover a header of any size. The picture is checked first because the
    // stretching is a call on it.
    bgImageView_ = New<UIImageView>(background ? background->stretchableImageWithLeftCapWidth(1, 1) : nullptr);
    profileImageView_ = New<UIImageView>();
    // Half of the 60 point side set in setupLayout(), which makes the avatar a circle; change the
    // two together.
    profileImageView_->layer()->setCornerRadius(30);
    profileImageView_->setClipsToBounds(true);
    profileImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    vImageView_ = New<UIImageView>();
    vImageView_->setHidden(true);
    titleLabel_ = levelDescLabel(18);
    medalsView_ = New<OVUserMedalsView>();
    expBackView_ = New<UIView>();
    expBackView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x2c3f60", 0.7f));
    honorImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_honor_level_icon"));
    honorLevLabel_ = levelDescLabel(9);
    honorLevLabel_->setTextAlignment(NSTextAlignment::Center);
    // setupLayout() holds this label to 8 points in width, so a two-digit level such as 18 gets a
    // smaller font instead of being cut off.
    honorLevLabel_->setAdjustsFontSizeToFitWidth(true);
    honorNameLabel_ = New<UILabel>();
    honorNameLabel_->setFont(UIFont::systemFontOfSize(13));
    // The picture serves as the text colour, so the letters are painted with its pattern.
    honorNameLabel_->setTextColor(UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x")));
    honorProgressBackImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_exp_progress_back"));
    honorProgressFreImgView_ = New<UIImageView>(UIImage_Orvyn::ovImageNamed("personal_exp_progress_fre"));
    currentExpLabel_ = levelDescLabel(12);
    // The order is the stacking order: later views are drawn over earlier ones. The background
    // comes first, expBackView_ lies behind the level block, and the fill follows the bar's
    // background so that it covers it.
    for (const Ref<UIView>& view : std::vector<Ref<UIView>>{
             bgImageView_, profileImageView_, vImageView_, titleLabel_, medalsView_, expBackView_, honorImgView_,
             honorLevLabel_, honorNameLabel_, honorProgressBackImgView_, honorProgressFreImgView_, currentExpLabel_}) {
        addSubview(view);
    }
}

void LevelDescHeaderView::setupLayout() {
    auto self = selfRef<UIView>();
    auto avatar = profileImageView_;
    makeConstraints(bgImageView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    makeConstraints(avatar, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{60, 60});
        make.left().equalTo(self).offset(15);
        make.centerY().equalTo(self);
    });
    makeConstraints(vImageView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{25, 25});
        make.right().bottom().equalTo(avatar);
    });
    // The name ends 5 points above the avatar's centre line and the level icon starts on that
    // line, so the two rows share the avatar's height. The width limit leaves room for the medals
    // to its right.
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatar->layoutRight()).offset(5);
        make.bottom().equalTo(avatar->layoutCenterY()).offset(-5);
        make.width().lessThanOrEqualTo(140);
    });
    makeConstraints(medalsView_, [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel_->layoutRight()).offset(5);
        make.centerY().equalTo(titleLabel_);
        make.height().equalTo(14);
        make.right().equalTo(self).offset(-5);
    });
    makeConstraints(honorImgView_, [&](ConstraintMaker& make) {
        make.size().equalTo(CGSize{23, 23});
        make.left().equalTo(avatar->layoutRight()).offset(5);
        make.top().equalTo(avatar->layoutCenterY());
    });
    makeConstraints(honorLevLabel_, [&](ConstraintMaker& make) {
        make.center().equalTo(honorImgView_);
        make.width().equalTo(8);
    });
    makeConstraints(honorNameLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(honorImgView_->layoutRight()).offset(5);
        make.centerY().equalTo(honorImgView_);
    });
    makeConstraints(honorProgressBackImgView_, [&](ConstraintMaker& make) {
        make.left().equalTo(avatar->layoutRight()).offset(5);
        make.top().equalTo(honorImgView_->layoutBottom());
        make.height().equalTo(kLevelDescBarHeight);
        make.width().lessThanOrEqualTo(maxProgressWidth());
    });
    // The fill starts at zero width and stays invisible until setBaseExp() gives it a length.
    makeConstraints(honorProgressFreImgView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(honorProgressBackImgView_);
        make.height().equalTo(kLevelDescBarHeight);
        make.width().equalTo(0);
    });
    makeConstraints(currentExpLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(honorProgressBackImgView_->layoutRight()).offset(5);
        make.centerY().equalTo(honorProgressBackImgView_);
    });
    // This backdrop takes its edges from the level block: from the icon's top to the bar's bottom,
    // and 5 points past the experience text. It therefore grows and shrinks with that text.
    makeConstraints(expBackView_, [&](ConstraintMaker& make) {
        make.left().equalTo(honorProgressBackImgView_);
        make.right().equalTo(currentExpLabel_->layoutRight()).offset(5);
        make.top().equalTo(honorImgView_);
        make.bottom().equalTo(honorProgressBackImgView_);
    });
}

// A rank without a picture, such as 0 or 19, leaves the present icon in place.
void LevelDescHeaderView::setHonorImgWithRank(std::int64_t rank) {
    if (const char* picture = OVHonorLevelIcon::imageNameForRank(rank))
        honorImgView_->setImage(UIImage_Orvyn::ovImageNamed(picture));
}

void LevelDescHeaderView::setBaseExp(const Ref<OVPostExpBaseModel>& expModel) {
    // Without a model the level block keeps whatever it showed before.
    if (!expModel) return;
    setHonorImgWithRank(expModel->rank);
    honorLevLabel_->setText(std::to_string(expModel->rank));
    honorNameLabel_->setText(expModel->rankName);
    // Guards the division below. The 1 is written into the caller's model, so the text further
    // down also reads it.
    if (expModel->nextExp == 0) expModel->nextExp = 1;
    // The clamp keeps the bar inside its background when experience is negative or beyond the
    // goal. For example, 300 of 400 gives 0.75, which is a fill of 118.5 points where
    // maxProgressWidth() is 158, and 500 of 400 gives 1.
    progress_ = std::clamp(static_cast<double>(expModel->currentExperience) / static_cast<double>(expModel->nextExp),
                           0.0, 1.0);
    const double fill = maxProgressWidth() * progress_;
    // Remaking drops the earlier constraints, including the old width, which would otherwise
    // conflict with the new one. Position and height must therefore be stated again.
    remakeConstraints(honorProgressFreImgView_, [&](ConstraintMaker& make) {
        make.left().top().equalTo(honorProgressBackImgView_);
        make.height().equalTo(kLevelDescBarHeight);
        make.width().equalTo(fill);
    });
    if (expModel->rank < kLevelDescTopRank) {
        // Two 64-bit numbers take at most 20 characters each with their sign, so with the slash
        // and the end mark 42 characters are enough.
        char text[48];
        std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(expModel->currentExperience),
                      static_cast<long long>(expModel->nextExp));
        currentExpLabel_->setText(text);
        currentExpLabel_->setHidden(false);
    } else {
        currentExpLabel_->setText("");
        currentExpLabel_->setHidden(true);
    }
    setNeedsLayout();
}

// A null model clears the header: empty name, empty avatar address and the medal ids of an empty
// value, so nothing of an earlier user stays in the label.
void LevelDescHeaderView::setUserData(const Ref<OVTweetUserHomeModel>& userHomeModel) {
    titleLabel_->setText(userHomeModel ? userHomeModel->nickname : std::string());
    UIImageView_WebCache::setImageWithURL(profileImageView_, userHomeModel ? userHomeModel->avatar : std::string(),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    const auto medalIds = OVUserMedalsView::medalIdsOf(userHomeModel ? userHomeModel->medal : Value());
    showVWithMedals(medalIds);
    medalsView_->showMedals(medalIds);
}

// Passes the name label along with the badge, since the medals decide on both; white is the colour
// handed over for the name.
void LevelDescHeaderView::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    OVPostCellAvatarSubView::showVWithMedals(vImageView_, titleLabel_, medalIds, UIColor::whiteColor());
}
