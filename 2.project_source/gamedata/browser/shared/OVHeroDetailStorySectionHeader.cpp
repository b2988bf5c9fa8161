/*
 * Fills a collection header with one section title view and hands out that view's label, so a page
 * can set the title directly. The text is emptied before the header is reused.
 */
#include "gamedata/browser/shared/OVHeroDetailStorySectionHeader.h"

#include "gamedata/browser/shared/OVHeroDetailSectionTitleView.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UILabel.h"

void OVHeroDetailStorySectionHeader::didInit() {
    UICollectionReusableView::didInit();
    titleView_ = New<OVHeroDetailSectionTitleView>();
    addSubview(titleView_);
    auto self = selfRef<UIView>();
    makeConstraints(titleView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });
}

const Ref<UILabel>& OVHeroDetailStorySectionHeader::titleLabel() const { return titleView_->titleLabel(); }

void OVHeroDetailStorySectionHeader::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    titleView_->titleLabel()->setText("");
}
