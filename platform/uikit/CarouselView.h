#pragma once
// A paged picture carousel: a horizontally paging collection view with one
// page per image address, page dots kept in step with the scrolling, optional
// automatic scrolling on a timer and optional endless looping.
//
// - Looping (the default) shows the pages 100 times over and starts in the
//   middle, so a finger can go on past either end; automatic scrolling moves
//   one page every autoScrollTimeInterval seconds (2 by default) on the run
//   loop's clock and jumps back to the middle when it reaches the very end.
//   Without looping it goes back to the first page after the last.
// - Automatic scrolling needs two pages or more, stops while a finger drags
//   and while the carousel has no superview.
// - The dots follow the page nearest to the offset; a tap on the dots moves
//   one page towards the tapped side and scrolls there. They hide for a
//   single page unless hidesForSinglePage is off.
// - A tap on a picture tells the delegate the page's index.
// - With no addresses the carousel shows its placeholder image.
//
// Pictures are loaded by the image loader: by default a page only shows the
// placeholder (this layer has no image downloader); the image cache installs
// a loader that downloads the address (setImageLoader).
#include <functional>
#include <string>
#include <vector>

#include "core/NSTimer.h"
#include "uikit/CarouselViewDelegate.h"
#include "uikit/UICollectionViewDataSource.h"
#include "uikit/UICollectionViewDelegate.h"
#include "uikit/UIView.h"

class UICollectionView;
class UICollectionViewFlowLayout;
class UIColor;
class UIImage;
class UIImageView;
class UIPageControl;

enum class CarouselPageControlAlignment { Right = 0, Center = 1 };
// The animated dots are drawn like the classic ones here.
enum class CarouselPageControlStyle { Classic = 0, Animated = 1, None = 2 };

class CarouselView : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    static constexpr double kDefaultAutoScrollTimeInterval = 2.0;
    // How often the pages repeat while looping.
    static constexpr NSInteger kLoopRepeats = 100;
    static constexpr const char* kCellIdentifier = "CarouselCell";

    // Shows the picture at `url` in `imageView`, with `placeholder` until it
    // has arrived.
    using ImageLoader = std::function<void(const Ref<UIImageView>& imageView, const std::string& url,
                                           const Ref<UIImage>& placeholder)>;
    // Process-wide; null restores the default (placeholder only).
    static void setImageLoader(ImageLoader loader);

    explicit CarouselView(const CGRect& frame = CGRect());
    ~CarouselView() override;

    // --- Content --------------------------------------------------------------
    const std::vector<std::string>& imageURLStrings() const { return urls_; }
    // Replaces the pages; the carousel goes back to the first page.
    void setImageURLStrings(std::vector<std::string> urls);
    const Ref<UIImage>& placeholderImage() const { return placeholder_; }
    void setPlaceholderImage(const Ref<UIImage>& image);
    NSInteger numberOfPages() const { return static_cast<NSInteger>(urls_.size()); }
    // The page shown now (0 when there is none).
    NSInteger currentIndex() const;
    // Scrolls to a page (clamped), the shortest way when looping.
    void scrollToIndex(NSInteger index, bool animated);

    // --- Behaviour ------------------------------------------------------------
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool on);
    double autoScrollTimeInterval() const { return interval_; }
    // Values not above 0 are ignored.
    void setAutoScrollTimeInterval(double seconds);
    bool infiniteLoop() const { return infiniteLoop_; }
    void setInfiniteLoop(bool on);
    // True while the automatic scrolling timer runs.
    bool isAutoScrolling() const { return timer_ != nullptr; }

    Ref<CarouselViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(Weak<CarouselViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- Page dots --------------------------------------------------------------
    bool showPageControl() const { return showPageControl_; }
    void setShowPageControl(bool on);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool on);
    CarouselPageControlAlignment pageControlAlignment() const { return alignment_; }
    void setPageControlAlignment(CarouselPageControlAlignment alignment);
    CarouselPageControlStyle pageControlStyle() const { return style_; }
    void setPageControlStyle(CarouselPageControlStyle style);
    // Right alignment: the dots' right edge lies this far inside the right
    // edge (10 by default). Both alignments: their bottom edge lies
    // pageControlBottomOffset above the bottom (0 by default).
    CGFloat pageControlRightOffset() const { return rightOffset_; }
    void setPageControlRightOffset(CGFloat offset);
    CGFloat pageControlBottomOffset() const { return bottomOffset_; }
    void setPageControlBottomOffset(CGFloat offset);
    Ref<UIColor> currentPageDotColor() const;
    void setCurrentPageDotColor(const Ref<UIColor>& color);
    Ref<UIColor> pageDotColor() const;
    void setPageDotColor(const Ref<UIColor>& color);

    // --- Parts ------------------------------------------------------------------
    // The paging collection view: the only collection view among the
    // subviews; its flow layout's item size is the carousel's size.
    const Ref<UICollectionView>& collectionView() const { return collectionView_; }
    const Ref<UIPageControl>& pageControl() const { return pageControl_; }
    // Shows the placeholder while there are no pages.
    const Ref<UIImageView>& backgroundImageView() const { return backgroundImageView_; }

    void layoutSubviews() override;
    void didMoveToSuperview() override;

    // The collection view's data source and delegate.
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& collectionView, NSInteger section) override;
    Ref<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& collectionView,
                                                                   const NSIndexPath& indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& collectionView,
                                                const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

protected:
    void didInit() override;

private:
    NSInteger totalItems() const;
    // The item nearest to the offset.
    NSInteger currentItem() const;
    CGFloat pageWidth() const;
    void showItem(NSInteger item, bool animated);
    void automaticScroll();
    void startTimerIfNeeded();
    void stopTimer();
    void updatePageControl();

    std::vector<std::string> urls_;
    Ref<UIImage> placeholder_;
    bool autoScroll_ = true;
    double interval_ = kDefaultAutoScrollTimeInterval;
    bool infiniteLoop_ = true;
    bool showPageControl_ = true;
    bool hidesForSinglePage_ = true;
    CarouselPageControlAlignment alignment_ = CarouselPageControlAlignment::Center;
    CarouselPageControlStyle style_ = CarouselPageControlStyle::Classic;
    CGFloat rightOffset_ = 10;
    CGFloat bottomOffset_ = 0;
    bool needsInitialItem_ = true;
    Weak<CarouselViewDelegate> delegate_;
    Ref<UICollectionViewFlowLayout> layout_;
    Ref<UICollectionView> collectionView_;
    Ref<UIPageControl> pageControl_;
    Ref<UIImageView> backgroundImageView_;
    Ref<NSTimer> timer_;
};
