/*
 * Puts a header with the bet's name above the shared bet card and, unless the bet is missing or
 * has status 0, the participation numbers. Everything below the header hangs on one separator
 * line, so setBet changes the header's height by moving that line. Taps on tiles travel from the
 * base class's recognizers through betOptionTapAction to the owner's block.
 */
#include "esports/betcells/OVEsportGuessDetailHotBetCell.h"

#include "6_util/UIColor+HexString.h"
#include "core/ClassRegistry.h"
#include "esports/model/OVEsportBetModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessDetailHotBetCell);

// The condition is the exact opposite of open in setBet and must stay so, or row height and line
// position disagree. One row of options at status 0 gives 125 + 75 + 10 = 210.
float OVEsportGuessDetailHotBetCell::getHeight(const Ref<OVEsportBetModel>& bet) {
    const bool notStarted = !bet || bet->status == 0;
    return OVEsportGuessBetCell::getHeight(bet) + (notStarted ? 75 : 100) + 10;
}

void OVEsportGuessDetailHotBetCell::setupLayout() {
    OVEsportGuessBetCell::setupLayout();
    auto makeHeadLabel = [](CGFloat size) {
        auto label = New<UILabel>();
        label->setTextColor(UIColor_HexString::colorWithHexString("0xff5b0a"));
        label->setFont(UIFont::systemFontOfSize(size));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setNumberOfLines(1);
        return label;
    };
    titleLabel_ = makeHeadLabel(16);
    detailLabel_ = makeHeadLabel(16);
    joinLabel_ = makeHeadLabel(12);
    amountLabel_ = makeHeadLabel(12);
    linew_ = New<UIView>();
    linew_->setBackgroundColor(UIColor_HexString::colorWithHexString("0x999999"));
    auto card = backView();
    for (const Ref<UIView>& part : std::vector<Ref<UIView>>{titleLabel_, detailLabel_, joinLabel_, amountLabel_, linew_}) {
        card->addSubview(part);
    }
    insetCardFromTop();
    stackHeadLabels(titleLabel_, detailLabel_);
    placeLine(75);
    // These two labels stack upwards from the line, so they move with it when placeLine runs
    // again.
    makeConstraints(amountLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.bottom().equalTo(linew_->layoutTop()).offset(-10);
    });
    makeConstraints(joinLabel_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.bottom().equalTo(amountLabel_->layoutTop()).offset(-3);
    });
    anchorBetBelow(linew_, 10, 15);
    indicator()->setHidden(true);
    bottomLine()->setHidden(true);
}

void OVEsportGuessDetailHotBetCell::placeLine(CGFloat top) {
    auto card = backView();
    remakeConstraints(linew_, [&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.height().equalTo(0.5);
        make.top().equalTo(card->layoutTop()).offset(top);
    });
}

void OVEsportGuessDetailHotBetCell::setBet(const Ref<OVEsportBetModel>& bet) {
    // Must come first: it stores the bet that fillParticipation reads and makes the tiles that the
    // taps and pictures go on.
    OVEsportGuessBetCell::setBet(bet);
    detailLabel_->setText(bet ? bet->name : "");
    const bool open = bet && bet->status != 0;
    joinLabel_->setHidden(!open);
    amountLabel_->setHidden(!open);
    placeLine(open ? 92 : 75);
    if (open) fillParticipation(joinLabel_, amountLabel_);
    attachOptionTaps();
    paintTilesNotDone();
    // The base setBet shows the caption again for a status that has one, so hiding it in
    // setupLayout alone would not last.
    indicator()->setHidden(true);
}

void OVEsportGuessDetailHotBetCell::betOptionTapAction(NSInteger index) {
    if (betOptionTapBlock) betOptionTapBlock(index);
}
