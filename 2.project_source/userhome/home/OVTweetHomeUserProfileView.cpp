/*
 * Restyles and rearranges the views that the base profile header supplies. setupLayout lets the
 * base lay itself out and then replaces the constraints of five views, forming a centred column
 * with the medals to the left of the avatar. setUserData applies the fixed pictures, fonts and
 * colours. The two share the avatar's size: the corner radius in one depends on the dimensions in
 * the other.
 */
#include "userhome/home/OVTweetHomeUserProfileView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"


void OVTweetHomeUserProfileView::setupLayout() {
    // The base layout must run first. The remake calls below drop its constraints for these views,
    // and views not named here keep theirs.
    OVTweetHomeBaseProfileView::setupLayout();
    auto self = selfRef<UIView>();
    auto avatar = profileImageView();
    remakeConstraints(avatar, [&](ConstraintMaker& make) {
        make.top().equalTo(self->layoutTop()).offset(19);
        make.centerX().equalTo(self);
        make.size().equalTo(CGSize{102, 102});
    });
    remakeConstraints(titleLabel(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.top().equalTo(avatar->layoutBottom()).offset(10);
    });
    // Medals fill the space left of the avatar: on a 375-point screen the avatar starts at 136.5,
    // so they run from 5 to 131.5.
    remakeConstraints(medalsView(), [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(5);
        make.top().equalTo(self->layoutTop()).offset(19);
        make.right().equalTo(avatar->layoutLeft()).offset(-5);
        make.height().equalTo(14);
    });
    // Hangs from the title, and the signature below hangs from this view, so a taller title pushes
    // both down.
    remakeConstraints(honorView(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(self);
        make.top().equalTo(titleLabel()->layoutBottom()).offset(12);
        make.size().equalTo(CGSize{150, 27});
    });
    remakeConstraints(signLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(honorView()->layoutBottom()).offset(14);
        make.left().equalTo(self->layoutLeft()).offset(30);
        make.right().equalTo(self->layoutRight()).offset(-30);
    });
}

void OVTweetHomeUserProfileView::setUserData() {
    backImageView()->setImage(UIImage_Orvyn::ovImageNamed("use_main_back"));
    if (UIScreen::mainScreen()->bounds().width() <= 320) {
        UILabel_ChainSetters::fontSize(titleLabel(), 20);
    } else {
        titleLabel()->setFont(UIFont::systemFontOfSize(26));
    }
    auto avatar = profileImageView();
    // Half of the 102-point side set in setupLayout, which makes the avatar round. Change both
    // together.
    avatar->layer()->setCornerRadius(51);
    avatar->layer()->setBorderColor(UIColor::whiteColor());
    avatar->layer()->setBorderWidth(2);
    signLabel()->setTextColor(UIColor::whiteColor());
    signLabel()->setTextAlignment(NSTextAlignment::Center);

    auto styleButton = [&](const Ref<UIButton>& button, const char* colour) {
        // A background image would cover the flat colour set next, so it is removed first.
        button->setBackgroundImage(nullptr, UIControlStateNormal);
        button->setBackgroundColor(UIColor_HexString::colorWithHexString(colour));
        button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
        button->layer()->setCornerRadius(3);
    };
    styleButton(messageButton(), "0xe5b21c");
    for (const auto& button : {gainsBtn(), memberBtn(), othersMatchBtn()}) styleButton(button, "0x3878b0");

    honorProgressBackImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_back_new"));
    honorProgressFreImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_fre_new"));
    honorNameLabel()->setTextColor(UIColor_HexString::colorWithHexString("0xecdbf4"));
    honorView()->setBackgroundColor(UIColor_HexString::colorWithHexString("0x2c3f60", 0.7f));
    honorView()->layer()->setCornerRadius(3);
}
