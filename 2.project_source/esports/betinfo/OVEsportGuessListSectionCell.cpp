/*
 * Wraps the ranking's title view in a table cell, so that the titles can be a row of the list
 * itself. The view's top part is hidden and its earnings title is set to the wording for a single
 * bet.
 */
#include "esports/betinfo/OVEsportGuessListSectionCell.h"

#include "core/ClassRegistry.h"
#include "esports/guessrecord/OVEsportGuessListSectionView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

OV_REGISTER_CLASS(OVEsportGuessListSectionCell);

OVEsportGuessListSectionCell::OVEsportGuessListSectionCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

void OVEsportGuessListSectionCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    sectionView_ = New<OVEsportGuessListSectionView>();
    sectionView_->income()->setText("本场收益");
    sectionView_->topView()->setHidden(true);
    contentView()->addSubview(sectionView_);
    // In line with the little rows below it.
    makeConstraints(sectionView_, [&](ConstraintMaker& make) {
        // The 5 points equal the little row's backViewInset; change both together.
        make.top().bottom().equalTo(contentView());
        make.left().equalTo(contentView()).offset(5);
        make.right().equalTo(contentView()).offset(-5);
    });
}
