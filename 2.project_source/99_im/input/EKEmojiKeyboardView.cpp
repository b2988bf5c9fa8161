/*
 * Shows the chat's emoticons in sideways paged grids and passes key presses on to the delegate.
 * didInit builds the tab bar, the page dots and the scroll view; layoutSubviews then sizes the
 * dots and the scroll view and fills the pages. Scrolling updates the dots' current page and then
 * calls setPage, which gives that page and its neighbours their views. Paging, layout and view
 * reuse all read the dots' current page, so it has to be right before pages are filled.
 */
#include "99_im/input/EKEmojiKeyboardView.h"

#include <algorithm>
#include <cmath>

#include "6_util/NSBundle+Orvyn.h"
#include "6_util/UIColor+HexString.h"
#include "6_util/UIImage+Orvyn.h"
#include "99_im/input/EKEmojiPageView.h"
#include "99_im/input/UIEaseTabBar.h"
#include "core/Value.h"
#include "storage/NSUserDefaults.h"
#include "storage/PropertyList.h"
#include "uikit/UIColor.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIScrollView.h"

namespace {
constexpr unsigned kEmojiRows = 3;
constexpr unsigned kEmojiColumns = 7;
// 20 keys: 3 x 7 slots less the last one, which holds backspace.
constexpr int kEmojiKeysPerPage = kEmojiRows * kEmojiColumns - 1;

// Tab pictures are asked once per process, by the first keyboard built.
struct EmojiTabImages {
    bool asked = false;
    std::vector<Ref<UIImage>> selected;
    std::vector<Ref<UIImage>> unselected;
};
EmojiTabImages& emojiTabImages() {
    static EmojiTabImages images;
    return images;
}
}  // namespace

EKEmojiKeyboardView::EKEmojiKeyboardView(const CGRect& frame, Weak<EKEmojiKeyboardViewDataSource> dataSource,
                                         bool showBigEmotion)
    : UIView(frame), dataSource_(std::move(dataSource)), showBigEmotion_(showBigEmotion) {}

void EKEmojiKeyboardView::didInit() {
    UIView::didInit();
    const double W = bounds().size.width;
    const double h = bounds().size.height;
    setBackgroundColor(UIColor_HexString::colorWithHexString("0xf8f8f8"));
    auto source = dataSource();
    const int defaultIndex = source ? source->defaultCategoryForEmojiKeyboardView(*this) : 0;
    category_ = categoryNameAtIndex(defaultIndex);

    auto& images = emojiTabImages();
    // Without a data source nothing is marked as asked, so a later keyboard that has one still
    // fetches the pictures.
    if (!images.asked && source) {
        images.asked = true;
        for (int i = 0; i < 3; ++i) {
            images.selected.push_back(source->emojiKeyboardViewImageForSelectedCategory(*this, i));
            images.unselected.push_back(source->emojiKeyboardViewImageForNonSelectedCategory(*this, i));
        }
    }
    // Without big emoticons at most the first tab is shown; the min keeps the ranges below valid
    // when no pictures were loaded.
    const std::size_t tabs = showBigEmotion_ ? images.selected.size() : std::min<std::size_t>(1, images.selected.size());
    easeTabBar_ = New<UIEaseTabBar>(
        CGRect{0, h - kTabBarHeight, W, kTabBarHeight},
        std::vector<Ref<UIImage>>(images.selected.begin(), images.selected.begin() + static_cast<long>(tabs)),
        std::vector<Ref<UIImage>>(images.unselected.begin(), images.unselected.begin() + static_cast<long>(tabs)));
    // This view owns the tab bar and the page control, which hold the callbacks below; strong
    // captures would form a cycle and keep the keyboard alive.
    Weak<EKEmojiKeyboardView> weak = selfRef<EKEmojiKeyboardView>();
    easeTabBar_->setSelectedIndexChangedBlock([weak](UIEaseTabBar& bar) {
        if (auto self = weak.lock()) self->categoryChangedViaSegmentsBar(bar);
    });
    easeTabBar_->setSendButtonClickedBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->emojiKeyBoardViewDidPressSendButton(*self);
    });
    easeTabBar_->setSelectedIndex(defaultIndex);
    addSubview(easeTabBar_);

    pageControl_ = New<UIPageControl>();
    pageControl_->setPageIndicatorImage(UIImage_Orvyn::chatImageNamed("keyboard_page_unselected"));
    pageControl_->setCurrentPageIndicatorImage(UIImage_Orvyn::chatImageNamed("keyboard_page_selected"));
    pageControl_->setHidesForSinglePage(true);
    pageControl_->setBackgroundColor(UIColor::clearColor());
    pageControl_->setCurrentPage(0);
    pageControl_->addTarget(
        selfRef<EKEmojiKeyboardView>(),
        [weak](UIControl&, UIEvent*) {
            if (auto self = weak.lock()) self->pageControlTouched();
        },
        UIControlEventValueChanged);
    addSubview(pageControl_);

    scrollView_ = New<UIScrollView>();
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(Weak<UIScrollViewDelegate>(selfRef<EKEmojiKeyboardView>()));
    addSubview(scrollView_);
    placePageControlAndScrollView(numberOfPagesForCategory(category_));
}

std::string EKEmojiKeyboardView::categoryNameAtIndex(int index) { return index == 0 ? "emoji" : std::string(); }

std::map<std::string, std::vector<std::string>> EKEmojiKeyboardView::loadEmojiList() const {
    std::map<std::string, std::vector<std::string>> list;
    auto path = NSBundle_Orvyn::chatBundlePathForResource("emotion_list", "plist");
    auto root = path ? PropertyList::read(*path) : std::nullopt;
    // A missing or unreadable list, or a root that is no dictionary, gives an empty map and so
    // zero pages.
    if (!root || !root->is_object()) return list;
    for (const auto& [name, texts] : root->items()) {
        if (!texts.is_array()) continue;
        auto& keys = list[name];
        for (const auto& text : texts) {
            if (text.is_string() && !text.get<std::string>().empty()) keys.push_back(text.get<std::string>());
        }
    }
    return list;
}

const std::map<std::string, std::vector<std::string>>& EKEmojiKeyboardView::emojis() {
    if (!emojisLoaded_) {
        // Set before loading, so an empty result is kept too and this keyboard does not read the
        // list again.
        emojisLoaded_ = true;
        emojis_ = loadEmojiList();
    }
    return emojis_;
}

std::vector<std::string> EKEmojiKeyboardView::emojiListForCategory(const std::string& category) {
    if (category == kRecentCategory) return recentEmojis();
    auto it = emojis().find(category);
    return it == emojis().end() ? std::vector<std::string>() : it->second;
}

int EKEmojiKeyboardView::numberOfPagesForCategory(const std::string& category) {
    // Recent is one page even when empty, so of a longer list only the first 20 texts get keys.
    if (category == kRecentCategory) return 1;
    const auto count = static_cast<int>(emojiListForCategory(category).size());
    // Rounds up: 45 texts give (45 + 19) / 20 = 3 pages, 40 give 2 and none gives 0.
    return (count + kEmojiKeysPerPage - 1) / kEmojiKeysPerPage;
}

std::vector<std::string> EKEmojiKeyboardView::recentEmojis() {
    std::vector<std::string> recent;
    const Value list = NSUserDefaults::standardUserDefaults()->arrayForKey(kRecentKey);
    if (!list.is_array()) return recent;
    for (const auto& text : list) {
        if (text.is_string()) recent.push_back(text.get<std::string>());
    }
    return recent;
}

void EKEmojiKeyboardView::placePageControlAndScrollView(int pages) {
    const double W = bounds().size.width;
    const double h = bounds().size.height;
    pageControl_->setNumberOfPages(pages);
    const CGSize size = pageControl_->sizeForNumberOfPages(pages);
    // The dots end 10 points above the tab bar and the scroll view ends 10 points above the dots.
    // With a height of 216 and dots 7 high, the dots start at 163 and the scroll view is 153 high.
    pageControl_->setFrame(CGRect{std::floor((W - size.width) / 2), std::floor(h - kTabBarHeight - size.height - 10),
                                  std::ceil(size.width), std::ceil(size.height)});
    scrollView_->setFrame(CGRect{0, 0, W, h - kTabBarHeight - pageControl_->frame().size.height - 20});
}

void EKEmojiKeyboardView::layoutSubviews() {
    UIView::layoutSubviews();
    // Filling the pages adds subviews, which asks for another layout: the
    // pages are rebuilt only when the size or the category changed.
    if (laidOutSize_ && *laidOutSize_ == bounds().size && laidOutCategory_ == category_) return;
    laidOutSize_ = bounds().size;
    laidOutCategory_ = category_;
    const int pages = numberOfPagesForCategory(category_);
    const int page = pageControl_->currentPage();
    placePageControlAndScrollView(pages);
    // Loops over a copy, because removing a view changes the scroll view's own list.
    for (const auto& view : std::vector<Ref<UIView>>(scrollView_->subviews())) view->removeFromSuperview();
    const CGSize size = scrollView_->bounds().size;
    scrollView_->setContentSize(CGSize{pages * size.width, size.height});
    scrollView_->setContentOffset(CGPoint{page * size.width, 0});
    // Must come before setPage: views left in pageViews_ would pass for pages already in place,
    // though they are no longer in the scroll view, and those pages would stay blank.
    purgePageViews();
    setPage(page);
}

void EKEmojiKeyboardView::purgePageViews() {
    for (const auto& view : pageViews_) view->setDelegate(Weak<EKEmojiPageViewDelegate>());
    pageViews_.clear();
}

void EKEmojiKeyboardView::setPage(int page) {
    setEmojiPageViewInScrollView(page - 1);
    setEmojiPageViewInScrollView(page);
    setEmojiPageViewInScrollView(page + 1);
}

int EKEmojiKeyboardView::pageIndexOf(const EKEmojiPageView& page) const {
    const double width = scrollView_->bounds().size.width;
    // A page's number is not stored but read back from its frame, so moving a page view also
    // renumbers it. A zero width gives 0 instead of a division by zero.
    return width > 0 ? static_cast<int>(page.frame().origin.x / width) : 0;
}

void EKEmojiKeyboardView::setEmojiPageViewInScrollView(int index) {
    const int pages = numberOfPagesForCategory(category_);
    // Drops the neighbours that setPage asks for before the first page or after the last.
    if (index < 0 || index >= pages) return;
    for (const auto& view : pageViews_) {
        if (pageIndexOf(*view) == index) return;
    }
    const int current = pageControl_->currentPage();
    Ref<EKEmojiPageView> pageView;
    for (const auto& view : pageViews_) {
        // Only a view not next to the current page may be reused. Moving from page 1 to 2 leaves
        // views at 0, 1 and 2; page 3 is missing and takes the view at 0, since |0 - 2| is 2. This
        // relies on the current page having been updated before setPage runs.
        if (std::abs(pageIndexOf(*view) - current) > 1) {
            pageView = view;
            break;
        }
    }
    if (!pageView) pageView = synthesizeEmojiPageView();
    const auto texts = emojiListForCategory(category_);
    // With 45 texts, page 2 takes those from 40 up to 45; both ends are capped at the list's size,
    // so the last page may be short.
    const std::size_t from = std::min<std::size_t>(texts.size(), static_cast<std::size_t>(index) * kEmojiKeysPerPage);
    const std::size_t to = std::min<std::size_t>(texts.size(), from + kEmojiKeysPerPage);
    pageView->setButtonTexts(std::vector<std::string>(texts.begin() + static_cast<long>(from),
                                                      texts.begin() + static_cast<long>(to)),
                             category_);
    const CGSize size = scrollView_->bounds().size;
    pageView->setFrame(CGRect{index * size.width, 0, size.width, size.height});
}

Ref<EKEmojiPageView> EKEmojiKeyboardView::synthesizeEmojiPageView() {
    const CGSize size = scrollView_->bounds().size;
    auto source = dataSource();
    // Key sizes are rounded down to whole points: a 320 x 153 page gets keys of 45 x 51, and the
    // page view spreads the remainder as gaps.
    auto pageView = New<EKEmojiPageView>(
        CGRect{0, 0, size.width, size.height}, source ? source->backSpaceButtonImageForEmojiKeyboardView(*this) : nullptr,
        CGSize{std::floor(size.width / kEmojiColumns), std::floor(size.height / kEmojiRows)}, kEmojiRows,
        kEmojiColumns);
    pageView->setDelegate(Weak<EKEmojiPageViewDelegate>(selfRef<EKEmojiKeyboardView>()));
    pageViews_.push_back(pageView);
    scrollView_->addSubview(pageView);
    return pageView;
}

void EKEmojiKeyboardView::scrollViewDidScroll(UIScrollView& scrollView) {
    const double width = scrollView.frame().size.width;
    if (width <= 0) return;
    // Rounds to the nearest page, so the dots switch halfway. At a width of 320, offset 150 gives
    // floor(-10 / 320) + 1 = 0 and offset 170 gives floor(10 / 320) + 1 = 1.
    const int page = static_cast<int>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
    if (page == pageControl_->currentPage()) return;
    pageControl_->setCurrentPage(page);
    setPage(page);
}

void EKEmojiKeyboardView::pageControlTouched() {
    const CGSize size = scrollView_->bounds().size;
    // The page control has already moved to its new page, so only the scroll view has to follow,
    // animated.
    scrollView_->setContentOffset(CGPoint{size.width * pageControl_->currentPage(), 0}, true);
}

void EKEmojiKeyboardView::categoryChangedViaSegmentsBar(UIEaseTabBar& bar) {
    category_ = categoryNameAtIndex(bar.selectedIndex());
    pageControl_->setCurrentPage(0);
    // Forgetting the laid out size forces a rebuild even when the category stays the same, which
    // is needed because the page was just set back to 0.
    laidOutSize_.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

void EKEmojiKeyboardView::emojiPageViewDidUseEmoji(EKEmojiPageView&, const std::string& emoji) {
    auto source = dataSource();
    const unsigned limit = source ? source->recentEmojisMaintainedCountForEmojiKeyboardView(*this) : 50;
    auto recent = recentEmojis();
    // Removing the text first keeps it from appearing twice. With a limit of 3, using b from a, b,
    // c gives b, a, c; using d next gives d, b, a.
    recent.erase(std::remove(recent.begin(), recent.end(), emoji), recent.end());
    recent.insert(recent.begin(), emoji);
    if (recent.size() > limit) recent.resize(limit);
    Value list = Value::array();
    for (const auto& text : recent) list.push_back(text);
    NSUserDefaults::standardUserDefaults()->setArray(kRecentKey, list);
    if (auto d = delegate()) d->emojiKeyBoardViewDidUseEmoji(*this, emoji);
}

void EKEmojiKeyboardView::emojiPageViewDidPressBackSpace(EKEmojiPageView&) {
    if (auto d = delegate()) d->emojiKeyBoardViewDidPressBackSpace(*this);
}
