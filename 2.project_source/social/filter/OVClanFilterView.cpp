/*
 * Shows teams as a grid of buttons over a dimmed background and keeps exactly one entry selected.
 * setDataArray adds the "所有战队" entry, copies the list into entries_ and resizes the grid. A button
 * tap travels from the cell's callback to tapEntry, which moves the selection, reports the team
 * and hides the panel. The selection lives in the team models, which the caller shares, so changes
 * made here are visible there too.
 */
#include "social/filter/OVClanFilterView.h"

#include <cmath>

#include "esports/model/OVEsportTeamModel.h"
#include "social/filter/OVClanFilterCollectCell.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/TextMetrics.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
constexpr double kFilterLineHeight = 40;
constexpr double kFilterButtonHeight = 30;
}  // namespace

// Starts hidden, so the first showOrHide opens the panel.
OVClanFilterView::OVClanFilterView(const CGRect& frame) : OVView(frame) { setHidden(true); }

double OVClanFilterView::gridHeightFor(std::size_t entries, double screenWidth) {
    // Kept as a double so that the division below isn't cut to a whole number before rounding up.
    // Ten entries make 3 lines and 140 points with four columns, but 4 lines and 180 points with
    // three. This is an estimate: items are as wide as their names, and the flow layout decides
    // the real line breaks.
    const double columns = screenWidth > 320 ? 4 : 3;
    return std::ceil(static_cast<double>(entries) / columns) * kFilterLineHeight + 20;
}

void OVClanFilterView::didInit() {
    OVView::didInit();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    setAccessibilityLabel("关闭筛选");
    auto layout = New<UICollectionViewFlowLayout>();
    layout->setSectionInset(UIEdgeInsets{5, 10, 5, 10});
    layout->setMinimumLineSpacing(5);
    layout->setMinimumInteritemSpacing(5);
    collectionView_ = New<UICollectionView>(CGRect(), layout);
    collectionView_->setBackgroundColor(UIColor::colorWithWhite(1, 0.8));
    collectionView_->registerClass<OVClanFilterCollectCell>(kCellIdentifier);
    auto self = selfRef<OVClanFilterView>();
    collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
    collectionView_->setDelegate(Weak<UICollectionViewDelegate>(std::static_pointer_cast<UICollectionViewDelegateFlowLayout>(self)));
    addSubview(collectionView_);
    makeConstraints(collectionView_, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(self);
        // A starting height of 100, replaced once setDataArray knows the number of entries.
        make.height().equalTo(gridHeight_);
    });
    Weak<OVClanFilterView> weak = self;
    auto outside = New<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
        auto panel = weak.lock();
        if (!panel) return;
        if (panel->otherPlaceClick_) panel->otherPlaceClick_();
        // The panel is visible when it is tapped, so this toggle hides it.
        panel->showOrHide();
    });
    // Taps on the buttons stay the buttons'.
    outside->setCancelsTouchesInView(false);
    addGestureRecognizer(outside);
}

// Works on the caller's own vector, and each call inserts a new "所有战队" entry. Pass a list that
// doesn't have one yet, or it will appear twice.
void OVClanFilterView::setDataArray(std::vector<Ref<OVEsportTeamModel>>& teams) {
    for (const auto& team : teams) {
        if (team) team->isSelected = false;
    }
    auto all = New<OVEsportTeamModel>();
    all->name = kAllTeams;
    all->isSelected = true;
    teams.insert(teams.begin(), all);
    entries_.clear();
    for (const auto& team : teams) {
        // Null teams are left out, because tapEntry and the size method use entries without a null
        // check. The caller's vector keeps them, so its indices can differ: [A, null, B] becomes
        // [all, A, null, B] there, but [all, A, B] here.
        if (team) entries_.push_back(team);
    }
    gridHeight_ = gridHeightFor(entries_.size(), UIScreen::mainScreen()->bounds().width());
    const double height = gridHeight_;
    updateConstraints(collectionView_, [&](ConstraintMaker& make) { make.height().equalTo(height); });
    collectionView_->reloadData();
}

void OVClanFilterView::tapEntry(std::size_t index) {
    if (index >= entries_.size()) return;
    const auto& entry = entries_[index];
    // A tap on the entry already selected reports nothing and just closes the panel.
    if (!entry->isSelected) {
        for (const auto& other : entries_) other->isSelected = false;
        entry->isSelected = true;
        // The models changed, not the cells, so a reload is needed to recolour the old and the new
        // choice.
        collectionView_->reloadData();
        if (didTapForTeam_) didTapForTeam_(entry);
    }
    showOrHide();
}

void OVClanFilterView::showOrHide() {
    if (isHidden()) {
        // Raised above its siblings before it is shown, so views added later don't cover it.
        if (auto parent = superview()) parent->bringSubviewToFront(selfRef<UIView>());
        setHidden(false);
    } else {
        setHidden(true);
    }
}

NSInteger OVClanFilterView::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(entries_.size());
}

Ref<UICollectionViewCell> OVClanFilterView::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OVClanFilterCollectCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    const auto index = static_cast<std::size_t>(indexPath.item());
    if (!cell || index >= entries_.size()) return cell;
    cell->setInfoWithModel(entries_[index]);
    Weak<OVClanFilterView> weak = weakSelf<OVClanFilterView>();
    // Holds the position, not the team. Each fill replaces the closure, so a reused cell reports
    // its current place.
    cell->setTapForChoose([weak, index] {
        if (auto panel = weak.lock()) panel->tapEntry(index);
    });
    return cell;
}

std::optional<CGSize> OVClanFilterView::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                  UICollectionViewLayout&,
                                                                                  const NSIndexPath& indexPath) {
    const auto index = static_cast<std::size_t>(indexPath.item());
    const std::string name = index < entries_.size() ? entries_[index]->name : std::string();
    // With no name to measure, the item is a 30-point square, which the cell's corner radius of 15
    // turns into a circle.
    if (name.empty()) return CGSize{kFilterButtonHeight, kFilterButtonHeight};
    const double limit = UIScreen::mainScreen()->bounds().width();
    const auto size = TextMetrics::boundingRectWithSize(name, UIFont::systemFontOfSize(13), CGSize{limit, kFilterButtonHeight}, 0);
    // Adds 15 points on each side of the text, matching the rounded ends. A name 52 points wide
    // gives an item of 82 by 30.
    return CGSize{size.size.width + 30, kFilterButtonHeight};
}
