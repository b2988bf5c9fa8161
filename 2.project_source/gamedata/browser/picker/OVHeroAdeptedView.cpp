/*
 * Lays out the footer and keeps the slot list behind its strip of heroes. Blank OVHeroModel
 * objects stand for empty slots, so the strip draws at least kSlotCount cells even with nothing
 * chosen. The list is replaced from outside by setSelectedImages, or shortened here by
 * deleteImageWithModel, which then reports through tapForDeleteImage_. Saving is just passed on,
 * as the owner holds the list that counts.
 */
#include "gamedata/browser/picker/OVHeroAdeptedView.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+OVTinted.h"
#include "6_util/UILabel+ChainSetters.h"
#include "8_db/hero/OVHeroModel.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/browser/picker/OVAdeptHeroCollectionCell.h"
#include "gamedata/browser/shared/OVGameDeviceSizes.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {
constexpr const char* kAdeptSlotIdentifier = "OVAdeptHeroCollectionCell";
}  // namespace

void OVHeroAdeptedView::didInit() {
    OVView::didInit();
    auto self = selfRef<UIView>();
    auto save = New<UIButton>();
    save->setTitle("保存", UIControlStateNormal);
    save->setBackgroundImage(UIImage_OVTinted::createImageWithColor(UIColor_HexString::colorWithHexString("0x4487c2")),
                             UIControlStateNormal);
    // The footer owns the button and the button its block, so the block holds the footer weakly.
    Weak<OVHeroAdeptedView> weakSelf = selfRef<OVHeroAdeptedView>();
    save->addTarget(weakSelf.lock(), [weakSelf](UIControl&, UIEvent*) {
        if (auto footer = weakSelf.lock()) footer->saveClick();
    }, UIControlEventTouchUpInside);
    auto tip = New<UILabel>();
    UILabel_ChainSetters::fontSize(tip, 13)->setTextColor(UIColor::grayColor());
    tip->setText("小贴士:最多可以保存三个英雄哦~");
    auto title = New<UILabel>();
    UILabel_ChainSetters::titleColor(UILabel_ChainSetters::fontSize(title, 15), "000000");
    title->setText("我擅长的英雄:");
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    // The side of a square slot, chosen by device size.
    const double side = OVGameDeviceSizes::pick(50, 58, 64);
    layout->setItemSize(CGSize{side, side});
    layout->setMinimumInteritemSpacing(5);
    herosView_ = New<UICollectionView>(CGRect(), layout);
    herosView_->setBackgroundColor(UIColor::clearColor());
    herosView_->setShowsHorizontalScrollIndicator(false);
    herosView_->registerClass<OVAdeptHeroCollectionCell>(kAdeptSlotIdentifier);
    herosView_->setDataSource(Weak<UICollectionViewDataSource>(selfRef<OVHeroAdeptedView>()));
    herosView_->setDelegate(Weak<UICollectionViewDelegate>(selfRef<OVHeroAdeptedView>()));
    // The parts are added before the constraints are made, since constraints between siblings need
    // a common parent view.
    for (const Ref<UIView>& part : std::initializer_list<Ref<UIView>>{save, tip, title, herosView_}) addSubview(part);
    // The anchor of the layout: the tip hangs below this button, while the title and the strip end
    // above it.
    makeConstraints(save, [&](ConstraintMaker& make) {
        make.left().equalTo(self->layoutLeft()).offset(15);
        make.right().equalTo(self->layoutRight()).offset(-15);
        make.height().equalTo(42);
        make.bottom().equalTo(self->layoutBottom()).offset(-36);
    });
    makeConstraints(tip, [&](ConstraintMaker& make) {
        make.centerX().equalTo(self->layoutCenterX());
        make.top().equalTo(save->layoutBottom()).offset(5);
    });
    makeConstraints(title, [&](ConstraintMaker& make) {
        make.left().equalTo(save->layoutLeft());
        make.bottom().equalTo(save->layoutTop()).offset(-40);
    });
    makeConstraints(herosView_, [&](ConstraintMaker& make) {
        make.left().equalTo(title->layoutRight()).offset(10);
        make.right().equalTo(self->layoutRight()).offset(-5);
        make.top().equalTo(self->layoutTop()).offset(10);
        make.bottom().equalTo(save->layoutTop()).offset(-10);
    });
    // The first three blanks, so the strip is not empty before the owner passes any heroes.
    fillSlots();
}

// Adds blanks at the end until there are kSlotCount entries: one hero gets two blanks, three get
// none. A longer list is left as it is, so the upper limit is up to the caller.
void OVHeroAdeptedView::fillSlots() {
    while (selectedImages_.size() < kSlotCount) selectedImages_.push_back(New<OVHeroModel>());
}

// Needs didInit to have run, as herosView_ is made there. Filling comes before the reload because
// the item count is the size of the list.
void OVHeroAdeptedView::setSelectedImages(std::vector<Ref<OVHeroModel>> heroes) {
    selectedImages_ = std::move(heroes);
    fillSlots();
    herosView_->reloadData();
}

void OVHeroAdeptedView::saveClick() {
    if (tapForSave_) tapForSave_();
}

void OVHeroAdeptedView::deleteImageWithModel(const Ref<OVHeroModel>& hero) {
    // An empty slot has no hero to remove.
    if (!hero || !hero->name || hero->name->empty()) return;
    // Finds the hero by pointer, not by code or name, so an equal hero in another object is not
    // matched.
    const auto it = std::find(selectedImages_.begin(), selectedImages_.end(), hero);
    if (it == selectedImages_.end()) return;
    selectedImages_.erase(it);
    // Makes up for the erased entry, so the count stays the same and the blanks stay last: A, B,
    // blank without A becomes B, blank, blank.
    selectedImages_.push_back(New<OVHeroModel>());
    if (tapForDeleteImage_) tapForDeleteImage_(hero);
    herosView_->reloadData();
}

NSInteger OVHeroAdeptedView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(selectedImages_.size());
}

Ref<UICollectionViewCell> OVHeroAdeptedView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                  const NSIndexPath& indexPath) {
    auto cell = std::static_pointer_cast<OVAdeptHeroCollectionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kAdeptSlotIdentifier, indexPath));
    const auto row = static_cast<std::size_t>(indexPath.item());
    const auto hero = row < selectedImages_.size() ? selectedImages_[row] : nullptr;
    const std::string icon = hero ? hero->getIconUrlString() : std::string();
    // A slot counts as empty for drawing when it has no icon address. The load has to be cancelled
    // as well as the image cleared, or a download begun for the cell's earlier hero could still
    // put its picture into the empty slot.
    if (icon.empty()) {
        UIImageView_WebCache::cancelCurrentImageLoad(cell->iconView());
        cell->iconView()->setImage(nullptr);
    } else {
        UIImageView_WebCache::setImageWithURL(cell->iconView(), icon);
    }
    cell->cancelButton()->setHidden(icon.empty());
    Weak<OVHeroAdeptedView> weakSelf = selfRef<OVHeroAdeptedView>();
    // Set again at each reuse, with the hero captured by value: the block names the hero this cell
    // was filled with, not a row number that shifts after a deletion.
    cell->setDeleteImageClick([weakSelf, hero] {
        if (auto footer = weakSelf.lock()) footer->deleteImageWithModel(hero);
    });
    return cell;
}

void OVHeroAdeptedView::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (row < selectedImages_.size()) deleteImageWithModel(selectedImages_[row]);
}
