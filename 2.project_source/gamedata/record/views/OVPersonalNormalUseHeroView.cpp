#include "gamedata/record/views/OVPersonalNormalUseHeroView.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "8_db/hero/OVHeroModel.h"
#include "gamedata/record/cells/OVNormalUseHeroCell.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "storage/NSBundle.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIColor.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

std::string OVPersonalNormalUseHeroView::defaultTipText() {
    return NSBundle::mainBundle()->localizedString("好久都没玩游戏,都已经不知道你现在会什么了");
}

void OVPersonalNormalUseHeroView::didInit() {
    OVView::didInit();
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSize{60, 90});
    layout->setSectionInset(UIEdgeInsets{0, 10, 0, 10});
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::clearColor());
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<OVNormalUseHeroCell>(kCellIdentifier);
    collectionView_->setDataSource(weakSelf<OVPersonalNormalUseHeroView>());
    collectionView_->setDelegate(weakSelf<OVPersonalNormalUseHeroView>());
    addSubview(collectionView_);
    const auto self = selfRef<UIView>();
    makeConstraints(collectionView_, [&](ConstraintMaker& make) { make.edges().equalTo(self); });

    tipLabel_ = New<UILabel>();
    tipLabel_->setTextColor(UIColor::blackColor());
    tipLabel_->setFont(UIFont::fontWithName("HelveticaNeue-Light", 12));
    tipLabel_->setTextAlignment(NSTextAlignment::Left);
    tipLabel_->setUserInteractionEnabled(true);
    const Weak<OVPersonalNormalUseHeroView> weak = weakSelf<OVPersonalNormalUseHeroView>();
    tipLabel_->addGestureRecognizer(New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto strip = weak.lock();
        if (!strip) return;
        if (auto delegate = strip->delegate_.lock()) delegate->personalNormalUseHeroViewTipTap(*strip);
    }));
    addSubview(tipLabel_);
    makeConstraints(tipLabel_, [&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.left().equalTo(self).offset(10);
        make.right().equalTo(self).offset(-10);
    });
    tipLabel_->setHidden(true);
    setTipTextDefault();

    indicatorView_ = New<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray);
    indicatorView_->setHidden(true);
    addSubview(indicatorView_);
    makeConstraints(indicatorView_, [&](ConstraintMaker& make) { make.center().equalTo(self); });
}

void OVPersonalNormalUseHeroView::setNormalUseHeros(std::vector<OVNormalUseHeroItem> items) {
    items_ = std::move(items);
    collectionView_->reloadData();
}

void OVPersonalNormalUseHeroView::setTitleColor(const Ref<UIColor>& color) {
    titleColor_ = color;
    tipLabel_->setTextColor(UIColor_HexString::colorWithHexString("0x666666"));
}

void OVPersonalNormalUseHeroView::showHud() {
    indicatorView_->setHidden(false);
    indicatorView_->startAnimating();
}

void OVPersonalNormalUseHeroView::hideHud() {
    indicatorView_->stopAnimating();
    indicatorView_->setHidden(true);
}

bool OVPersonalNormalUseHeroView::isAnimal() const { return indicatorView_->isAnimating(); }

void OVPersonalNormalUseHeroView::setTipTextDefault() { tipLabel_->setText(defaultTipText()); }
void OVPersonalNormalUseHeroView::setTipText(const std::string& text) { tipLabel_->setText(text); }
void OVPersonalNormalUseHeroView::showTipWithDefault() {
    setTipTextDefault();
    showtip();
}
void OVPersonalNormalUseHeroView::showTipWithText(const std::string& text) {
    setTipText(text);
    showtip();
}
void OVPersonalNormalUseHeroView::showtip() { tipLabel_->setHidden(false); }
void OVPersonalNormalUseHeroView::hidetip() { tipLabel_->setHidden(true); }

NSInteger OVPersonalNormalUseHeroView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    if (items_.empty()) showtip();
    else hidetip();
    return static_cast<NSInteger>(items_.size());
}

Ref<UICollectionViewCell> OVPersonalNormalUseHeroView::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVNormalUseHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (!cell || index >= items_.size()) return cell;
    const auto& item = items_[index];
    if (const auto* name = std::get_if<std::string>(&item)) {
        UIImageView_WebCache::cancelCurrentImageLoad(cell->imageView());
        cell->imageView()->setImage(UIImage_Orvyn::ovImageNamed(*name));
    } else if (const auto& hero = std::get<Ref<OVHeroModel>>(item)) {
        UIImageView_WebCache::setImageWithURL(cell->imageView(), hero->getIconUrlString());
        cell->label()->setText(hero->name.value_or(""));
    }
    return cell;
}

void OVPersonalNormalUseHeroView::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                                        const NSIndexPath& indexPath) {
    collectionView.deselectItemAtIndexPath(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= items_.size()) return;
    const auto item = items_[index];
    if (auto delegate = delegate_.lock()) delegate->personalNormalUseHeroViewDidSelectHeroModel(*this, item);
}
