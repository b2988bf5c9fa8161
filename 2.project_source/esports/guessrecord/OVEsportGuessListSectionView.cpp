/*
 * Draws the title row over a ranking's columns: place, name and value on a white ground, closed
 * off by a strip above and a line below. didInit builds it all once, and the labels stay reachable
 * so that an owner can change their texts. The strip and line come from a static helper that works
 * on any view, so other title rows can share them.
 */
#include "esports/guessrecord/OVEsportGuessListSectionView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"

void OVEsportGuessListSectionView::didInit() {
    OVView::didInit();
    using namespace UILabel_ChainSetters;
    // This inner view fills the whole header and carries the labels and both rules, so the
    // constraints below are tied to it.
    bottomView_ = New<OVView>();
    bottomView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    addSubview(bottomView_);
    makeConstraints(bottomView_, [&](ConstraintMaker& make) { make.edges().equalTo(selfRef<UIView>()); });

    rank_ = textAlign(titleColor(fontSize(New<UILabel>(), 15), "0x999999"), NSTextAlignment::Center);
    rank_->setText("排名");
    bottomView_->addSubview(rank_);
    makeConstraints(rank_, [&](ConstraintMaker& make) {
        make.left().equalTo(bottomView_).offset(22);
        make.centerY().equalTo(bottomView_);
    });
    name_ = textAlign(titleColor(fontSize(New<UILabel>(), 15), "0x999999"), NSTextAlignment::Left);
    name_->setText("昵称");
    bottomView_->addSubview(name_);
    makeConstraints(name_, [&](ConstraintMaker& make) {
        // Placed from the end of the place title, not from the left edge, so a longer first title
        // pushes this one to the right.
        make.left().equalTo(rank_->layoutRight()).offset(18);
        make.centerY().equalTo(bottomView_);
    });
    income_ = textAlign(titleColor(fontSize(New<UILabel>(), 15), "0x999999"), NSTextAlignment::Right);
    income_->setAdjustsFontSizeToFitWidth(true);
    income_->setText("赛事竞猜总收益");
    bottomView_->addSubview(income_);
    makeConstraints(income_, [&](ConstraintMaker& make) {
        // Only the right edge is fixed, so a longer value title grows to the left.
        make.right().equalTo(bottomView_).offset(-20);
        make.centerY().equalTo(bottomView_);
    });
    // Comes last so that the strip and the line lie above the labels.
    topView_ = addTopStripAndBottomLine(bottomView_);
}

// Both views are added to the given view, which keeps them alive. Just the strip is returned, as
// the part a caller may want to hide; the line can't be reached through the result.
Ref<UIView> OVEsportGuessListSectionView::addTopStripAndBottomLine(const Ref<UIView>& bottomView) {
    auto strip = New<UIView>();
    strip->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe8e8ea", 1));
    bottomView->addSubview(strip);
    makeConstraints(strip, [&](ConstraintMaker& make) {
        make.left().right().top().equalTo(bottomView);
        make.height().equalTo(3);
    });
    auto line = New<UIView>();
    line->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
    bottomView->addSubview(line);
    makeConstraints(line, [&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(bottomView);
        make.height().equalTo(0.5);
    });
    return strip;
}
