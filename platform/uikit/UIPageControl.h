#pragma once
// Page dots. A tap on the left or right half moves one page and sends ValueChanged.
#include "uikit/UIControl.h"

class UIImage;

class UIPageControl : public UIControl {
public:
    explicit UIPageControl(const CGRect& frame = CGRect()) : UIControl(frame) {}

    int numberOfPages() const { return numberOfPages_; }
    // Negative counts as 0; the current page is clamped into the new range.
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    // Clamped to 0..numberOfPages-1.
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool on) { hidesForSinglePage_ = on; }
    // False when hidesForSinglePage and there is at most one page.
    bool showsIndicators() const { return !(hidesForSinglePage_ && numberOfPages_ <= 1); }
    const Ref<UIColor>& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(Ref<UIColor> c) { pageIndicatorTintColor_ = std::move(c); }
    const Ref<UIColor>& currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(Ref<UIColor> c) { currentPageIndicatorTintColor_ = std::move(c); }

    // Pictures drawn in place of the dots (each at its own size, centred on
    // the dot); none draws the tinted dots.
    const Ref<UIImage>& pageIndicatorImage() const { return pageIndicatorImage_; }
    void setPageIndicatorImage(Ref<UIImage> image);
    const Ref<UIImage>& currentPageIndicatorImage() const { return currentPageIndicatorImage_; }
    void setCurrentPageIndicatorImage(Ref<UIImage> image);

    // Dots of 7 points with 9 points between them, 37 high.
    CGSize sizeForNumberOfPages(int pages) const;
    CGSize intrinsicContentSize() const override { return sizeForNumberOfPages(numberOfPages_); }
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Ref<UIColor> pageIndicatorTintColor_;
    Ref<UIColor> currentPageIndicatorTintColor_;
    Ref<UIImage> pageIndicatorImage_;
    Ref<UIImage> currentPageIndicatorImage_;
};
