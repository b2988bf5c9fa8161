/*
 * Lays out a bar of four equal buttons and passes their taps on to callbacks held by the view. The
 * buttons and the two red dots are made on first use by their getters, and setupLayout, run from
 * didInit, forces them all into being and places them. A dot shows until its button is first
 * tapped; that state is kept through OVRedPacketTipUtil rather than in the view, so a bar built
 * later starts with the dot hidden. The follow picture is set from outside through setStar or
 * setStarWithFollowType.
 */
#include "userhome/host/OVTweetFavorGiftView.h"

#include <vector>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "community/OVRedPacketTipUtil.h"

namespace {

Ref<UIImage> favorBarTintedImage(const char* name, const char* hex) {
    return UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed(name),
                                                  UIColor_HexString::colorWithHexString(hex));
}

Ref<UIImage> favorBarFollowImage(bool followed) {
    return followed ? favorBarTintedImage("tweet_has_follow", "127989")
                    : favorBarTintedImage("home_action_follow", "ef7000");
}

// Corner radius 3 is half of the 6 by 6 size given in setupLayout, which makes the dot a circle;
// change the two together. It starts hidden, and setupLayout decides whether it shows.
Ref<UIView> favorBarTipDot() {
    auto dot = New<UIView>();
    dot->setBackgroundColor(UIColor::redColor());
    dot->layer()->setCornerRadius(3);
    dot->setClipsToBounds(true);
    dot->setHidden(true);
    return dot;
}

}  // namespace

void OVTweetFavorGiftView::didInit() {
    OVView::didInit();
    setupLayout();
}

// Takes the handler as a member function pointer, so one routine can wire up all four buttons. The
// picture is left to the caller.
Ref<UIButton> OVTweetFavorGiftView::makeButton(const char* titleKey, void (OVTweetFavorGiftView::*click)()) {
    auto button = New<UIButton>();
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button->setTitleColor(UIColor_HexString::colorWithHexString("0x666666"), UIControlStateNormal);
    // The leading space keeps the title from touching the picture on its left.
    button->setTitle(" " + NSBundle_Orvyn::ovLocalizedString(titleKey), UIControlStateNormal);
    // The view owns the button and the button keeps the closure, so a strong reference here would
    // form a cycle and the view would never be freed.
    Weak<OVTweetFavorGiftView> weakSelf = selfRef<OVTweetFavorGiftView>();
    button->addTarget(
        Weak<NSObject>(weakSelf),
        [weakSelf, click](UIControl&, UIEvent*) {
            if (auto self = weakSelf.lock()) ((*self).*click)();
        },
        UIControlEventTouchUpInside);
    return button;
}

const Ref<UIButton>& OVTweetFavorGiftView::starButton() {
    if (!starButton_) {
        starButton_ = makeButton("star", &OVTweetFavorGiftView::starButtonClick);
        // Starts as not followed until setStar is told otherwise.
        starButton_->setImage(favorBarFollowImage(false), UIControlStateNormal);
    }
    return starButton_;
}

const Ref<UIButton>& OVTweetFavorGiftView::talkButton() {
    if (!talkButton_) {
        talkButton_ = makeButton("chat", &OVTweetFavorGiftView::talkButtonClick);
        talkButton_->setImage(favorBarTintedImage("home_action_talk", "106CCC"), UIControlStateNormal);
    }
    return talkButton_;
}

const Ref<UIButton>& OVTweetFavorGiftView::giftButton() {
    if (!giftButton_) {
        giftButton_ = makeButton("sendgift", &OVTweetFavorGiftView::giftButtonClick);
        giftButton_->setImage(favorBarTintedImage("home_action_gift", "EF3449"), UIControlStateNormal);
    }
    return giftButton_;
}

const Ref<UIButton>& OVTweetFavorGiftView::redButton() {
    if (!redButton_) {
        redButton_ = makeButton("redPacket", &OVTweetFavorGiftView::redButtonClick);
        redButton_->setImage(UIImage_Orvyn::ovImageNamed("home_action_redpacket"), UIControlStateNormal);
    }
    return redButton_;
}

const Ref<UIView>& OVTweetFavorGiftView::tipView() {
    if (!tipView_) tipView_ = favorBarTipDot();
    return tipView_;
}

const Ref<UIView>& OVTweetFavorGiftView::tipView2() {
    if (!tipView2_) tipView2_ = favorBarTipDot();
    return tipView2_;
}

void OVTweetFavorGiftView::setupLayout() {
    auto self = selfRef<UIView>();
    // The order here is the order on screen from left to right. Calling the getters also creates
    // the buttons.
    const std::vector<Ref<UIButton>> buttons{starButton(), talkButton(), giftButton(), redButton()};
    for (const auto& button : buttons) addSubview(button);
    addSubview(tipView());
    addSubview(tipView2());

    Ref<UIView> previous;
    for (const auto& button : buttons) {
        makeConstraints(button, [&](ConstraintMaker& make) {
            make.top().bottom().equalTo(self);
            // A quarter each fits exactly four buttons, so adding or removing one means changing
            // this factor. At a width of 375 each gets 93.75, with left edges at 0, 93.75, 187.5
            // and 281.25.
            make.width().equalTo(self->layoutWidth()).multipliedBy(0.25);
            if (previous) make.left().equalTo(previous->layoutRight());
            else make.left().equalTo(self);
        });
        previous = button;
    }
    // Draws a line after each button but the last, three for four buttons. Writing i + 1 < size()
    // avoids the wraparound that size() - 1 would give for an empty list.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
        auto line = New<UIView>();
        line->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
        addSubview(line);
        makeConstraints(line, [&](ConstraintMaker& make) {
            make.left().equalTo(buttons[i]->layoutRight());
            make.top().equalTo(self).offset(5);
            make.bottom().equalTo(self).offset(-5);
            make.width().equalTo(0.5);
        });
    }
    auto shadow = New<UIImageView>(UIImage_Orvyn::ovImageNamed("home_action_shadow"));
    addSubview(shadow);
    makeConstraints(shadow, [&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        // The shadow sits wholly above the bar, outside its bounds, so clipping this view to its
        // bounds would make it vanish.
        make.bottom().equalTo(self->layoutTop());
    });
    // Offsets count from the button's centre, 26 to the right and 6 up, so the dot keeps its place
    // beside the title when the bar's width changes.
    auto placeDot = [](const Ref<UIView>& dot, const Ref<UIButton>& button) {
        makeConstraints(dot, [&](ConstraintMaker& make) {
            make.centerX().equalTo(button->layoutCenterX()).offset(26);
            make.centerY().equalTo(button->layoutCenterY()).offset(-6);
            make.size().equalTo(CGSize{6, 6});
        });
    };
    placeDot(tipView(), talkButton());
    placeDot(tipView2(), redButton());

    // A tip already retired on an earlier bar stays hidden here; otherwise this is what reveals
    // the dot.
    tipView()->setHidden(OVRedPacketTipUtil::isTipHasShowForType(kTalkTipType));
    tipView2()->setHidden(OVRedPacketTipUtil::isTipHasShowForType(kRedPacketTipType));
}

// Types 1 and 2 count as followed; any other value, such as 0 or -1, gives the not-followed
// picture.
void OVTweetFavorGiftView::setStarWithFollowType(std::int64_t followType) {
    setStar(followType == 1 || followType == 2);
}

void OVTweetFavorGiftView::setStar(bool followed) {
    starButton()->setImage(favorBarFollowImage(followed), UIControlStateNormal);
}

// Records the tip as seen, then hides its dot. Type and dot must be passed as the same pairs that
// setupLayout uses, or the wrong dot would disappear.
void OVTweetFavorGiftView::retireTip(std::uint32_t type, const Ref<UIView>& dot) {
    if (OVRedPacketTipUtil::isTipHasShowForType(type)) return;
    OVRedPacketTipUtil::saveTipHasShowForType(type);
    dot->setHidden(true);
}

// Leaves the picture alone; it changes when setStar is called with the new state.
void OVTweetFavorGiftView::starButtonClick() {
    if (favorClick_) favorClick_();
}

void OVTweetFavorGiftView::talkButtonClick() {
    // Runs before the callback, so the tip is retired even when no callback is set.
    retireTip(kTalkTipType, tipView());
    if (talkClick_) talkClick_();
}

void OVTweetFavorGiftView::giftButtonClick() {
    if (giftClick_) giftClick_();
}

void OVTweetFavorGiftView::redButtonClick() {
    retireTip(kRedPacketTipType, tipView2());
    if (redPacketClick_) redPacketClick_();
}
