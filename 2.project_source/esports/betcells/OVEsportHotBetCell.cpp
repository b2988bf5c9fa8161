/*
 * Puts a header strip above the base class's bet card and fills it from the bet. setupLayout runs
 * the base layout first and hangs the header's views on backView; setBet then writes into the
 * labels made there, so layout has to come before the first bet. A tap on the bell reaches
 * remindAction, which reads bet() and passes the owner's remindClickBlock on to
 * OVEsportBetRemindBell::toggle.
 */
#include "esports/betcells/OVEsportHotBetCell.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UIImage+Orvyn.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/betcells/OVEsportBetRemindBell.h"
#include "esports/model/OVEsportBetModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportHotBetCell);

float OVEsportHotBetCell::getHeight(const Ref<OVEsportBetModel>& bet) {
    // 87 is kHeaderHeight (75) plus 12, written out as a number, so a new header height has to be
    // carried over here by hand.
    return OVEsportGuessBetCell::getHeight(bet) + 87;
}

void OVEsportHotBetCell::setupLayout() {
    OVEsportGuessBetCell::setupLayout();
    using namespace UILabel_ChainSetters;
    titleLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 16), "0xff5b0a"), NSTextAlignment::Center);
    titleLabel_->setNumberOfLines(1);
    detailLabel_ = textAlign(titleColor(fontSize(New<UILabel>(), 13), "0xff5b0a"), NSTextAlignment::Center);
    detailLabel_->setNumberOfLines(1);
    indicatorUp_ = New<UIButton>();
    indicatorUp_->setImage(UIImage_OVTinted::tintedImageWithColor(UIImage_Orvyn::ovImageNamed("match_guess_pull_up"),
                                                                  UIColor_HexString::colorWithHexString("0x999999")),
                           UIControlStateNormal);
    indicatorUp_->setAccessibilityLabel("展开");
    // The cell holds the bell, so a strong reference kept in the bell's action would make a cycle
    // and keep both alive.
    const Weak<OVEsportHotBetCell> weak = weakSelf<OVEsportHotBetCell>();
    remindView_ = OVEsportBetRemindBell::make("竞猜提醒", [weak] {
        if (auto cell = weak.lock()) cell->remindAction();
    });
    line_ = New<UIView>();
    line_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));

    auto card = backView();
    for (const Ref<UIView>& part : std::vector<Ref<UIView>>{titleLabel_, detailLabel_, indicatorUp_, remindView_, line_}) {
        card->addSubview(part);
    }
    card->sendSubviewToBack(line_);
    insetCardFromTop();
    stackHeadLabels(titleLabel_, detailLabel_);
    makeConstraints(indicatorUp_, [&](ConstraintMaker& make) {
        make.centerX().equalTo(card->layoutCenterX());
        // 75 - 12 puts the arrow's bottom at 63; being 9 high, it spans 54 to 63 from the card's
        // top, clear of the line at 75.
        make.bottom().equalTo(card->layoutTop()).offset(kHeaderHeight - 12);
        make.size().equalTo(CGSize{16, 9});
    });
    makeConstraints(remindView_, [&](ConstraintMaker& make) {
        make.top().right().equalTo(card);
        make.size().equalTo(CGSize{44, 44});
    });
    makeConstraints(line_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.height().equalTo(0.5);
        make.top().equalTo(card->layoutTop()).offset(kHeaderHeight);
    });
    placeBetBelowHeader(kHeaderHeight);
    bottomLine()->setHidden(true);
    indicatorUp_->setHidden(true);
}

void OVEsportHotBetCell::setBet(const Ref<OVEsportBetModel>& bet) {
    OVEsportGuessBetCell::setBet(bet);
    // A null bet or a missing short name writes empty text, so a reused cell does not keep the
    // last bet's words.
    titleLabel_->setText(bet ? bet->name : "");
    detailLabel_->setText(bet ? bet->shortName.value_or("") : "");
}

void OVEsportHotBetCell::remindAction() {
    // Only a bet not open yet can be waited for.
    if (!bet() || bet()->status != 0) return;
    // The block is read at the tap, not at layout, so the owner may set or replace it later.
    OVEsportBetRemindBell::toggle(remindView_, bet(), remindClickBlock);
}
