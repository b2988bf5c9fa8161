/*
 * Lays out the card that the stake dialogs derive from and fills its option line. A subclass calls
 * buildCard first, which creates the views and wires the buttons, and only then showOption and
 * placeValueLine, because both use those views without a null check. Taps reach the subclass
 * through the virtual cancelTapped and confirmTapped. The card owns its views, and the button
 * handlers point back at it weakly.
 */
#include "esports/bet/OVEsportGuessAlertCard.h"

#include "6_util/UIColor+HexString.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/model/OVEsportBetOptionModel.h"
#include "uikit/AlertContainerController.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

OVEsportGuessAlertCard::OVEsportGuessAlertCard(CGSize size) : OVView(CGRect{{0, 0}, size}) {}

// A null option and an option with an empty title give the same text, "--- | ", so callers need no
// check of their own.
std::string OVEsportGuessAlertCard::optionLineText(const OVEsportBetOptionModel* option) {
    const std::string title = option && !option->title.empty() ? option->title : "---";
    return title + " | ";
}

Ref<UILabel> OVEsportGuessAlertCard::makeLabel(const std::string& text, CGFloat size, const std::string& hex) {
    auto label = New<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(UIColor_HexString::colorWithHexString(hex));
    label->setText(text);
    return label;
}

void OVEsportGuessAlertCard::hide() { AlertContainerController::hideContainerOf(*this); }

// A null option is shown as odds of 0, formatted by the same helper as real odds, so both labels
// are overwritten and nothing stays from the option shown before.
void OVEsportGuessAlertCard::showOption(const OVEsportBetOptionModel* option) {
    labelTeam_->setText(optionLineText(option));
    labelOdds_->setText(OVMatchGuessApi::oddsText(option ? option->odds : 0));
}

// Both labels join the card before they are constrained, because the constraints tie them to the
// card and to each other. The value has no width of its own: the right edge is only an upper
// limit, so a short value stays next to its title and a long one stops at the limit.
void OVEsportGuessAlertCard::placeValueLine(const Ref<UILabel>& title, const Ref<UILabel>& value,
                                            const Ref<UIView>& above, CGFloat top, CGFloat height,
                                            bool beforeCentre) {
    auto content = contentView_;
    content->addSubview(title);
    content->addSubview(value);
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.top().equalTo(above->layoutBottom()).offset(top);
        make.height().equalTo(height);
    });
    makeConstraints(value, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutRight());
        make.centerY().equalTo(title->layoutCenterY());
        if (beforeCentre) {
            make.right().lessThanOrEqualTo(content->layoutCenterX()).offset(-5);
        } else {
            make.right().lessThanOrEqualTo(content->layoutRight()).offset(-20);
        }
    });
}

// The parts are stacked by reference: the team label hangs on the choose label, the odds on the
// team label, the hairline on the cancel button. Creating them in another order would hand a null
// view to a constraint.
void OVEsportGuessAlertCard::buildCard(CGFloat optionTop, CGFloat optionHeight, bool withButtons) {
    auto self = selfRef<UIView>();
    contentView_ = New<UIView>();
    contentView_->setBackgroundColor(UIColor::whiteColor());
    contentView_->layer()->setCornerRadius(5);
    addSubview(contentView_);
    auto content = contentView_;
    makeConstraints(content, [&](ConstraintMaker& make) { make.edges().equalTo(self); });

    labelChoose_ = makeLabel("您选择的是: ", 14, "0x000000");
    labelTeam_ = makeLabel("", 14, "0x000000");
    labelOdds_ = makeLabel("", 14, "0xd82a0f");
    content->addSubview(labelChoose_);
    content->addSubview(labelTeam_);
    content->addSubview(labelOdds_);
    auto choose = labelChoose_;
    auto team = labelTeam_;
    makeConstraints(choose, [&](ConstraintMaker& make) {
        make.left().equalTo(content->layoutLeft()).offset(20);
        make.top().equalTo(content->layoutTop()).offset(optionTop);
        make.height().equalTo(optionHeight);
    });
    makeConstraints(team, [&](ConstraintMaker& make) {
        make.left().equalTo(choose->layoutRight()).offset(5);
        make.centerY().equalTo(choose->layoutCenterY());
        // The cap stops a long title from pushing the odds out to the right; a shorter title takes
        // only the width it needs.
        make.width().lessThanOrEqualTo(100);
    });
    makeConstraints(labelOdds_, [&](ConstraintMaker& make) {
        make.left().equalTo(team->layoutRight()).offset(5);
        make.centerY().equalTo(choose->layoutCenterY());
    });
    // On a card without buttons, cancelBtn_, confirmBtn_ and line_ stay null, so a subclass that
    // places something against line() has to pass true.
    if (!withButtons) return;

    // The card holds the buttons and the buttons hold these handlers, so a strong reference here
    // would form a cycle and keep the card alive.
    const Weak<OVEsportGuessAlertCard> weak = weakSelf<OVEsportGuessAlertCard>();
    cancelBtn_ = New<UIButton>();
    cancelBtn_->setBackgroundColor(UIColor::clearColor());
    cancelBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    cancelBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0x666666"), UIControlStateNormal);
    cancelBtn_->setTitle("取消", UIControlStateNormal);
    cancelBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto card = weak.lock()) card->cancelTapped();
    }, UIControlEventTouchUpInside);
    confirmBtn_ = New<UIButton>();
    confirmBtn_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x55a8f3"));
    confirmBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    confirmBtn_->setTitleColor(UIColor_HexString::colorWithHexString("0xffffff"), UIControlStateNormal);
    confirmBtn_->setTitle("确认支持", UIControlStateNormal);
    confirmBtn_->addTarget(weak, [weak](UIControl&, UIEvent*) {
        if (auto card = weak.lock()) card->confirmTapped();
    }, UIControlEventTouchUpInside);
    line_ = New<UIView>();
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    content->addSubview(cancelBtn_);
    content->addSubview(confirmBtn_);
    content->addSubview(line_);
    auto cancel = cancelBtn_;
    makeConstraints(cancel, [&](ConstraintMaker& make) {
        make.height().equalTo(40);
        make.left().bottom().equalTo(content);
        // Each button ends at the centre line, so they share the width equally: 145 each on a card
        // 290 wide.
        make.right().equalTo(content->layoutCenterX());
    });
    makeConstraints(confirmBtn_, [&](ConstraintMaker& make) {
        make.height().equalTo(40);
        make.right().bottom().equalTo(content);
        make.left().equalTo(content->layoutCenterX());
    });
    makeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(content);
        make.height().equalTo(0.5);
        make.bottom().equalTo(cancel->layoutTop());
    });
}
