/*
 * Every page change goes through setCurrentPage(), which clamps the page, renews the accessibility
 * label and asks for a redraw. ValueChanged is sent only for touches, not by the setters.
 */
#include "uikit/UIPageControl.h"

#include <string>

#include "uikit/UIImage.h"
#include "uikit/UITouch.h"

void UIPageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    // Applies the page again under the new count: going from 5 pages to 3 while on page 4 moves to
    // page 2.
    setCurrentPage(currentPage_);
    invalidateIntrinsicContentSize();
}

void UIPageControl::setCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp is undefined
    // for a bound of -1.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    // Dots say nothing by themselves: the control names its own state, as a
    // screen reader would read it out.
    setAccessibilityLabel(numberOfPages_ > 0 ? "第" + std::to_string(currentPage_ + 1) + "页，共" +
                                                   std::to_string(numberOfPages_) + "页"
                                             : std::string());
    setNeedsDisplay();
}

void UIPageControl::setPageIndicatorImage(Ref<UIImage> image) {
    pageIndicatorImage_ = std::move(image);
    setNeedsDisplay();
}

void UIPageControl::setCurrentPageIndicatorImage(Ref<UIImage> image) {
    currentPageIndicatorImage_ = std::move(image);
    setNeedsDisplay();
}

CGSize UIPageControl::sizeForNumberOfPages(int pages) const {
    if (pages <= 0) return {0, 37};
    // Three pages give 3 * 7 + 2 * 9 = 39.
    return {pages * 7.0 + (pages - 1) * 9.0, 37};
}

void UIPageControl::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    if (!touch || !pointInside(touch->locationInView(this), event)) return;
    int before = currentPage_;
    bool left = touch->locationInView(this).x < bounds().midX();
    setCurrentPage(currentPage_ + (left ? -1 : 1));
    // A left tap on page 0 is clamped back to 0 and sends nothing.
    if (currentPage_ != before) sendActionsForControlEvents(UIControlEventValueChanged, event);
}
