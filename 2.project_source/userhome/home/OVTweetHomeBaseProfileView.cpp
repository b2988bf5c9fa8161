/*
 * Builds the subviews of a home page header, lays them out and fills them from a home model or an
 * experience record. didInit adds, constrains and then styles them; setData later supplies texts
 * and pictures and opens the taps. Experience from either source goes through clampedRatio and
 * showExperience, which resizes the bar. setIsOtherHome reassigns titles and actions among the
 * column buttons and shows or hides the card picture, so it belongs after setData, which hides
 * that picture. Taps end in the weakly held delegate, and a signature tap also reports the height
 * the header then needs.
 */
#include "userhome/home/OVTweetHomeBaseProfileView.h"

#include <algorithm>
#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "community/model/OVPostExpBaseModel.h"
#include "community/model/OVTweetUserHomeModel.h"
#include "community/model/OVUserMedalModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "medal/OVUserMedalCache.h"
#include "medal/OVUserMedalsView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"
#include "userhome/level/OVHonorLevelIcon.h"
#include "forum/OVPostCellAvatarSubView.h"
#include "99_im/msgcenter/OVNoReadBadge.h"

namespace {

constexpr double kProfileColumnButtonWidth = 80;
constexpr double kProfileColumnButtonHeight = 27;

std::string profileText(const char* key) { return NSBundle_Orvyn::ovLocalizedString(key); }

}  // namespace

// The three build steps are virtual and depend on their order: constraints relate views that must
// already share a parent, and setAttr replaces some of the fonts and colours that setupLayout has
// set. enableTap_ stays false until setData runs, so taps that check it do nothing on an unfilled
// header.
void OVTweetHomeBaseProfileView::didInit() {
    OVView::didInit();
    enableTap_ = false;
    setupView();
    setupLayout();
    setAttr();
}

// ---- subviews, each made on first access ----

const Ref<UIImageView>& OVTweetHomeBaseProfileView::backImageView() {
    if (!backImageView_) backImageView_ = New<UIImageView>();
    return backImageView_;
}

const Ref<UIImageView>& OVTweetHomeBaseProfileView::profileImageView() {
    if (!profileImageView_) {
        profileImageView_ = New<UIImageView>();
        profileImageView_->setUserInteractionEnabled(true);
    }
    return profileImageView_;
}

// Starts hidden, since the mark depends on the medals; showVWithMedals hands it on together with
// the medal ids.
const Ref<UIImageView>& OVTweetHomeBaseProfileView::vImageView() {
    if (!vImageView_) {
        vImageView_ = New<UIImageView>();
        vImageView_->setHidden(true);
    }
    return vImageView_;
}

const Ref<UILabel>& OVTweetHomeBaseProfileView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = New<UILabel>();
        titleLabel_->setUserInteractionEnabled(true);
        titleLabel_->setFont(UIFont::systemFontOfSize(22));
        titleLabel_->setTextColor(UIColor::whiteColor());
        // A nickname too long for its space is first shrunk to at most nine tenths, for example
        // from 22 to 19.8 points, before it is cut off.
        titleLabel_->setAdjustsFontSizeToFitWidth(true);
        titleLabel_->setMinimumScaleFactor(0.9);
    }
    return titleLabel_;
}

const Ref<UIImageView>& OVTweetHomeBaseProfileView::genderImg() {
    if (!genderImg_) genderImg_ = New<UIImageView>();
    return genderImg_;
}

const Ref<OVUserMedalsView>& OVTweetHomeBaseProfileView::medalsView() {
    if (!medalsView_) medalsView_ = New<OVUserMedalsView>();
    return medalsView_;
}

const Ref<UIImageView>& OVTweetHomeBaseProfileView::cardImg() {
    if (!cardImg_) {
        cardImg_ = New<UIImageView>();
        cardImg_->setImage(UIImage_Orvyn::ovImageNamed("home_my_card"));
        // Image views ignore touches by default, so without this the recognizer added below would
        // never fire.
        cardImg_->setUserInteractionEnabled(true);
        cardImg_->setAccessibilityLabel("我的名片");
        // The handler is owned by a view that the header owns. A strong reference back to the
        // header would close a cycle and keep both alive, hence the weak one that is locked for
        // each tap.
        Weak<OVTweetHomeBaseProfileView> weakSelf = selfRef<OVTweetHomeBaseProfileView>();
        cardImg_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->jumpToMyCard();
        }));
    }
    return cardImg_;
}

const Ref<UIView>& OVTweetHomeBaseProfileView::honorView() {
    if (!honorView_) {
        honorView_ = New<UIView>();
        // The list order is the stacking order: the fill lies over its track, the level number
        // over its icon, and the button comes last so that it receives the taps for the whole row.
        for (const Ref<UIView>& part : std::vector<Ref<UIView>>{
                 honorProgressBackImgView(), honorProgressFreImgView(), honorImgView(), honorLevLabel(),
                 honorNameLabel(), defaultServer(), levelButton()}) {
            honorView_->addSubview(part);
        }
    }
    return honorView_;
}

const Ref<UIImageView>& OVTweetHomeBaseProfileView::honorImgView() {
    if (!honorImgView_) honorImgView_ = New<UIImageView>();
    return honorImgView_;
}

const Ref<UILabel>& OVTweetHomeBaseProfileView::honorLevLabel() {
    if (!honorLevLabel_) honorLevLabel_ = New<UILabel>();
    return honorLevLabel_;
}

const Ref<UILabel>& OVTweetHomeBaseProfileView::honorNameLabel() {
    if (!honorNameLabel_) honorNameLabel_ = New<UILabel>();
    return honorNameLabel_;
}

const Ref<UIImageView>& OVTweetHomeBaseProfileView::honorProgressBackImgView() {
    if (!honorProgressBackImgView_) honorProgressBackImgView_ = New<UIImageView>();
    return honorProgressBackImgView_;
}

const Ref<UIImageView>& OVTweetHomeBaseProfileView::honorProgressFreImgView() {
    if (!honorProgressFreImgView_) honorProgressFreImgView_ = New<UIImageView>();
    return honorProgressFreImgView_;
}

const Ref<UIButton>& OVTweetHomeBaseProfileView::levelButton() {
    if (!levelButton_) {
        levelButton_ = New<UIButton>();
        levelButton_->setAccessibilityLabel("等级");  // lies over the level row
        Weak<OVTweetHomeBaseProfileView> weakSelf = selfRef<OVTweetHomeBaseProfileView>();
        levelButton_->addTarget(
            Weak<NSObject>(),
            [weakSelf](UIControl&, UIEvent*) {
                if (auto self = weakSelf.lock()) self->clickLevelButton();
            },
            UIControlEventTouchUpInside);
    }
    return levelButton_;
}

const Ref<UILabel>& OVTweetHomeBaseProfileView::defaultServer() {
    if (!defaultServer_) defaultServer_ = New<UILabel>();
    return defaultServer_;
}

// Sets the title and adds a handler that calls the given member function on the header. It does
// not remove an earlier handler, so a caller that rebinds a button must call removeTarget first,
// as setIsOtherHome does.
void OVTweetHomeBaseProfileView::bindButton(const Ref<UIButton>& button, const char* titleKey, Click click) {
    button->setTitle(profileText(titleKey), UIControlStateNormal);
    Weak<OVTweetHomeBaseProfileView> weakSelf = selfRef<OVTweetHomeBaseProfileView>();
    // Owned by the header, so that setIsOtherHome can take exactly these away again.
    button->addTarget(
        Weak<NSObject>(weakSelf),
        [weakSelf, click](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) ((*self).*click)();
        },
        UIControlEventTouchUpInside);
}

// Gives a column button its look and its first title and action. setIsOtherHome may later change
// the title and action of three of these buttons, while the font and colour set here remain.
Ref<UIButton> OVTweetHomeBaseProfileView::makeColumnButton(const char* titleKey, Click click) {
    auto button = New<UIButton>();
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    bindButton(button, titleKey, click);
    return button;
}

const Ref<UIButton>& OVTweetHomeBaseProfileView::messageButton() {
    if (!messageButton_)
        messageButton_ = makeColumnButton("Home_messageCenter", &OVTweetHomeBaseProfileView::clickMessageBtn);
    return messageButton_;
}

const Ref<OVNoReadBadge>& OVTweetHomeBaseProfileView::noReadBadge() {
    if (!noReadBadge_) noReadBadge_ = New<OVNoReadBadge>();
    return noReadBadge_;
}

const Ref<UIButton>& OVTweetHomeBaseProfileView::gainsBtn() {
    if (!gainsBtn_) gainsBtn_ = makeColumnButton("Home_gameGains", &OVTweetHomeBaseProfileView::clickGainsBtn);
    return gainsBtn_;
}

const Ref<UIButton>& OVTweetHomeBaseProfileView::memberBtn() {
    if (!memberBtn_) memberBtn_ = makeColumnButton("Home_activityCenter", &OVTweetHomeBaseProfileView::clickMemberBtn);
    return memberBtn_;
}

const Ref<UIButton>& OVTweetHomeBaseProfileView::othersMatchBtn() {
    if (!othersMatchBtn_)
        othersMatchBtn_ = makeColumnButton("Home_otherMatch", &OVTweetHomeBaseProfileView::clickOtersMatchBtn);
    return othersMatchBtn_;
}

const Ref<UILabel>& OVTweetHomeBaseProfileView::signLabel() {
    if (!signLabel_) {
        signLabel_ = New<UILabel>();
        signLabel_->setNumberOfLines(1);
        signLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x635959"));
        signLabel_->setFont(UIFont::systemFontOfSize(13));
        signLabel_->setTextAlignment(NSTextAlignment::Left);
        // Labels ignore touches by default; the tap that expands and collapses the signature needs
        // this switched on.
        signLabel_->setUserInteractionEnabled(true);
        Weak<OVTweetHomeBaseProfileView> weakSelf = selfRef<OVTweetHomeBaseProfileView>();
        signLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
            if (auto self = weakSelf.lock()) self->signLabelTap();
        }));
    }
    return signLabel_;
}

// ---- build steps ----

void OVTweetHomeBaseProfileView::setupView() {
    auto self = selfRef<UIView>();
    // The background goes in first so that it lies behind everything added after it.
    addSubview(backImageView());
    makeConstraints(backImageView(), [&](ConstraintMaker& make) { make.edges().equalTo(self); });
    // Later views lie on top of earlier ones. The mark must therefore follow the avatar whose
    // corner it covers, and the badge must follow the message button. The level row's own parts
    // are added by honorView(), not here.
    for (const Ref<UIView>& view : std::vector<Ref<UIView>>{
             profileImageView(), vImageView(), titleLabel(), genderImg(), cardImg(), honorView(), medalsView(),
             messageButton(), noReadBadge(), gainsBtn(), memberBtn(), othersMatchBtn(), signLabel()}) {
        addSubview(view);
    }
}

void OVTweetHomeBaseProfileView::setupLayout() {
    auto self = selfRef<UIView>();
    // A subclass moves the avatar, the title line and the level row together by overriding
    // topMargin(). The button column and the signature hang from the fixed offset 19 below and do
    // not follow it.
    const double top = topMargin();
    auto avatar = profileImageView();
    makeConstraints(avatar, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.top().equalTo(self->layoutTop()).offset(top);
        make.size().equalTo(CGSize{64, 64});
    });
    // The mark is a sibling of the avatar, not a child, so the avatar's round clipping does not
    // cut it off at the corner.
    makeConstraints(vImageView(), [&](ConstraintMaker& make) {
        make.bottom().right().equalTo(avatar);
        make.size().equalTo(CGSize{25, 25});
    });
    // The right edge is only an upper limit: a short nickname keeps its natural width, and the
    // gender and card pictures, chained to its right edge, move in next to it.
    makeConstraints(titleLabel(), [&](ConstraintMaker& make) {
        make.left().equalTo(avatar->layoutRight()).offset(10);
        make.top().equalTo(self->layoutTop()).offset(top + 2);
        make.right().lessThanOrEqualTo(gainsBtn()->layoutLeft()).offset(-25);
        make.height().greaterThanOrEqualTo(15);
    });
    makeConstraints(genderImg(), [&](ConstraintMaker& make) {
        make.left().equalTo(titleLabel()->layoutRight()).offset(3);
        make.centerY().equalTo(titleLabel());
    });
    makeConstraints(cardImg(), [&](ConstraintMaker& make) {
        make.left().equalTo(genderImg()->layoutRight()).offset(3);
        make.centerY().equalTo(titleLabel());
        make.size().equalTo(CGSize{48, 20});
    });
    // The right edge hangs on memberBtn even when that button is hidden. A hidden view keeps its
    // constraints, so the row has the same width in both layouts of setIsOtherHome.
    makeConstraints(honorView(), [&](ConstraintMaker& make) {
        make.left().equalTo(avatar->layoutRight()).offset(10);
        make.right().equalTo(memberBtn()->layoutLeft()).offset(-10);
        // With the default top margin of 27 the avatar's centre is at 27 + 32 = 59, so the row
        // starts at 62.
        make.top().equalTo(avatar->layoutCenterY()).offset(3);
        make.height().equalTo(27);
    });
    makeConstraints(medalsView(), [&](ConstraintMaker& make) {
        make.left().equalTo(honorNameLabel()->layoutRight()).offset(2);
        make.centerY().equalTo(honorNameLabel());
        make.right().equalTo(honorView()->layoutRight());
        make.height().equalTo(14);
    });
    // Stacks the buttons from the top, each hung on the one before it. With a height of 27 and a
    // gap of 10 their tops are at 19, 56, 93 and 130. Hiding a button leaves its slot empty and
    // does not pull the next one up.
    Ref<UIView> previous;
    for (const Ref<UIButton>& button : {messageButton(), gainsBtn(), memberBtn(), othersMatchBtn()}) {
        makeConstraints(button, [&](ConstraintMaker& make) {
            if (previous) {
                make.top().equalTo(previous->layoutBottom()).offset(10);
            } else {
                make.top().equalTo(self->layoutTop()).offset(19);
            }
            make.right().equalTo(self->layoutRight()).offset(-10);
            make.size().equalTo(CGSize{kProfileColumnButtonWidth, kProfileColumnButtonHeight});
        });
        previous = button;
    }
    // The offsets of 7 push the badge out over the button's top right corner, with about half of
    // its 13 points above the edge. No width is set here, so the badge's content has to provide
    // it.
    makeConstraints(noReadBadge(), [&](ConstraintMaker& make) {
        make.top().equalTo(messageButton()->layoutTop()).offset(-7);
        make.right().equalTo(messageButton()->layoutRight()).offset(7);
        make.height().equalTo(13);
    });
    // Hangs below the second button, which setIsOtherHome keeps visible in either layout: its
    // bottom is at 56 + 27 = 83, so the signature starts at 103. No height is set, which lets the
    // label grow when signLabelTap lifts the line limit.
    makeConstraints(signLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(gainsBtn()->layoutBottom()).offset(20);
        make.left().equalTo(self->layoutLeft()).offset(30);
        make.right().equalTo(self->layoutRight()).offset(-30);
    });

    // Inside the level row.
    auto row = honorView();
    makeConstraints(honorImgView(), [&](ConstraintMaker& make) {
        make.left().top().equalTo(row);
        make.size().equalTo(CGSize{25, 25});
    });
    // Only 8 points wide to stay inside the icon; setAttr lets the font shrink so that a wider
    // number still fits.
    makeConstraints(honorLevLabel(), [&](ConstraintMaker& make) {
        make.center().equalTo(honorImgView());
        make.width().equalTo(8);
    });
    makeConstraints(honorNameLabel(), [&](ConstraintMaker& make) {
        make.left().equalTo(honorImgView()->layoutRight());
        make.centerY().equalTo(honorImgView());
    });
    makeConstraints(defaultServer(), [&](ConstraintMaker& make) {
        make.left().equalTo(honorNameLabel()->layoutRight());
        make.centerY().equalTo(honorNameLabel());
        make.right().lessThanOrEqualTo(row->layoutRight());
    });
    makeConstraints(honorProgressBackImgView(), [&](ConstraintMaker& make) {
        make.top().equalTo(honorImgView()->layoutBottom());
        make.left().right().equalTo(row);
        make.height().equalTo(9);
    });
    // Zero width means an empty bar until the first showExperience, which replaces this whole set
    // of constraints.
    makeConstraints(honorProgressFreImgView(), [&](ConstraintMaker& make) {
        make.top().left().equalTo(honorProgressBackImgView());
        make.height().equalTo(9);
        make.width().equalTo(0);
    });
    makeConstraints(levelButton(), [&](ConstraintMaker& make) { make.edges().equalTo(row); });

    avatar->layer()->setBorderWidth(2);
    avatar->layer()->setBorderColor(UIColor::whiteColor());
    // Half of the 64-point side makes the avatar a circle, and the picture is cut to it only
    // because clipping is switched on in the next line.
    avatar->layer()->setCornerRadius(32);
    avatar->setClipsToBounds(true);
    avatar->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Not all of these values last: setAttr runs next and changes the title size from 20 to 18,
    // and the level name's colour and size too. The signature's colour and size stay, replacing
    // the colour given in signLabel().
    UILabel_ChainSetters::fontSize(UILabel_ChainSetters::titleColor(titleLabel(), "0xffffff"), 20);
    UILabel_ChainSetters::fontSize(UILabel_ChainSetters::titleColor(honorNameLabel(), "0xffd56a"), 11);
    UILabel_ChainSetters::fontSize(UILabel_ChainSetters::titleColor(signLabel(), "0x7fa6c1"), 13);
}

void OVTweetHomeBaseProfileView::setAttr() {
    titleLabel()->setFont(UIFont::systemFontOfSize(18));
    honorLevLabel()->setAdjustsFontSizeToFitWidth(true);
    honorLevLabel()->setTextAlignment(NSTextAlignment::Center);
    honorLevLabel()->setTextColor(UIColor::whiteColor());
    honorLevLabel()->setFont(UIFont::systemFontOfSize(9));
    honorImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_honor_level_icon"));
    honorProgressBackImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_back_new"));
    honorProgressFreImgView()->setImage(UIImage_Orvyn::ovImageNamed("personal_exp_progress_fre_new"));
    // The text is painted with a picture used as a repeating pattern, so the picture's own colours
    // show through the letters.
    honorNameLabel()->setTextColor(UIColor::colorWithPatternImage(UIImage_Orvyn::ovImageNamed("text_gradu_color@2x")));
    honorNameLabel()->setFont(UIFont::systemFontOfSize(13));
    defaultServer()->setTextColor(UIColor_HexString::colorWithHexString("0x7fa6c1"));
    defaultServer()->setFont(UIFont::systemFontOfSize(13));
}

// ---- data ----

double OVTweetHomeBaseProfileView::clampedRatio(std::int64_t exp, std::int64_t nextExp) {
    // A zero divisor counts as 1; the caller's model keeps its own value.
    const double divisor = nextExp == 0 ? 1.0 : static_cast<double>(nextExp);
    // The quotient is narrowed to float, so experienceRatio() has float precision: 1 of 10 does
    // not come back as exactly the double 0.1. Compare it with a tolerance.
    const float ratio = static_cast<float>(static_cast<double>(exp) / divisor);
    // Keeps the bar inside its track: 50 of 200 gives 0.25, 300 of 200 gives 1, and a negative
    // amount gives 0. With nextExp 0, an exp of 0 gives 0 and an exp of 5 gives 1.
    return std::clamp<double>(ratio, 0.0, 1.0);
}

// Shared end point of setData and setBaseExp, so bar, level number and level name change together.
// The level icon is not touched here; setHonorImgWithRank chooses it.
void OVTweetHomeBaseProfileView::showExperience(double ratio, std::int64_t rank, const std::string& rankName) {
    experienceRatio_ = ratio;
    auto track = honorProgressBackImgView();
    // The constraints are remade, not added to, because the earlier width would contradict the new
    // one. The width is a share of the track, so it follows the track's size: 0.25 of a 200-point
    // track is 50 points.
    remakeConstraints(honorProgressFreImgView(), [&](ConstraintMaker& make) {
        make.top().left().equalTo(track);
        make.height().equalTo(9);
        make.width().equalTo(track).multipliedBy(ratio);
    });
    honorLevLabel()->setText(std::to_string(rank));
    honorNameLabel()->setText(rankName);
    setNeedsLayout();
}

// Accepts a null model and then shows an empty header: no name, no gender picture, level 0, an
// empty bar and "()" as the area. The model is kept because signLabelTap measures its signature
// later.
void OVTweetHomeBaseProfileView::setData(const Ref<OVTweetUserHomeModel>& model) {
    homeModel_ = model;
    UIImageView_WebCache::setImageWithURL(profileImageView(), model ? model->avatar : std::string(),
                                          UIImage_Orvyn::ovImageNamed("personal_default_profile"));
    // The ids are extracted once and used for both the mark on the avatar and the row of medals,
    // so the two agree.
    const auto medalIds = OVUserMedalsView::medalIdsOf(model ? model->medal : Value());
    showVWithMedals(medalIds);
    medalsView()->showMedals(medalIds);

    titleLabel()->setText(model ? model->nickname : std::string());
    // Replaces the 18 points from setAttr; screens up to 320 points wide get the smaller size to
    // leave room for the pictures behind the name.
    UILabel_ChainSetters::fontSize(titleLabel(), UIScreen::mainScreen()->bounds().width() <= 320 ? 20 : 22);

    const std::int64_t gender = model ? model->gender : 0;
    // Any code other than 1 or 2 clears the picture, so that a header filled again does not keep
    // the previous user's mark.
    genderImg()->setImage(gender == 2   ? UIImage_Orvyn::ovImageNamed("tweet_woman")
                          : gender == 1 ? UIImage_Orvyn::ovImageNamed("tweet_man")
                                        : nullptr);

    const std::int64_t rank = model ? model->rank : 0;
    setHonorImgWithRank(rank);
    defaultServer()->setText("(" + (model ? model->areaname : std::string()) + ")");
    showExperience(model ? clampedRatio(model->exp, model->nextExp) : 0.0, rank,
                   model ? model->rankName : std::string());

    const std::string sign = model ? model->sign() : std::string();
    // The hint is only displayed and never stored in the model, so signLabelTap, which reads the
    // model, measures an empty text in this case.
    signLabel()->setText(sign.empty() ? profileText("Home_signdefaultTip") : sign);

    // From here on the taps that check this flag reach the delegate.
    enableTap_ = true;
    // The card stays hidden until setIsOtherHome has decided whose home this is. A later setData
    // hides it again, so setIsOtherHome must then be repeated to bring it back.
    cardImg()->setHidden(true);
    setUserData();
}

void OVTweetHomeBaseProfileView::showVWithMedals(const std::vector<std::int64_t>& medalIds) {
    OVPostCellAvatarSubView::showVWithMedals(vImageView(), titleLabel(), medalIds, UIColor::whiteColor());
}

void OVTweetHomeBaseProfileView::setHonorImgWithRank(std::int64_t rank) {
    // When there is no picture name for the rank, the icon keeps the image it had, at first the
    // one from setAttr.
    if (const char* picture = OVHonorLevelIcon::imageNameForRank(rank))
        honorImgView()->setImage(UIImage_Orvyn::ovImageNamed(picture));
}

void OVTweetHomeBaseProfileView::setBaseExp(const Ref<OVPostExpBaseModel>& record) {
    // A null record resets the row to an empty bar, level 0 and no name.
    if (!record) {
        showExperience(0.0, 0, "");
        return;
    }
    showExperience(clampedRatio(record->currentExperience, record->nextExp), record->rank, record->rankName);
}

// The earlier record is ignored, here and in setBaseExpForUpLevel: both go straight to the new
// state without an animation in between.
void OVTweetHomeBaseProfileView::setBaseExpForSameLevel(const Ref<OVPostExpBaseModel>&,
                                                        const Ref<OVPostExpBaseModel>& record) {
    setBaseExp(record);
}

void OVTweetHomeBaseProfileView::setBaseExpForUpLevel(const Ref<OVPostExpBaseModel>&,
                                                      const Ref<OVPostExpBaseModel>& record) {
    setBaseExp(record);
}

// The buttons serve as slots whose content depends on the page, so a member's name need not match
// its title. On a main home the slots are messages, gains and the third action. Otherwise gains
// moves up into messageButton, the third action into gainsBtn, and memberBtn is hidden. The third
// action is the match page for another user's home and the activity centre for one's own.
void OVTweetHomeBaseProfileView::setIsOtherHome(bool other, bool isMainHome) {
    for (const auto& button : {messageButton(), gainsBtn(), memberBtn()}) {
        // Without this, every call would add one more handler and a single tap would run the old
        // action as well as the new one.
        button->removeTarget(this, UIControlEventTouchUpInside);
    }
    const char* thirdKey = other ? "Home_otherMatch" : "Home_activityCenter";
    const Click third = other ? &OVTweetHomeBaseProfileView::clickOtersMatchBtn
                              : &OVTweetHomeBaseProfileView::clickMemberBtn;
    if (isMainHome) {
        bindButton(messageButton(), "Home_messageCenter", &OVTweetHomeBaseProfileView::clickMessageBtn);
        bindButton(gainsBtn(), "Home_gameGains", &OVTweetHomeBaseProfileView::clickGainsBtn);
        gainsBtn()->setHidden(false);
        bindButton(memberBtn(), thirdKey, third);
        memberBtn()->setHidden(false);
    } else {
        bindButton(messageButton(), "Home_gameGains", &OVTweetHomeBaseProfileView::clickGainsBtn);
        bindButton(gainsBtn(), thirdKey, third);
        gainsBtn()->setHidden(false);
        memberBtn()->setHidden(true);
    }
    // Its action is given to one of the slots above when needed, so the fourth button itself stays
    // hidden.
    othersMatchBtn()->setHidden(true);
    cardImg()->setHidden(other);
}

// ---- actions ----

void OVTweetHomeBaseProfileView::clickMessageBtn() {
    // The delegate is weak; locking it once gives a strong reference that lasts for the call, and
    // a tap after the page has gone does nothing. The other click methods follow the same pattern.
    auto delegate = delegate_.lock();
    if (enableTap_ && delegate) delegate->tapMessageAtProfileView(*this);
}

void OVTweetHomeBaseProfileView::clickGainsBtn() {
    auto delegate = delegate_.lock();
    if (enableTap_ && delegate) delegate->tapGainsAtProfileView(*this);
}

void OVTweetHomeBaseProfileView::clickMemberBtn() {
    auto delegate = delegate_.lock();
    if (enableTap_ && delegate) delegate->tapMemberAtProfileView(*this);
}

void OVTweetHomeBaseProfileView::clickLevelButton() {
    auto delegate = delegate_.lock();
    if (enableTap_ && delegate) delegate->tapLevelAtProfileView(*this);
}

void OVTweetHomeBaseProfileView::clickOtersMatchBtn() {
    auto delegate = delegate_.lock();
    if (enableTap_ && delegate) delegate->tapOthersMatchAtProfileView(*this);
}

void OVTweetHomeBaseProfileView::jumpToMyCard() {
    if (auto delegate = delegate_.lock()) delegate->tapMineCardAtProfileView(*this);
}

void OVTweetHomeBaseProfileView::signLabelTap() {
    if (!enableTap_) return;
    auto label = signLabel();
    auto delegate = delegate_.lock();
    // Read before the line limit changes, because it is the collapsed height that the extra height
    // is reckoned from.
    const double labelHeight = label->frame().height();
    // The line limit doubles as the state: 1 means collapsed, 0 means expanded, so no separate
    // flag is needed.
    if (label->numberOfLines() != 0) {
        auto style = New<NSMutableParagraphStyle>();
        style->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
        NSTextAttributes attributes;
        attributes.font = label->font();
        attributes.paragraphStyle = style;
        const NSAttributedString text(homeModel_ ? homeModel_->sign() : std::string(), attributes);
        // Measures the full text at the label's present width; 1e9 stands for unlimited height.
        // Rounding up keeps a fraction of a point from cutting off the last line.
        const double h = std::ceil(
            TextMetrics::boundingRectWithSize(text, CGSize{label->frame().width(), 1e9},
                                              NSStringDrawingUsesLineFragmentOrigin)
                .height());
        label->setNumberOfLines(0);
        // The extra point absorbs rounding, so a signature that fits on one line asks for no new
        // height. Otherwise the base height grows by the difference: with a base of 194, a label
        // of 16 and a text of 48, the delegate gets 226.
        if (h > labelHeight + 1 && delegate)
            delegate->tapSignAtProfileView(*this, heightOfProfileView() + h - labelHeight);
    } else {
        // Also reached after a tap on a short signature, since the limit was lifted then too; the
        // delegate is simply told the base height.
        label->setNumberOfLines(1);
        if (delegate) delegate->tapSignAtProfileView(*this, heightOfProfileView());
    }
}
