/*
 * Builds and drives the card in which a temporary team gets its name and logo. didInit lays
 * everything out once and leaves the view hidden; showOrHide then switches between an emptied open
 * card and a closed one, and a tap on the backdrop uses the same switch. Submitting reads the
 * field and the logo, runs them through refusalFor, and either shows the refusal or passes the
 * trimmed name and the picture to the createClan block. The tap, button and picker handlers hold
 * the view weakly, so they do not keep it alive.
 */
#include "6_util/UIImage+Orvyn.h"
#include "esports/amateur/OVESMatchDetailCreateClanView.h"

#include "6_util/OVKeywordFilterUtil.h"
#include "6_util/OVStrUtil.h"
#include "6_util/UIColor+HexString.h"
#include "foundation/StringUtil.h"
#include "hud/OVHudUtil.h"
#include "social/corps/OVCorpsLogoPicker.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewController.h"

namespace {
constexpr const char* kConditionText = "该场赛事报名条件：创建5人战队，成员均需在大区裂风谷地分数≥2600。";

Ref<UILabel> cardLabel(const std::string& text, CGFloat size, const Ref<UIColor>& colour) {
    auto label = New<UILabel>();
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(colour);
    return label;
}
}  // namespace

// The game type has to be known at construction: buildCard reads it once, for the card's height
// and the condition line.
OVESMatchDetailCreateClanView::OVESMatchDetailCreateClanView(std::int64_t gameType) : gameType_(gameType) {}

void OVESMatchDetailCreateClanView::didInit() {
    OVView::didInit();
    // showOrHide uses this flag as its state, so the first call opens the card.
    setHidden(true);
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    buildCard();
    const Weak<OVESMatchDetailCreateClanView> weak = weakSelf<OVESMatchDetailCreateClanView>();
    auto tap = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        if (auto view = weak.lock()) view->otherPlaceTap();
    });
    // Lets gestureRecognizerShouldReceiveTouch turn touches away. Without it, a tap on the card
    // itself would also reach this recognizer and close the card.
    tap->setDelegate(Weak<UIGestureRecognizerDelegate>(selfRef<OVESMatchDetailCreateClanView>()));
    addGestureRecognizer(tap);
}

// Created on first use and then kept, so buildCard, the submit handler and outside callers all
// work on the same field, whichever asks first.
const Ref<UITextField>& OVESMatchDetailCreateClanView::textField() {
    if (!textField_) {
        textField_ = New<UITextField>();
        textField_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xedeefd"));
        textField_->layer()->setCornerRadius(2);
        textField_->layer()->setBorderWidth(0.5);
        textField_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0xe5e5e5"));
        textField_->setReturnKeyType(UIReturnKeyType::Done);
        textField_->setAccessibilityLabel("战队名");
        textField_->setDelegate(Weak<UITextFieldDelegate>(selfRef<OVESMatchDetailCreateClanView>()));
    }
    return textField_;
}

const Ref<UILabel>& OVESMatchDetailCreateClanView::tipLabel() {
    if (!tipLabel_) tipLabel_ = cardLabel("点击放入图片", 10, UIColor::blackColor());
    return tipLabel_;
}

const Ref<UIImageView>& OVESMatchDetailCreateClanView::clanLogo() {
    if (!clanLogo_) {
        clanLogo_ = New<UIImageView>();
        clanLogo_->layer()->setBorderWidth(1);
        clanLogo_->layer()->setBorderColor(UIColor_HexString::colorWithHexString("C59213"));
        clanLogo_->setContentMode(UIViewContentMode::ScaleAspectFill);
        // Aspect fill scales a picture until it covers the box, so a square one overflows the 64
        // by 40 area; clipping cuts off the excess.
        clanLogo_->setClipsToBounds(true);
        // Image views ignore touches by default, so the tap recognizer below would not fire
        // without this.
        clanLogo_->setUserInteractionEnabled(true);
        clanLogo_->setAccessibilityLabel("战队LOGO");
        const Weak<OVESMatchDetailCreateClanView> weak = weakSelf<OVESMatchDetailCreateClanView>();
        clanLogo_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
            if (auto view = weak.lock()) view->clanLogoTap();
        }));
    }
    return clanLogo_;
}

// The order of the steps matters: a view is added to the card before its constraints are made,
// because a constraint can only tie views that share an ancestor. Most rows hang from the one
// above, so moving one shifts those below it.
void OVESMatchDetailCreateClanView::buildCard() {
    const auto darkText = UIColor_HexString::colorWithHexString("0x333333");
    cardView_ = New<UIView>();
    cardView_->setBackgroundColor(UIColor::whiteColor());
    cardView_->layer()->setCornerRadius(5);
    addSubview(cardView_);
    auto self = selfRef<UIView>();
    // Game type 1 gets 30 points more, as room for the condition text at the bottom.
    const CGFloat cardHeight = gameType_ == 1 ? kCardHeightWithCondition : kCardHeight;
    makeConstraints(cardView_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(20);
        make.right().equalTo(self->layoutRight()).offset(-20);
        // Places the card above the middle: in a view 800 points high its centre lies at 280
        // instead of 400.
        make.centerY().equalTo(self->layoutCenterY()).multipliedBy(0.7);
        make.height().equalTo(cardHeight);
    });
    auto card = cardView_;

    auto title = cardLabel("创建临时战队", 16, UIColor::blackColor());
    card->addSubview(title);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.top().equalTo(card->layoutTop()).offset(10);
        make.left().equalTo(card->layoutLeft()).offset(10);
    });
    auto divider = New<UIView>();
    divider->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    card->addSubview(divider);
    makeConstraints(divider, [&](ConstraintMaker& make) {
        make.top().equalTo(title->layoutBottom()).offset(10);
        make.left().right().equalTo(card);
        make.height().equalTo(0.5);
    });
    auto nameCaption = cardLabel("战队名", 14, darkText);
    card->addSubview(nameCaption);
    makeConstraints(nameCaption, [&](ConstraintMaker& make) {
        make.top().equalTo(divider->layoutBottom()).offset(10);
        make.left().equalTo(card->layoutLeft()).offset(10);
    });
    auto field = textField();
    card->addSubview(field);
    makeConstraints(field, [&](ConstraintMaker& make) {
        make.top().equalTo(nameCaption->layoutBottom()).offset(10);
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.right().equalTo(card->layoutRight()).offset(-10);
        make.height().equalTo(35);
    });
    // Added before the box so that a chosen picture covers it.
    auto hint = tipLabel();
    card->addSubview(hint);
    auto logo = clanLogo();
    card->addSubview(logo);
    makeConstraints(logo, [&](ConstraintMaker& make) {
        make.top().equalTo(field->layoutBottom()).offset(10);
        make.right().equalTo(card->layoutRight()).offset(-10);
        make.width().equalTo(64);
        make.height().equalTo(40);
    });
    // Has to wait until the logo box is in the card, although the hint itself was added earlier.
    makeConstraints(hint, [&](ConstraintMaker& make) { make.center().equalTo(logo); });
    auto logoCaption = cardLabel("战队LOGO：", 14, darkText);
    card->addSubview(logoCaption);
    makeConstraints(logoCaption, [&](ConstraintMaker& make) {
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.centerY().equalTo(logo->layoutCenterY());
    });

    submitButton_ = UIButton::buttonWithType(UIButtonType::Custom);
    submitButton_->setTitle("提交并创建战队", UIControlStateNormal);
    submitButton_->setTitleColor(UIColor_HexString::colorWithHexString("0x683601"), UIControlStateNormal);
    submitButton_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    submitButton_->setBackgroundImage(UIImage_Orvyn::ovImageNamed("esport_join_guess_back_a"), UIControlStateNormal);
    const Weak<OVESMatchDetailCreateClanView> weak = weakSelf<OVESMatchDetailCreateClanView>();
    submitButton_->addTarget(
        selfRef<OVESMatchDetailCreateClanView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto view = weak.lock()) view->createClick();
        },
        UIControlEventTouchUpInside);
    card->addSubview(submitButton_);
    auto submit = submitButton_;
    makeConstraints(submit, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        // Measured from the card's top, not from the logo. The button ends at 180 + 30 = 210,
        // which leaves 10 points in the 220 card and 40 in the 250 one, so a taller row above it
        // needs a new offset here.
        make.top().equalTo(card->layoutTop()).offset(180);
        make.width().equalTo(130);
        make.height().equalTo(30);
    });

    // For other game types conditionLabel_ stays null, and conditionLabel() returns that null.
    if (gameType_ != 1) return;
    conditionLabel_ = cardLabel(kConditionText, 10, UIColor::redColor());
    conditionLabel_->setNumberOfLines(0);
    card->addSubview(conditionLabel_);
    auto condition = conditionLabel_;
    makeConstraints(condition, [&](ConstraintMaker& make) {
        make.left().equalTo(card->layoutLeft()).offset(10);
        make.right().equalTo(card->layoutRight()).offset(-10);
        // Only the bottom edge is pinned, so text that wraps onto more lines grows upward, towards
        // the button.
        make.bottom().equalTo(card->layoutBottom()).offset(-10);
    });
}

// A plain switch with no separate open and close: a caller that means to close the card must know
// that it is open, or it will open an emptied one.
void OVESMatchDetailCreateClanView::showOrHide() {
    if (isHidden()) {
        if (auto parent = superview()) parent->bringSubviewToFront(selfRef<UIView>());
        // Clearing on opening means that a name or picture left from an earlier attempt does not
        // show again, however the card was closed.
        textField()->setText("");
        clanLogo()->setImage(nullptr);
        setHidden(false);
    } else {
        // Gives up the keyboard along with the card; otherwise it could stay up for a field that
        // is no longer visible.
        textField()->resignFirstResponder();
        setHidden(true);
    }
}

// A hidden view receives no touches, so when the backdrop tap leads here the switch can only
// close.
void OVESMatchDetailCreateClanView::otherPlaceTap() { showOrHide(); }

// The first failing check wins, so the player sees one message at a time. Emoji are looked for in
// the text as typed, the other name checks use the trimmed text, and a name of spaces alone counts
// as empty.
std::string OVESMatchDetailCreateClanView::refusalFor(const std::string& typed, bool hasLogo) {
    if (OVStrUtil::stringContainsEmoji(typed)) return "战队名称含有表情，请重新输入";
    const std::string name = str::trim(typed);
    if (name.empty()) return "请输入战队名";
    // Counted in UTF-16 units: 15 common Chinese characters pass and 16 are refused, while a rare
    // character outside the basic plane counts as two.
    if (str::utf16Length(name) > kMaxNameLength) return "战队名不能超过15个字符";
    if (OVKeywordFilterUtil::sharedInstance()->isMatchSensitiveWord(name)) return "战队名包含限制文字";
    if (!hasLogo) return "请添加战队LOGO";
    return {};
}

void OVESMatchDetailCreateClanView::createClick() {
    // Without a block there is nobody to create the team, so the tap ends before any check or
    // message.
    if (!createClan_) return;
    textField()->resignFirstResponder();
    const std::string typed = textField()->text();
    const auto logo = clanLogo()->image();
    const std::string refusal = refusalFor(typed, logo != nullptr);
    if (!refusal.empty()) {
        OVHudUtil::showText(refusal);
        return;
    }
    // The card stays open: the owner closes it once the team exists.
    const auto createClan = createClan_;
    // Called through the local copy, so an owner that replaces or clears the block during the call
    // does not destroy it while it runs. The name is trimmed again because refusalFor returns only
    // its verdict.
    createClan(str::trim(typed), logo);
}

void OVESMatchDetailCreateClanView::clanLogoTap() {
    textField()->resignFirstResponder();
    const Weak<OVESMatchDetailCreateClanView> weak = weakSelf<OVESMatchDetailCreateClanView>();
    // Kept in a member so that the picker outlives this method while the player is choosing;
    // another tap replaces it with a new one.
    logoPicker_ = New<OVCorpsLogoPicker>(showViewController_, true, [weak](const Ref<UIImage>& image) {
        if (auto view = weak.lock()) view->setPickedLogo(image);
    });
    logoPicker_->showSheet();
}

// A null picture empties the box, and the hint beneath it shows again.
void OVESMatchDetailCreateClanView::setPickedLogo(const Ref<UIImage>& image) { clanLogo()->setImage(image); }

bool OVESMatchDetailCreateClanView::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, CGPoint windowPoint) {
    // Only the dimmed backdrop closes the card, never a touch on the card.
    const CGPoint point = convertPointFromWindow(windowPoint);
    // hitTest yields the deepest view under the point: the card or one of its children for a touch
    // on the card, and this view itself only for the backdrop.
    return hitTest(point, nullptr).get() == this;
}

// Return only puts the keyboard away; submitting is left to the button.
bool OVESMatchDetailCreateClanView::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    return true;
}
