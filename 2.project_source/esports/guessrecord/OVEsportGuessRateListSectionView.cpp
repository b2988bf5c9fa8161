/*
 * Lays out the column titles on a white view that fills the section header. The three right-hand
 * titles repeat the offsets and widths of OVEsportGuessRateListCell's columns, so that titles and
 * values line up; a change to one needs the same change in the other. Place and nickname are
 * chained from the left edge instead.
 */
#include "esports/guessrecord/OVEsportGuessRateListSectionView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"

namespace {

Ref<UILabel> rateSectionTitle(const char* text, NSTextAlignment alignment) {
    using namespace UILabel_ChainSetters;
    auto label = textAlign(titleColor(fontSize(New<UILabel>(), 15), "0x999999"), alignment);
    label->setText(text);
    return label;
}

}  // namespace

// setupLayout creates and adds new views, so it is meant to run once, from here.
void OVEsportGuessRateListSectionView::didInit() {
    OVView::didInit();
    setupLayout();
}

void OVEsportGuessRateListSectionView::setupLayout() {
    bottomView_ = New<OVView>();
    bottomView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    addSubview(bottomView_);
    makeConstraints(bottomView_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });

    rank_ = rateSectionTitle("排名", NSTextAlignment::Center);
    name_ = rateSectionTitle("昵称", NSTextAlignment::Left);
    incomeRate_ = rateSectionTitle("收益率", NSTextAlignment::Center);
    incomeRate_->setAdjustsFontSizeToFitWidth(true);
    guessRate_ = rateSectionTitle("竞猜胜率", NSTextAlignment::Center);
    count_ = rateSectionTitle("竞猜次数", NSTextAlignment::Center);
    // The titles need bottomView_ as their common parent before the constraints below can relate
    // them to it and to one another.
    for (const auto& label : {rank_, name_, incomeRate_, guessRate_, count_}) bottomView_->addSubview(label);
    makeConstraints(rank_, [&](ConstraintMaker& make) {
        make.left().equalTo(bottomView_).offset(22);
        make.centerY().equalTo(bottomView_);
    });
    makeConstraints(name_, [&](ConstraintMaker& make) {
        make.left().equalTo(rank_->layoutRight()).offset(16);
        make.centerY().equalTo(bottomView_);
    });
    // In a strip 320 points wide this title spans 250 to 310, the win rate 185 to 245 and the
    // number of guesses 120 to 180.
    makeConstraints(incomeRate_, [&](ConstraintMaker& make) {
        make.right().equalTo(bottomView_).offset(-10);
        make.centerY().equalTo(bottomView_);
        make.width().equalTo(60);
    });
    makeConstraints(guessRate_, [&](ConstraintMaker& make) {
        make.right().equalTo(incomeRate_->layoutLeft()).offset(-5);
        make.centerY().equalTo(bottomView_);
        make.width().equalTo(60);
    });
    makeConstraints(count_, [&](ConstraintMaker& make) {
        make.right().equalTo(guessRate_->layoutLeft()).offset(-5);
        make.centerY().equalTo(bottomView_);
        make.width().equalTo(60);
    });
    // Uses the plain ranking's own helper, so both section headers get the same strip and line.
    topView_ = OVEsportGuessListSectionView::addTopStripAndBottomLine(bottomView_);
}
