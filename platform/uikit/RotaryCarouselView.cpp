/*
 * Draws the ring from a single number, offset_, which counts in items: 2 puts item 2 in front and
 * 2.5 stands halfway to item 3. Drags, reloads and scrollToItemAtIndex only change that number or
 * the views and ask for layout; layoutSubviews then derives position, scale, alpha and drawing
 * order from each view's angle. Items take the first slots of the ring and placeholders the slots
 * after them, so the order of the two vectors matters.
 */
#include "uikit/RotaryCarouselView.h"

#include <algorithm>
#include <cmath>

#include "uikit/UIPanGestureRecognizer.h"

namespace {
constexpr double kRotaryPi = 3.14159265358979323846;
}  // namespace

void RotaryCarouselView::didInit() {
    UIView::didInit();
    // At radius factor 1 a view a quarter turn from the front is centred on the carousel's edge,
    // so half of it lies outside the bounds and must still be drawn.
    setClipsToBounds(false);
    // The view holds the recognizer and the recognizer holds this closure; a strong reference here
    // would keep the carousel alive for good.
    Weak<RotaryCarouselView> weakSelf = selfRef<RotaryCarouselView>();
    auto pan = New<UIPanGestureRecognizer>();
    pan->addTarget(weakSelf, [weakSelf](UIGestureRecognizer& recognizer) {
        if (auto self = weakSelf.lock()) self->handlePan(static_cast<UIPanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pan);
}

void RotaryCarouselView::setRadiusFactor(double factor) {
    radiusFactor_ = factor;
    setNeedsLayout();
}

void RotaryCarouselView::setSpacingFactor(double factor) {
    spacingFactor_ = factor;
    setNeedsLayout();
}

void RotaryCarouselView::reloadData() {
    // Read before the views are moved out, because the index counts as 0 once itemViews_ is empty.
    const NSInteger current = currentItemIndex();
    std::vector<Ref<UIView>> oldItems = std::move(itemViews_);
    std::vector<Ref<UIView>> oldPlaceholders = std::move(placeholderViews_);
    itemViews_.clear();
    placeholderViews_.clear();
    // Old views leave the hierarchy before the data source sees them, so one that is not handed
    // back does not linger on screen.
    for (const auto& v : oldItems) v->removeFromSuperview();
    for (const auto& v : oldPlaceholders) v->removeFromSuperview();
    auto source = dataSource_.lock();
    if (source) {
        const NSInteger count = std::max<NSInteger>(0, source->numberOfItemsInCarousel(*this));
        for (NSInteger i = 0; i < count; ++i) {
            // Old views are offered by position: item 3 gets the former item 3, and items beyond
            // the old count get null.
            const Ref<UIView> reuse = static_cast<std::size_t>(i) < oldItems.size() ? oldItems[i] : nullptr;
            auto view = source->carouselViewForItemAtIndex(*this, i, reuse);
            // A null answer still takes a slot, so vector positions go on matching the data
            // source's indexes.
            if (!view) view = New<UIView>();
            itemViews_.push_back(view);
        }
        const NSInteger placeholders = std::max<NSInteger>(0, source->numberOfPlaceholdersInCarousel(*this));
        for (NSInteger i = 0; i < placeholders; ++i) {
            const Ref<UIView> reuse =
                static_cast<std::size_t>(i) < oldPlaceholders.size() ? oldPlaceholders[i] : nullptr;
            auto view = source->carouselPlaceholderViewAtIndex(*this, i, reuse);
            if (!view) view = New<UIView>();
            placeholderViews_.push_back(view);
        }
    }
    for (const auto& v : placeholderViews_) addSubview(v);
    for (const auto& v : itemViews_) addSubview(v);
    // The ring lands on a whole item. If item 5 was current and only 3 items remain, the offset
    // becomes 2.
    offset_ = itemViews_.empty() ? 0 : std::clamp<double>(static_cast<double>(current), 0, itemViews_.size() - 1.0);
    setNeedsLayout();
}

NSInteger RotaryCarouselView::currentItemIndex() const {
    if (itemViews_.empty()) return 0;
    // A drag can carry offset_ past either end, so the rounded value is clamped: -0.6 rounds to -1
    // and gives item 0.
    return std::clamp<NSInteger>(static_cast<NSInteger>(std::lround(offset_)), 0, numberOfItems() - 1);
}

void RotaryCarouselView::scrollToItemAtIndex(NSInteger index) {
    if (itemViews_.empty()) return;
    // The ring jumps here without animation, and an index out of range goes to the nearest end.
    offset_ = static_cast<double>(std::clamp<NSInteger>(index, 0, numberOfItems() - 1));
    setNeedsLayout();
}

double RotaryCarouselView::angleOfItem(NSInteger index) const {
    const std::size_t n = ringSize();
    if (n == 0) return 0;
    // A full circle shared by the items and the placeholders.
    return (static_cast<double>(index) - offset_) * 2 * kRotaryPi / static_cast<double>(n) * spacingFactor_;
}

void RotaryCarouselView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    const double radius = b.width() * 0.5 * radiusFactor_;
    auto place = [&](const Ref<UIView>& view, std::size_t slot) {
        const double angle = angleOfItem(static_cast<NSInteger>(slot));
        const double depth = (std::cos(angle) + 1) / 2;  // 1 in front, 0 behind
        // At pi/4 the depth is about 0.85, which gives a scale of 0.94 and an alpha of 0.91. A
        // view right behind still has 0.6 and 0.4.
        const double scale = 0.6 + 0.4 * depth;
        const CGSize size = view->bounds().size;
        const CGPoint centre{b.midX() + radius * std::sin(angle), b.midY()};
        view->setCenter(centre);
        view->setTransform(CGAffineTransform::makeScale(scale, scale));
        view->setAlpha(0.4 + 0.6 * depth);
        view->setHidden(size.width <= 0 && size.height <= 0);
    };
    std::size_t slot = 0;
    for (const auto& view : itemViews_) place(view, slot++);
    for (const auto& view : placeholderViews_) place(view, slot++);
    // The items nearest the front are drawn last.
    std::vector<std::pair<double, Ref<UIView>>> order;
    slot = 0;
    for (const auto& view : itemViews_) order.emplace_back(std::cos(angleOfItem(static_cast<NSInteger>(slot++))), view);
    for (const auto& view : placeholderViews_) {
        order.emplace_back(std::cos(angleOfItem(static_cast<NSInteger>(slot++))), view);
    }
    // Ascending cosine puts the front view last, and bringing each to the front in turn leaves it
    // on top. Views of equal depth keep their slot order.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, view] : order) bringSubviewToFront(view);
}

void RotaryCarouselView::handlePan(UIPanGestureRecognizer& pan) {
    if (itemViews_.empty()) return;
    // At least 1, since an unsized carousel would otherwise divide by zero.
    const double width = std::max<double>(1, bounds().width());
    switch (pan.state()) {
    case UIGestureRecognizerState::Began:
        panStartOffset_ = offset_;
        break;
    case UIGestureRecognizerState::Changed:
        // A drag across the full width turns the ring by two items: at width 300, 150 points to
        // the left adds 1. The offset is not clamped until the drag ends, so the ring can be
        // pulled past its ends.
        offset_ = panStartOffset_ - pan.translationInView(this).x / width * 2;
        setNeedsLayout();
        break;
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        // The drag's speed carries the ring on a little, then it settles on
        // the nearest item.
        const double carried = -pan.velocityInView(this).x / width * (1 - decelerationRate_) * 2;
        offset_ = std::clamp(std::round(offset_ + carried), 0.0, static_cast<double>(numberOfItems() - 1));
        setNeedsLayout();
        break;
    }
    default:
        break;
    }
}
