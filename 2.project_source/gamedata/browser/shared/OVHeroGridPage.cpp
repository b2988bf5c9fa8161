/*
 * Runs a hero grid that switches between two data sets: sections read in the background and the
 * results of the current search. The data source methods ask isSearchModel() which set to use, and
 * it derives the answer from the filter and the search text, so no separate mode flag has to be
 * kept in step. Typing or changing the filter leads to reloadSearchData(), while loadSections()
 * fills the sections through a reader its caller passes in. Both replace their data first and
 * reload the grid afterwards.
 */
#include "gamedata/browser/shared/OVHeroGridPage.h"

#include "6_util/UIColor+HexString.h"
#include "6_util/UIDevice+Category.h"
#include "core/DispatchQueue.h"
#include "gamedata/browser/hero/OVHeroSearchFilterView.h"
#include "gamedata/browser/hero/OVHeroSearchHelper.h"
#include "gamedata/browser/shared/OVGameHeroCell.h"
#include "gamedata/browser/shared/OVGameSearchBar.h"
#include "gamedata/browser/shared/OVGameSectionHeader.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/StickyHeaderFlowLayout.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIColor.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITapGestureRecognizer.h"

void OVHeroGridPage::didMoveToParentViewController(const Ref<UIViewController>& parent) {
    // A null parent means the page has been taken out of its container, so the keyboard must not
    // stay behind.
    if (!parent) hideKeyBoard();
    OVBaseViewController::didMoveToParentViewController(parent);
}

// Returns the filter row, the lowest view added here, so that the caller can place its content
// below it.
Ref<UIView> OVHeroGridPage::addSearchHeader() {
    auto root = view();
    root->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));

    auto barHolder = New<UIView>();
    barHolder->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    root->addSubview(barHolder);
    makeConstraints(barHolder, [&](ConstraintMaker& make) {
        make.left().top().right().equalTo(root);
        make.height().equalTo(44);
    });
    auto bar = searchBar();
    barHolder->addSubview(bar);
    makeConstraints(bar, [&](ConstraintMaker& make) { make.edges().equalTo(barHolder); });

    auto filter = searchFilterView();
    root->addSubview(filter);
    makeConstraints(filter, [&](ConstraintMaker& make) {
        // The half-point gap lets the grey page background show as a thin line. The header ends at
        // 44 + 0.5 + 40 = 84.5 points.
        make.top().equalTo(barHolder->layoutBottom()).offset(0.5);
        make.left().right().equalTo(root);
        make.height().equalTo(40);
    });
    return filter;
}

const Ref<UISearchBar>& OVHeroGridPage::searchBar() {
    if (!searchBar_) {
        // The placeholder is asked for once, when the bar is created.
        searchBar_ = OVGameSearchBar::heroSearchBar(searchPlaceholder(),
                                                    Weak<UISearchBarDelegate>(selfRef<OVHeroGridPage>()));
    }
    return searchBar_;
}

const Ref<OVHeroSearchFilterView>& OVHeroGridPage::searchFilterView() {
    if (!searchFilterView_) {
        searchFilterView_ = New<OVHeroSearchFilterView>();
        searchFilterView_->setBackgroundColor(UIColor::whiteColor());
        // The page owns the filter view and the filter view keeps this callback, so a strong
        // reference would form a cycle.
        Weak<OVHeroGridPage> weakSelf = selfRef<OVHeroGridPage>();
        searchFilterView_->setFilterChanged([weakSelf](std::uint64_t) {
            if (auto self = weakSelf.lock()) self->reloadSearchData();
        });
    }
    return searchFilterView_;
}

const Ref<UICollectionView>& OVHeroGridPage::collectionView() {
    if (!collectionView_) {
        collectionView_ = New<UICollectionView>(CGRect(), New<StickyHeaderFlowLayout>());
        collectionView_->setBackgroundColor(UIColor_HexString::colorWithHexString("0xe2e2e2"));
        collectionView_->setAlwaysBounceVertical(true);
        // Cells and headers are registered before the data source is attached, because dequeuing
        // an unregistered identifier fails.
        collectionView_->registerClass<OVGameHeroCell>(kHeroCellReuseIdentifier);
        registerCells(*collectionView_);
        collectionView_->registerClassForSupplementaryViewOfKind<OVGameSectionHeader>(
            UICollectionElementKindSectionHeader, kSectionHeaderReuseIdentifier);
        auto self = selfRef<OVHeroGridPage>();
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        Weak<OVHeroGridPage> weakSelf = self;
        auto tap = New<UITapGestureRecognizer>();
        tap->addTarget(weakSelf, [weakSelf](UIGestureRecognizer&) {
            if (auto page = weakSelf.lock()) page->hideKeyBoard();
        });
        // Without this, a recognised tap would cancel the touch and the grid would not select the
        // tapped cell.
        tap->setCancelsTouchesInView(false);
        collectionView_->addGestureRecognizer(tap);
    }
    return collectionView_;
}

void OVHeroGridPage::hideKeyBoard() {
    // Reads the member instead of calling searchBar(), which would create a bar just to close its
    // keyboard.
    if (searchBar_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
}

// Until both views exist the page counts as browsing. After that, filter 0 with empty text means
// browsing, and filter 0 with the text "a" means searching.
bool OVHeroGridPage::isSearchModel() const {
    if (!searchFilterView_ || !searchBar_) return false;
    return searchFilterView_->searchFilter() != 0 || !searchBar_->text().empty();
}

// Also runs when the search is cleared: isSearchModel() is then false, and the reload brings the
// sections back.
void OVHeroGridPage::reloadSearchData() {
    searchDataArray_ = OVHeroSearchHelper::searchWithFilter(searchFilterView()->searchFilter(), searchBar()->text());
    collectionView()->reloadData();
}

// The reader runs on a background queue, so it must not touch views or the page's data. If the
// page is gone when it finishes, the result is dropped.
void OVHeroGridPage::loadSections(std::function<std::vector<Section>()> read) {
    Weak<OVHeroGridPage> weakSelf = selfRef<OVHeroGridPage>();
    DispatchQueue::global()->async([weakSelf, read = std::move(read)] {
        std::vector<Section> sections = read();
        // `mutable` lets the captured sections be moved into the page; in a const lambda the move
        // would turn into a copy. The assignment happens on the main queue, where the grid reads
        // the same array.
        DispatchQueue::main()->async([weakSelf, sections = std::move(sections)]() mutable {
            auto self = weakSelf.lock();
            if (!self) return;
            self->dataArray_ = std::move(sections);
            self->collectionView()->reloadData();
        });
    });
}

// The text argument is ignored, since reloadSearchData() reads the bar itself.
void OVHeroGridPage::searchBarTextDidChange(UISearchBar&, const std::string&) { reloadSearchData(); }

void OVHeroGridPage::searchBarSearchButtonClicked(UISearchBar& bar) { bar.resignFirstResponder(); }

NSInteger OVHeroGridPage::numberOfSectionsInCollectionView(UICollectionView&) {
    return isSearchModel() ? 1 : static_cast<NSInteger>(dataArray_.size());
}

NSInteger OVHeroGridPage::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    if (isSearchModel()) return static_cast<NSInteger>(searchDataArray_.size());
    if (section < 0 || static_cast<std::size_t>(section) >= dataArray_.size()) return 0;
    return static_cast<NSInteger>(dataArray_[static_cast<std::size_t>(section)].heroes.size());
}

// Returns null for a path outside the current data. A negative index turns into a huge unsigned
// number and fails the same bounds checks. The section is ignored while searching, as the results
// form a single one.
Ref<OVHeroModel> OVHeroGridPage::heroAt(const NSIndexPath& indexPath) const {
    const auto row = static_cast<std::size_t>(indexPath.item());
    if (isSearchModel()) return row < searchDataArray_.size() ? searchDataArray_[row] : nullptr;
    const auto section = static_cast<std::size_t>(indexPath.section());
    if (section >= dataArray_.size()) return nullptr;
    const auto& heroes = dataArray_[section].heroes;
    return row < heroes.size() ? heroes[row] : nullptr;
}

Ref<UICollectionViewCell> OVHeroGridPage::collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                              const NSIndexPath& indexPath) {
    // The unchecked cast relies on collectionView() registering OVGameHeroCell under this
    // identifier.
    auto cell = std::static_pointer_cast<OVGameHeroCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kHeroCellReuseIdentifier, indexPath));
    if (auto hero = heroAt(indexPath)) cell->showHero(*hero);
    return cell;
}

Ref<UICollectionReusableView> OVHeroGridPage::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    auto header = std::static_pointer_cast<OVGameSectionHeader>(
        collectionView.dequeueReusableSupplementaryViewOfKind(kind, kSectionHeaderReuseIdentifier, indexPath));
    header->setBackgroundColor(UIColor_HexString::colorWithHexString("0xffffff"));
    // The header's label starts out white and would be invisible on the white background set
    // above.
    header->titleLabel()->setTextColor(UIColor_HexString::colorWithHexString("0x000000"));
    const auto section = static_cast<std::size_t>(indexPath.section());
    header->titleLabel()->setText(isSearchModel()             ? searchResultTitle()
                                  : section < dataArray_.size() ? dataArray_[section].title
                                                                : std::string());
    return header;
}

// Sizes a tile for five columns. The margin covers the side insets, and the 25 covers the four
// 5-point gaps with 5 points to spare: 320 wide gives (320 - 20 - 25) / 5 = 55, so a tile of 55 by
// 75. On class 7, 414 wide gives 73 by 93. The extra 20 points of height are the name label of
// OVGameHeroCell, which keeps the icon square.
CGSize OVHeroGridPage::heroItemSize(CGFloat screenWidth) {
    const CGFloat margin = UIDevice_Category::currentResolution() == 7 ? 24 : 20;
    const CGFloat width = (screenWidth - margin - 25) / 5;
    return CGSize{width, width + 20};
}

std::optional<CGSize> OVHeroGridPage::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                UICollectionViewLayout&,
                                                                                const NSIndexPath&) {
    return heroItemSize(UIScreen::mainScreen()->bounds().width());
}

std::optional<UIEdgeInsets> OVHeroGridPage::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&,
                                                                                       UICollectionViewLayout&,
                                                                                       NSInteger) {
    // Top, left, bottom, right. The sides add up to 20, which the margin in heroItemSize() has to
    // cover, or the fifth tile wraps to the next line.
    return UIEdgeInsets{5, 10, 5, 10};
}

std::optional<CGFloat> OVHeroGridPage::collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView&,
                                                                                              UICollectionViewLayout&,
                                                                                              NSInteger) {
    return 5;
}

std::optional<CGFloat> OVHeroGridPage::collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // The gap between tiles in a row; heroItemSize() counts on it, so change the two together.
    return 5;
}

std::optional<CGSize> OVHeroGridPage::collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&,
                                                                                         UICollectionViewLayout&,
                                                                                         NSInteger) {
    // A vertically scrolling flow layout uses just the height of this size, so the width can stay
    // 0.
    return CGSize{0, 30};
}
