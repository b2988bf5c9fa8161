/*
 * Stacks a title over a wrapping text and pins both to the cell's edges, so that the row's height
 * follows from the texts set.
 */
#include "social/corps/OVCropsInfoCell.h"

#include "6_util/UIColor+HexString.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVCropsInfoCell::setupLayout() {
    const auto& content = contentView();
    topLabel_ = New<UILabel>();
    topLabel_->setFont(UIFont::systemFontOfSize(14));
    topLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
    content->addSubview(topLabel_);
    makeConstraints(topLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.top().equalTo(content).offset(10);
    });
    detailLabel_ = New<UILabel>();
    detailLabel_->setFont(UIFont::systemFontOfSize(13));
    detailLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
    // Zero lifts the line limit, so long texts wrap in full.
    detailLabel_->setNumberOfLines(0);
    content->addSubview(detailLabel_);
    makeConstraints(detailLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.top().equalTo(topLabel_->layoutBottom()).offset(10);
        // This pin closes the vertical chain. A title 17 high over a text 32 high gives 10 + 17 +
        // 10 + 32 + 10 = 79.
        make.bottom().equalTo(content).offset(-10);
    });
}

// Replaces both texts, so nothing of a reused cell's former row remains.
void OVCropsInfoCell::setTopText(const std::string& top, const std::string& detail) {
    topLabel_->setText(top);
    detailLabel_->setText(detail);
}
