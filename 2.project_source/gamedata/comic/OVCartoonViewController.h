/*
 * One controller serves two screens: it is the data source and layout delegate of the chapter
 * grid, and the page delegate the chapter browser asks for photo counts, addresses and titles.
 * Both read the state kept here, so a change of chapter has to leave that state consistent before
 * either screen asks again. The chapters are held twice, in file order and in the grid's order, so
 * a grid row is not by itself a position in the file.
 */
#pragma once
// The comic reader of the news tab: a header over a grid of chapter buttons,
// newest first once the list has arrived, with a badge on the newest chapter
// until it is opened; a chapter opens in the chapter browser, which remembers
// the page shown and moves between chapters.
#include <cstdint>
#include <string>
#include <vector>

#include "base/OVBaseViewController.h"
#include "device/photobrowser/PhotoBrowserPageDelegate.h"
#include "gamedata/comic/OVCartoonList.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegateFlowLayout.h"

class OVCartoonBrowserViewController;
class OVCartoonHeaderView;
class UICollectionView;

// The delegate bases are inherited publicly so that the controller itself can be handed to the
// grid and to the browser as their delegate.
class OVCartoonViewController : public OVBaseViewController,
                                public PhotoBrowserPageDelegate,
                                public UICollectionViewDataSource,
                                public UICollectionViewDelegateFlowLayout {
public:
    // A path without a host; listURL() supplies the host from the configuration.
    static constexpr const char* kListPath = "/m/act/2016/anime/manhua.js";
    static constexpr const char* kCellIdentifier = "cartoonCellId";
    static constexpr const char* kHeaderIdentifier = "sectionHeaderReuseId";
    // Tags for finding a cell's subviews again. They differ from each other and from 0, which in
    // UIKit is the tag of every view that was given none.
    static constexpr std::int64_t kNameTag = 100;
    static constexpr std::int64_t kBadgeTag = 101;
    static constexpr const char* kFirstChapterText = "已在第1章！";
    // Contains a line break, so whatever shows it has to allow two lines.
    static constexpr const char* kLastChapterText = "作者正在努力创作中……\n请耐心等待哦！";

    // The list's address on the configured news web host; "" without one.
    static std::string listURL();

    bool orderStatuIsNormal() const { return orderStatuIsNormal_; }
    const Ref<OVCartoonHeaderView>& headerView();
    const Ref<UICollectionView>& collectionView();
    // The chapters in the grid's order, and in file order.
    const std::vector<OVCartoonChapter>& dataArray() const { return dataArray_; }
    // These getters return references to the members, not copies; copy whatever must outlive the
    // next change of the list.
    const std::vector<OVCartoonChapter>& chapters() const { return chapters_; }
    const std::vector<std::string>& arraysBrowser() const { return arraysBrowser_; }
    std::int64_t browsIndex() const { return browsIndex_; }
    std::int64_t breakpointIndex() const { return breakpointIndex_; }
    std::int64_t breakpointPage() const { return breakpointPage_; }

    void viewDidLoad() override;

    void getCartoonData();
    // Shows a list as if it had just arrived (file order, first chapter first).
    void showChapters(std::vector<OVCartoonChapter> chapters);
    void changeOrderStatu();
    void getBreakpoint();
    // Both arguments have the same type, so swapping them compiles silently: the chapter index
    // comes first, then the page.
    void changeBreakpointWithIndex(std::int64_t index, std::int64_t page);
    bool hadReadNewest() const;
    void setHadReadNewestIndex();
    void viewImagesWithIndex(std::int64_t page);
    void reloadCartoonBrowserData(OVCartoonBrowserViewController& browser);
    void showHUDWithText(const std::string& text);
    // Takes a row of the grid, which differs from the file index whenever the grid is not in file
    // order.
    void openChapterAtRow(std::size_t row);
    void beginReading();
    void preChapter(OVCartoonBrowserViewController& browser);
    void nextChapter(OVCartoonBrowserViewController& browser);

    // PhotoBrowserPageDelegate
    std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowserPage& browser) override;
    std::string photoBrowserPhotoURLAtIndex(PhotoBrowserPage& browser, std::size_t index) override;
    std::string photoBrowserTitleForPhotoAtIndex(PhotoBrowserPage& browser, std::size_t index) override;

    // Grid
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    Ref<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& collectionView,
                                                                      UICollectionViewLayout& layout,
                                                                      const NSIndexPath& indexPath) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                              UICollectionViewLayout& layout,
                                                                              NSInteger section) override;

private:
    // Translates a grid row into a position in file order. With five chapters shown newest first,
    // row 0 stands for file index 4 and row 4 for file index 0; in file order the two numbers are
    // equal.
    std::int64_t fileIndexOfRow(std::size_t row) const;

    bool orderStatuIsNormal_ = true;
    Ref<OVCartoonHeaderView> headerView_;
    Ref<UICollectionView> collectionView_;
    // Two copies of one list that may differ only in order; code that replaces one has to refill
    // the other, or rows and file positions stop matching.
    std::vector<OVCartoonChapter> chapters_;
    std::vector<OVCartoonChapter> dataArray_;
    std::vector<std::string> arraysBrowser_;
    // Zero is both the starting value and a valid first index, so these fields alone cannot tell
    // "nothing opened yet" from the first entry.
    std::int64_t browsIndex_ = 0;
    std::int64_t breakpointIndex_ = 0;
    std::int64_t breakpointPage_ = 0;
};
