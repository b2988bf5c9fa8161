/*
 * Shows the realms as a grid of buttons inside one table row and reports the tapped one by number.
 * setupLayout must have created the collection view before setServerDict fills it. dataArray_
 * holds the keys in display order and serverDict_ the names, and both are replaced together. The
 * marked item lives in the collection view's own selection, while lastPath_ remembers the last tap
 * so that the mark can be put back after a refill.
 */
#include "social/corps/OVCropsCreateCell.h"

#include "6_util/UIColor+HexString.h"
#include "social/corps/OVAreaCollectionCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "widgets/OVServerAreaOrder.h"

double OVCropsCreateCell::getCellHeightWithServerDict(const std::map<std::string, std::string>& servers) {
    if (servers.empty()) return 68;
    // The integer division rounds an odd count up to a full line: 5 realms give 3 × 30 + 98 = 188,
    // and 4 give 2 × 30 + 98 = 158.
    return static_cast<double>((servers.size() + 1) / 2) * 30 + 98;
}

void OVCropsCreateCell::setupLayout() {
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const auto& content = contentView();
    desLabel_ = New<UILabel>();
    desLabel_->setText("所属区服:");
    desLabel_->setFont(UIFont::systemFontOfSize(15));
    desLabel_->setTextColor(UIColor_HexString::colorWithHexString("333333"));
    content->addSubview(desLabel_);
    makeConstraints(desLabel_, [&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(16);
        make.left().equalTo(content).offset(17);
    });
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSize{130, 30});
    // A quarter of the width left beside two items of 130: a screen 320 wide gives 15. The grid is
    // then 286 wide, which holds two items and the gap (275) but not a third.
    layout->setMinimumInteritemSpacing((UIScreen::mainScreen()->bounds().width() - 260) / 4);
    layout->setMinimumLineSpacing(10);
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::whiteColor());
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->registerClass<OVAreaCollectionCell>(kItemIdentifier);
    auto self = selfRef<OVCropsCreateCell>();
    // The cell owns the collection view, so data source and delegate are weak to avoid a cycle.
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    content->addSubview(collectionView_);
    makeConstraints(collectionView_, [&](ConstraintMaker& make) {
        make.left().equalTo(content).offset(17);
        make.right().equalTo(content).offset(-17);
        make.top().equalTo(desLabel_->layoutBottom()).offset(10);
        make.bottom().equalTo(content);
    });
}

void OVCropsCreateCell::setServerDict(std::map<std::string, std::string> servers) {
    serverDict_ = std::move(servers);
    dataArray_ = OVServerAreaOrder::sortedIds(serverDict_);
    // With no realms, or with a realm 0 of its own, the dictionary is shown as it comes and
    // nothing is added.
    if (dataArray_.empty() || serverDict_.count("0")) {
        collectionView_->reloadData();
        return;
    }
    dataArray_.push_back("0");
    serverDict_["0"] = kNoRealmName;
    collectionView_->reloadData();
    // Reloading drops the selection, so it is set again here. Before the first tap the mark falls
    // on the added entry: 3 realms make 4 items, and the mark goes to index 3.
    const NSIndexPath mark = lastPath_.value_or(NSIndexPath(0, static_cast<NSInteger>(dataArray_.size()) - 1));
    // Selecting from code does not call the delegate's didSelect method, so tapForChooseArea_
    // stays silent on a refill.
    collectionView_->selectItemAtIndexPath(mark, true, UICollectionViewScrollPositionNone);
}

NSInteger OVCropsCreateCell::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UICollectionViewCell> OVCropsCreateCell::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                  const NSIndexPath& indexPath) {
    // The static cast relies on kItemIdentifier being registered with OVAreaCollectionCell in
    // setupLayout.
    auto cell = std::static_pointer_cast<OVAreaCollectionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kItemIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index < dataArray_.size()) {
        cell->statusBtn()->setTitle("      " + serverDict_[dataArray_[index]], UIControlStateNormal);
    }
    return cell;
}

void OVCropsCreateCell::collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                               const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (index >= dataArray_.size()) return;
    // A key that yields no number is reported as 0, the key of "无区服".
    if (tapForChooseArea_) tapForChooseArea_(OVServerAreaOrder::areaNumber(dataArray_[index]).value_or(0));
    // One realm is marked at a time.
    for (const auto& other : collectionView.indexPathsForSelectedItems()) {
        // The tapped item is left out, so it does not lose its mark in between.
        if (other != indexPath) collectionView.deselectItemAtIndexPath(other, false);
    }
    collectionView.selectItemAtIndexPath(indexPath, false, UICollectionViewScrollPositionNone);
    // Keeps the position, not the key: after a refill the mark goes to whatever realm stands
    // there.
    lastPath_ = indexPath;
}
