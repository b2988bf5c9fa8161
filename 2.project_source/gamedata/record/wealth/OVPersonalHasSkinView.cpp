#include "gamedata/record/wealth/OVPersonalHasSkinView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVSkinOfHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/skins/OVHasSkinCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

CGSize OVPersonalHasSkinView::itemSize() {
    switch (UIDevice_Category::currentResolution()) {
        case 6: return {117, 201};
        case 7: return {129, 219};
        default: return {100, 175};
    }
}

void OVPersonalHasSkinView::didInit() {
    OVView::didInit();
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(itemSize());
    layout->setSectionInset(UIEdgeInsets{0, 10, 0, 10});
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<OVHasSkinCell>(kCellIdentifier);
    collectionView_->setDataSource(weakSelf<OVPersonalHasSkinView>());
    collectionView_->setDelegate(weakSelf<OVPersonalHasSkinView>());
    addSubview(collectionView_);
    const auto self = selfRef<UIView>();
    makeConstraints(collectionView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });

    tipLabel_ = New<UILabel>();
    tipLabel_->setTextColor(UIColor::blackColor());
    tipLabel_->setFont(UIFont::systemFontOfSize(12));
    tipLabel_->setTextAlignment(NSTextAlignment::Left);
    tipLabel_->setUserInteractionEnabled(true);
    const Weak<OVPersonalHasSkinView> weak = weakSelf<OVPersonalHasSkinView>();
    tipLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto strip = weak.lock();
        if (!strip) return;
        if (auto delegate = strip->delegate_.lock()) delegate->personalHasSkinViewTipTap(*strip);
    }));
    addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(10);
        make.right().equalTo(self).offset(-10);
    });
    tipLabel_->setHidden(true);

    indicatorView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White);
    indicatorView_->setHidden(true);
    addSubview(indicatorView_);
    makeConstraints(indicatorView_, [&](ConstraintMaker& make) { make.center().equalTo(self); });
    setTipTextDefault();
}

void OVPersonalHasSkinView::setHasSkins(std::vector<OVHasSkinItem> items) {
    items_ = std::move(items);
    collectionView_->reloadData();
}

void OVPersonalHasSkinView::setTitleColor(const Ref<UIColor>& color) {
    titleColor_ = color;
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
}

void OVPersonalHasSkinView::showHud() {
    indicatorView_->setHidden(false);
    indicatorView_->startAnimating();
}

void OVPersonalHasSkinView::hideHud() {
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
}

bool OVPersonalHasSkinView::isAnimal() const { return indicatorView_->isAnimating(); }

void OVPersonalHasSkinView::setTipText(const std::string& text) { tipLabel_->setText(text); }
void OVPersonalHasSkinView::setTipTextDefault() { tipLabel_->setText(kDefaultTipText); }
void OVPersonalHasSkinView::showTipWithText(const std::string& text) {
    setTipText(text);
    showtip();
}
void OVPersonalHasSkinView::showTipWithDefault() {
    setTipTextDefault();
    showtip();
}
void OVPersonalHasSkinView::showtip() { tipLabel_->setHidden(false); }
void OVPersonalHasSkinView::hidetip() { tipLabel_->setHidden(true); }

NSInteger OVPersonalHasSkinView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    if (items_.empty()) showtip();
    else hidetip();
    return static_cast<NSInteger>(items_.size());
}

Ref<UICollectionViewCell> OVPersonalHasSkinView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                     const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVHasSkinCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (!cell || index >= items_.size()) return cell;
    const auto& item = items_[index];
    if (const auto* name = std::get_if<std::string>(&item)) {
        UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView());
        cell->imageView()->setImage(UIImage_Orvyn::ovImageNamed(*name));
        cell->label()->setText("");
    } else if (const auto& skin = std::get<Ref<OVSkinOfHeroModel>>(item)) {
        // A reused card must not keep the picture of the skin it showed before.
        cell->imageView()->setImage(nullptr);
        UIImageView_WebCache::setImageWithURL(cell->imageView(), skin->getIconUrlString());
        cell->label()->setText(skin->name.value_or(""));
    }
    return cell;
}

void OVPersonalHasSkinView::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                  const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= items_.size()) return;
    const auto item = items_[index];
    if (auto delegate = delegate_.lock()) delegate->personalHasSkinViewDidSelectSkinModel(*this, item);
}
