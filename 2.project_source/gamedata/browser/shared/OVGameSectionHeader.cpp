/*
 * Builds a one-label section header and empties the label before reuse, so a recycled header
 * doesn't show an earlier title.
 */
#include "gamedata/browser/shared/OVGameSectionHeader.h"

#include "uikit/ConstraintMaker.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

void OVGameSectionHeader::didInit() {
    UICollectionReusableView::didInit();
    titleLabel_ = New<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(14));
    titleLabel_->setTextColor(UIColor::whiteColor());
    addSubview(titleLabel_);
    auto self = selfRef<UIView>();
    makeConstraints(titleLabel_, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(10);
        make.right().equalTo(self->layoutRight()).offset(-10);
        // The label spans the header's full height, which centres a single line of text
        // vertically.
        make.top().height().equalTo(self);
    });
}

void OVGameSectionHeader::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    titleLabel_->setText("");
}
