/*
 * Shows the comic's chapters as a grid under a header and opens the chosen one in a photo browser.
 * The list is fetched and kept twice: chapters_ in file order and dataArray_ in the order on show.
 * Opening a chapter sets browsIndex_ and arraysBrowser_, which the browser then reads through the
 * delegate methods. Its request for a page title also saves the reading position and moves the
 * slider. Positions are kept in file order, so they survive a change of the display order.
 */
#include "gamedata/comic/OVCartoonViewController.h"

#include <algorithm>

#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "core/ClassRegistry.h"
#include "core/ValueObject.h"
#include "device/imagecache/UIImageView+WebCache.h"
#include "gamedata/comic/OVCartoonBrowserViewController.h"
#include "gamedata/comic/OVCartoonHeaderView.h"
#include "gamedata/comic/OVCartoonReadingState.h"
#include "hud/ProgressHUD+OVAdd.h"
#include "network/OVBaseApiClient.h"
#include "network/settings/DeploymentSettings.h"
#include "uikit/CALayer.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/ProgressHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

OV_REGISTER_CLASS(OVCartoonViewController);

std::string OVCartoonViewController::listURL() {
    const auto& settings = DeploymentSettings::shared();
    const std::string host = settings.string("newsWebHost");
    // An empty host, or one holding a path, query, fragment, user part or space, gives an empty
    // address, and getCartoonData then sends nothing.
    if (host.empty() || host.find_first_of("/?#@ ") != std::string::npos) return "";
    std::string scheme = settings.string("newsWebScheme");
    // Just an exact "http" is kept; a missing or different setting becomes https.
    if (scheme != "http") scheme = "https";
    return scheme + "://" + host + kListPath;
}

void OVCartoonViewController::viewDidLoad() {
    OVBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    orderStatuIsNormal_ = true;
    auto grid = collectionView();
    view()->addSubview(grid);
    makeConstraints(grid, [&](ConstraintMaker& make) { make.edges().equalTo(view()); });
    getCartoonData();
    // The stored position is read without waiting for the list; showChapters checks it against the
    // list's length once that arrives.
    getBreakpoint();
}

const Ref<OVCartoonHeaderView>& OVCartoonViewController::headerView() {
    if (!headerView_) {
        headerView_ = New<OVCartoonHeaderView>();
        // The page owns the header and the header owns the blocks, so the blocks hold the page
        // weakly to avoid a cycle.
        Weak<OVCartoonViewController> weak = selfRef<OVCartoonViewController>();
        headerView_->beginClickBlock = [weak] {
            if (auto page = weak.lock()) page->beginReading();
        };
        headerView_->orderClickBlock = [weak] {
            if (auto page = weak.lock()) page->changeOrderStatu();
        };
    }
    return headerView_;
}

const Ref<UICollectionView>& OVCartoonViewController::collectionView() {
    if (!collectionView_) {
        auto layout = New<UICollectionViewFlowLayout>();
        layout->setScrollDirection(UICollectionViewScrollDirection::Vertical);
        layout->setMinimumLineSpacing(10);
        layout->setSectionInset(UIEdgeInsets{10, 10, 10, 10});
        collectionView_ = New<UICollectionView>(CGRect(), layout);
        collectionView_->setBackgroundColor(UIColor::clearColor());
        collectionView_->setAlwaysBounceVertical(true);
        // The cell and header classes have to be registered before the grid first dequeues one
        // under these identifiers.
        collectionView_->registerClass<UICollectionViewCell>(kCellIdentifier);
        collectionView_->registerClassForSupplementaryViewOfKind<UICollectionReusableView>(
            UICollectionElementKindSectionHeader, kHeaderIdentifier);
        auto self = selfRef<OVCartoonViewController>();
        collectionView_->setDataSource(Weak<UICollectionViewDataSource>(self));
        collectionView_->setDelegate(Weak<UICollectionViewDelegate>(self));
    }
    return collectionView_;
}

void OVCartoonViewController::getCartoonData() {
    const std::string url = listURL();
    if (url.empty()) return;
    Weak<OVCartoonViewController> weak = selfRef<OVCartoonViewController>();
    OVBaseApiClient::get(
        url, Value(), ModelClass(),
        [weak](const Ref<HTTPRequestOperation>&, const Ref<NSObject>& reply) {
            auto page = weak.lock();
            auto body = std::dynamic_pointer_cast<ValueObject>(reply);
            // The page may be gone by the time the reply arrives, and a reply that is not a
            // ValueObject is dropped. A body that is not an array is ignored too, which leaves the
            // current list in place.
            if (!page || !body) return;
            if (auto chapters = OVCartoonList::chaptersFromJSON(body->value)) page->showChapters(std::move(*chapters));
        },
        nullptr);
}

void OVCartoonViewController::showChapters(std::vector<OVCartoonChapter> chapters) {
    chapters_ = std::move(chapters);
    dataArray_ = chapters_;
    // Set to normal just so that the call at the end turns it over: the page first shows the last
    // chapter of the file on top, and that same call reloads the grid.
    orderStatuIsNormal_ = true;
    if (!chapters_.empty() && !chapters_.front().pictures.empty()) {
        // The comic has no cover of its own in the list, so the first picture of the first chapter
        // stands in for it.
        UIImageView_WebCache::setImageWithURL(headerView()->imageView(), chapters_.front().pictures.front());
    }
    // A position in a chapter the list no longer has starts over at the first.
    if (breakpointIndex_ >= static_cast<std::int64_t>(chapters_.size())) {
        // This resets the position in memory; the stored one remains until the browser next shows
        // a page.
        breakpointIndex_ = 0;
        breakpointPage_ = 0;
        headerView()->setContinueTitleWithIndex(1);
    }
    changeOrderStatu();
}

void OVCartoonViewController::changeOrderStatu() {
    // The flag and the array must change together, because fileIndexOfRow trusts the flag to tell
    // how dataArray_ is sorted.
    orderStatuIsNormal_ = !orderStatuIsNormal_;
    std::reverse(dataArray_.begin(), dataArray_.end());
    collectionView()->reloadData();
    // The button names the order a tap leads to, hence the negation.
    headerView()->showOrderButtonType(!orderStatuIsNormal_);
}

void OVCartoonViewController::getBreakpoint() {
    auto stored = OVCartoonReadingState::breakpoint();
    if (!stored) return;
    breakpointIndex_ = stored->index;
    breakpointPage_ = stored->page;
    headerView()->setContinueTitleWithIndex(breakpointIndex_ + 1);
}

// Keeps the three places of the reading position in step: the fields, the header's title and the
// stored value. The index is the chapter's 0-based place in the file, so index 4 reads as chapter
// 5 in the title.
void OVCartoonViewController::changeBreakpointWithIndex(std::int64_t index, std::int64_t page) {
    breakpointIndex_ = index;
    breakpointPage_ = page;
    headerView()->setContinueTitleWithIndex(index + 1);
    OVCartoonReadingState::setBreakpoint(index, page);
}

bool OVCartoonViewController::hadReadNewest() const {
    // Compares lengths, not names: after the newest of 50 chapters was opened 50 is stored, and a
    // list of 51 makes this false again, which brings the badge back.
    return OVCartoonReadingState::hadReadNewestCount() >= static_cast<std::int64_t>(chapters_.size());
}

void OVCartoonViewController::setHadReadNewestIndex() {
    OVCartoonReadingState::setHadReadNewestCount(static_cast<std::int64_t>(chapters_.size()));
}

// Turns a grid row into a place in chapters_. With 5 chapters in reversed order, row 0 is 5 - 1 -
// 0 = 4, the last in the file; in normal order the row is already the place.
std::int64_t OVCartoonViewController::fileIndexOfRow(std::size_t row) const {
    const auto count = static_cast<std::int64_t>(dataArray_.size());
    const auto r = static_cast<std::int64_t>(row);
    return orderStatuIsNormal_ ? r : count - 1 - r;
}

void OVCartoonViewController::openChapterAtRow(std::size_t row) {
    if (row >= dataArray_.size()) return;
    // The pictures and the index are set before the browser is made, because its delegate calls
    // read both.
    arraysBrowser_ = dataArray_[row].pictures;
    browsIndex_ = fileIndexOfRow(row);
    viewImagesWithIndex(0);
    // The last chapter in the file is the newest. Opening it for the first time stores the list's
    // length, and the reload takes the badge off its cell.
    if (browsIndex_ == static_cast<std::int64_t>(chapters_.size()) - 1 && !hadReadNewest()) {
        setHadReadNewestIndex();
        collectionView()->reloadData();
    }
}

void OVCartoonViewController::beginReading() {
    // Before the list has arrived there is nothing to open, so the tap has no effect.
    if (chapters_.empty()) return;
    if (breakpointIndex_ < 0 || breakpointIndex_ >= static_cast<std::int64_t>(chapters_.size())) {
        breakpointIndex_ = 0;
        breakpointPage_ = 0;
    }
    browsIndex_ = breakpointIndex_;
    // Taken from chapters_ and not dataArray_, since the saved index counts in file order whatever
    // the grid shows.
    arraysBrowser_ = chapters_[static_cast<std::size_t>(browsIndex_)].pictures;
    viewImagesWithIndex(breakpointPage_);
}

void OVCartoonViewController::viewImagesWithIndex(std::int64_t page) {
    // A new browser is made for each opening, with this page as its weakly held delegate.
    auto browser = New<OVCartoonBrowserViewController>(Weak<PhotoBrowserPageDelegate>(selfRef<OVCartoonViewController>()));
    browser->displayActionButton = false;
    browser->displayNavArrows = false;
    browser->displaySelectionButtons = false;
    browser->alwaysShowControls = false;
    browser->zoomPhotosToFill = true;
    browser->enableGrid = false;
    browser->startOnGrid = false;
    browser->enableSwipeToDismiss = true;
    // A negative page is raised to 0 first, as the cast to an unsigned type would turn it into a
    // huge index.
    browser->setCurrentPhotoIndex(static_cast<std::size_t>(std::max<std::int64_t>(0, page)));
    Weak<OVCartoonViewController> weak = selfRef<OVCartoonViewController>();
    // The browser passes itself to the block, so the page can act on it without keeping a
    // reference.
    browser->preChapterBlock = [weak](OVCartoonBrowserViewController& b) {
        if (auto self = weak.lock()) self->preChapter(b);
    };
    browser->nextChapterBlock = [weak](OVCartoonBrowserViewController& b) {
        if (auto self = weak.lock()) self->nextChapter(b);
    };
    // This has to be set before the push, which is when UIKit looks at it.
    browser->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(browser, true);
}

void OVCartoonViewController::reloadCartoonBrowserData(OVCartoonBrowserViewController& browser) {
    if (browsIndex_ < 0 || browsIndex_ >= static_cast<std::int64_t>(chapters_.size())) return;
    // The pictures are replaced before the browser is told to reload, because the reload asks this
    // page for them again. The index goes back to 0 so that a long chapter's page is not carried
    // over into a shorter one.
    arraysBrowser_ = chapters_[static_cast<std::size_t>(browsIndex_)].pictures;
    browser.setCurrentPhotoIndex(0);
    browser.reloadData();
}

void OVCartoonViewController::preChapter(OVCartoonBrowserViewController& browser) {
    // At the first chapter the reader gets a message and the browser stays as it is.
    if (browsIndex_ <= 0) {
        showHUDWithText(kFirstChapterText);
        return;
    }
    --browsIndex_;
    reloadCartoonBrowserData(browser);
}

void OVCartoonViewController::nextChapter(OVCartoonBrowserViewController& browser) {
    const auto count = static_cast<std::int64_t>(chapters_.size());
    // With 5 chapters, index 4 is the last, so the message appears there and a step is taken from
    // 0 to 3. An empty list also ends here.
    if (browsIndex_ >= count - 1) {
        showHUDWithText(kLastChapterText);
        return;
    }
    ++browsIndex_;
    reloadCartoonBrowserData(browser);
    // Reaching the newest chapter by paging counts like opening it from the grid, so the same mark
    // is set here.
    if (browsIndex_ == count - 1 && !hadReadNewest()) {
        setHadReadNewestIndex();
        collectionView()->reloadData();
    }
}

void OVCartoonViewController::showHUDWithText(const std::string& text) {
    // The message goes on the key window so that it lies above the pushed browser; without such a
    // window it is dropped.
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) return;
    auto hud = New<ProgressHUD>(window->bounds());
    window->addSubview(hud);
    hud->setMode(ProgressHUDMode::Text);
    hud->setDetailsLabelText(text);
    // Each call adds a new HUD, so it has to leave the window once hidden or they would pile up
    // there.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(true);
    ProgressHUD_OVAdd::hideByItself(hud, 1.5);
}

// The browser's page count is that of the open chapter, so it changes as soon as arraysBrowser_
// does.
std::size_t OVCartoonViewController::numberOfPhotosInPhotoBrowser(PhotoBrowserPage&) { return arraysBrowser_.size(); }

std::string OVCartoonViewController::photoBrowserPhotoURLAtIndex(PhotoBrowserPage&, std::size_t index) {
    return index < arraysBrowser_.size() ? arraysBrowser_[index] : std::string();
}

// More than a getter: the browser asks for a title when it presents a page, and that request is
// used to save the reading position and move the slider. Calling it for another purpose would
// overwrite the saved position.
std::string OVCartoonViewController::photoBrowserTitleForPhotoAtIndex(PhotoBrowserPage& browser, std::size_t index) {
    const auto count = arraysBrowser_.size();
    // Leaving before the save keeps an index outside the chapter from being stored as the reading
    // position.
    if (index >= count || browsIndex_ < 0 || browsIndex_ >= static_cast<std::int64_t>(chapters_.size())) return "";
    changeBreakpointWithIndex(browsIndex_, static_cast<std::int64_t>(index));
    // The delegate interface hands over the base type, and the slider exists just in the comic
    // browser.
    if (auto cartoon = dynamic_cast<OVCartoonBrowserViewController*>(&browser)) cartoon->showSliderAtPage(index);
    return "第 " + chapters_[static_cast<std::size_t>(browsIndex_)].name + " 章 " + std::to_string(index + 1) + "/" +
           std::to_string(count);
}

NSInteger OVCartoonViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(dataArray_.size());
}

Ref<UICollectionViewCell> OVCartoonViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView& collectionView, const NSIndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    const auto& content = cell->contentView();
    // The label and the badge are found again by their tags, so a reused cell keeps the ones it
    // has and just a new cell builds them.
    auto label = std::dynamic_pointer_cast<UILabel>(content->viewWithTag(kNameTag));
    if (!label) {
        label = New<UILabel>();
        label->setTag(kNameTag);
        label->setFont(UIFont::systemFontOfSize(15));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(UIColor_HexString::colorWithHexString("0x333333"));
        label->layer()->setBorderWidth(0.5);
        label->layer()->setBorderColor(UIColor_HexString::colorWithHexString("0x333333"));
        label->layer()->setCornerRadius(3);
        content->addSubview(label);
        makeConstraints(label, [&](ConstraintMaker& make) { make.edges().equalTo(content).insets({1, 1, 1, 1}); });
    }
    auto badge = std::dynamic_pointer_cast<UIImageView>(content->viewWithTag(kBadgeTag));
    if (!badge) {
        badge = New<UIImageView>(UIImage_Orvyn::ovImageNamed("cartoon_new_icon.png"));
        badge->setTag(kBadgeTag);
        content->addSubview(badge);
        makeConstraints(badge, [&](ConstraintMaker& make) {
            // The label is inset by 1, so these offsets put the badge's centre on the label's top
            // right corner, with half of it hanging over the edge.
            make.centerX().equalTo(content->layoutRight()).offset(-1);
            make.centerY().equalTo(content->layoutTop()).offset(1);
        });
    }
    const auto row = static_cast<std::size_t>(indexPath.row());
    label->setText(row < dataArray_.size() ? dataArray_[row].name : std::string());
    const bool newest = row < dataArray_.size() && fileIndexOfRow(row) == static_cast<std::int64_t>(chapters_.size()) - 1;
    // Set on each pass in both directions, because a reused cell may still carry the badge state
    // of another chapter.
    badge->setHidden(!(newest && !hadReadNewest()));
    return cell;
}

// The one header view is moved into whichever holder the grid supplies. It thus keeps its titles,
// cover and blocks across reloads, and no second header has to be filled.
Ref<UICollectionReusableView> OVCartoonViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath) {
    auto holder = collectionView.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, indexPath);
    auto header = headerView();
    // When the holder is the same as before, the header and its constraints are left alone.
    if (header->superview() != holder) {
        header->removeFromSuperview();
        holder->addSubview(header);
        makeConstraints(header, [&](ConstraintMaker& make) { make.edges().equalTo(holder); });
    }
    return holder;
}

void OVCartoonViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) {
    openChapterAtRow(static_cast<std::size_t>(indexPath.row()));
}

std::optional<CGSize> OVCartoonViewController::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&,
                                                                                          UICollectionViewLayout&,
                                                                                          const NSIndexPath&) {
    // Four cells a row: the 50 covers the two side insets of 10 and three gaps of 10. On a screen
    // 320 wide a cell is 67.5, and 4 × 67.5 + 50 gives 320 again.
    return CGSize{(UIScreen::mainScreen()->bounds().width() - 50) / 4, 30};
}

std::optional<CGSize> OVCartoonViewController::collectionViewLayoutReferenceSizeForHeaderInSection(
    UICollectionView&, UICollectionViewLayout&, NSInteger) {
    // In a vertically scrolling flow layout the header takes the grid's width and just the height
    // counts, so the width can be 0.
    return CGSize{0, OVCartoonHeaderView::heightForProfile("")};
}
