/*
 * Lays out a row of titled segments in a horizontal scroll view, with a bar marking the selected
 * one. segmentFrames is the single source of geometry: layout, hit testing and scrolling to a
 * selection all compute from it, so they agree. It depends on the titles, the width style, the
 * insets and the selection, because the selected title may use another font. titles_ and labels_
 * must keep the same length, so a change of titles goes through rebuildLabels. A tap differs from
 * a selection made in code in that it also sends the value-changed event.
 */
#include "uikit/SegmentStrip.h"

#include <algorithm>

#include "uikit/NSAttributedString.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {
Ref<UIFont> defaultFont() { return UIFont::systemFontOfSize(13); }
}  // namespace

SegmentStrip::SegmentStrip(std::vector<std::string> titles) : titles_(std::move(titles)) {}

void SegmentStrip::didInit() {
    UIControl::didInit();
    scrollView_ = New<UIScrollView>();
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setScrollsToTop(false);
    addSubview(scrollView_);
    indicator_ = New<UIView>();
    indicator_->setBackgroundColor(UIColor::blackColor());
    // Added before the labels, so the titles are drawn over the indicator.
    scrollView_->addSubview(indicator_);
    // The closure is held by a recognizer inside this view's own tree, so a strong reference would
    // keep the strip alive.
    const Weak<SegmentStrip> weak = weakSelf<SegmentStrip>();
    auto tap = New<UITapGestureRecognizer>();
    tap->addTarget(Weak<NSObject>(weak), [weak](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self || recognizer.state() != UIGestureRecognizerState::Ended) return;
        // The point is taken in the strip's own coordinates; segmentIndexAtPoint adds the scroll
        // offset itself.
        self->selectSegmentByUser(self->segmentIndexAtPoint(recognizer.locationInView(self.get())));
    });
    scrollView_->addGestureRecognizer(tap);
    // Must follow the creation of the scroll view, which receives the labels. Titles given to the
    // constructor get theirs here.
    rebuildLabels();
}

void SegmentStrip::setSectionTitles(std::vector<std::string> titles) {
    // The selected index is kept as it is. If it lies beyond the new titles, no label is styled as
    // selected and layout hides the indicator.
    titles_ = std::move(titles);
    rebuildLabels();
}

void SegmentStrip::setSelectedSegmentIndex(int index, bool animated) {
    // An index out of range is ignored, while kNoSegment is accepted and clears the selection.
    if (index < kNoSegment || index >= static_cast<int>(titles_.size())) return;
    // Set before the frames are computed below, since in the dynamic style the selected title is
    // measured in its own font.
    selected_ = index;
    styleLabels();
    setNeedsLayout();
    if (index != kNoSegment) {
        const auto frames = segmentFrames();
        scrollView_->scrollRectToVisible(frames[static_cast<std::size_t>(index)], animated);
    }
}

void SegmentStrip::setSegmentWidthStyle(SegmentStripWidthStyle style) {
    widthStyle_ = style;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void SegmentStrip::setSegmentEdgeInset(UIEdgeInsets inset) {
    edgeInset_ = inset;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void SegmentStrip::setSelectionIndicatorLocation(SegmentStripIndicatorLocation location) {
    indicatorLocation_ = location;
    setNeedsLayout();
}

void SegmentStrip::setSelectionIndicatorColor(const Ref<UIColor>& color) { indicator_->setBackgroundColor(color); }

void SegmentStrip::setSelectionIndicatorHeight(CGFloat height) {
    // A negative height counts as 0, which keeps the bar from reaching below the segment.
    indicatorHeight_ = std::max<CGFloat>(0, height);
    setNeedsLayout();
}

void SegmentStrip::setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state) {
    titleAttributes_[state] = attributes;
    styleLabels();
    // The attributes can bring another font, and with it other text sizes.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

NSTextAttributes SegmentStrip::titleTextAttributesForState(UIControlState state) const {
    const auto it = titleAttributes_.find(state);
    return it == titleAttributes_.end() ? NSTextAttributes{} : it->second;
}

Ref<UIFont> SegmentStrip::fontForState(UIControlState state) const {
    NSTextAttributes attributes = titleTextAttributesForState(UIControlStateNormal);
    // A state's attributes are laid over the normal ones, as in styleLabels, so that a title is
    // measured in the font it is drawn with.
    if (state != UIControlStateNormal) attributes.merge(titleTextAttributesForState(state));
    return attributes.font ? attributes.font : defaultFont();
}

CGFloat SegmentStrip::titleWidth(std::size_t index) const {
    // With a wider font for the selected state, choosing a segment widens it and shifts the ones
    // after it.
    const UIControlState state =
        static_cast<int>(index) == selected_ ? UIControlStateSelected : UIControlStateNormal;
    return TextMetrics::sizeOfText(titles_[index], fontForState(state), 0, 1).width;
}

std::vector<CGRect> SegmentStrip::segmentFrames() const {
    std::vector<CGRect> frames;
    const CGFloat height = bounds().size.height;
    if (titles_.empty()) return frames;
    // Computed only after the check for no titles, which would divide by zero. A strip 320 wide
    // with 4 titles gives each 80, whatever their texts.
    const CGFloat share = bounds().size.width / static_cast<CGFloat>(titles_.size());
    CGFloat x = 0;
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        // A 40-point title with insets of 10 on both sides takes 60 points, so the next segment
        // starts at x = 60. Dynamic segments may add up to more than the strip's width, which is
        // when it scrolls.
        const CGFloat width = widthStyle_ == SegmentStripWidthStyle::Dynamic
                                  ? titleWidth(i) + edgeInset_.left + edgeInset_.right
                                  : share;
        frames.push_back(CGRect{x, 0, width, height});
        x += width;
    }
    return frames;
}

CGFloat SegmentStrip::totalSegmentsWidth() const {
    const auto frames = segmentFrames();
    return frames.empty() ? 0 : frames.back().maxX();
}

int SegmentStrip::segmentIndexAtPoint(CGPoint point) const {
    // Frames are in content coordinates. With segments 80 wide and the content scrolled by 100, a
    // tap at x = 30 becomes 130 and hits segment 1.
    const CGPoint content{point.x + scrollView_->contentOffset().x, point.y};
    const auto frames = segmentFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The right edge is excluded, so a point on a shared border belongs to the segment on its
        // right alone. The height is not checked.
        if (content.x >= frames[i].minX() && content.x < frames[i].maxX()) return static_cast<int>(i);
    }
    return kNoSegment;
}

Ref<UILabel> SegmentStrip::titleLabelAtIndex(std::size_t index) const {
    return index < labels_.size() ? labels_[index] : nullptr;
}

void SegmentStrip::selectSegmentByUser(int index) {
    // A tap beside the segments or on the one already selected changes nothing and sends no event.
    if (index == kNoSegment || index == selected_ || index >= static_cast<int>(titles_.size())) return;
    // The selection changes before the event goes out, so a handler that asks for it gets the new
    // index.
    setSelectedSegmentIndex(index, true);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void SegmentStrip::rebuildLabels() {
    // Labels are made afresh instead of reused, which keeps exactly one per title; styleLabels and
    // layoutSubviews index titles and frames by label position without a check.
    for (const auto& label : labels_) label->removeFromSuperview();
    labels_.clear();
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto label = New<UILabel>();
        label->setTextAlignment(NSTextAlignment::Center);
        scrollView_->addSubview(label);
        labels_.push_back(label);
    }
    styleLabels();
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void SegmentStrip::styleLabels() {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        NSTextAttributes attributes = titleTextAttributesForState(UIControlStateNormal);
        if (static_cast<int>(i) == selected_) attributes.merge(titleTextAttributesForState(UIControlStateSelected));
        // The defaults are filled in after the merge, so they apply only where neither the normal
        // nor the selected attributes name a font or colour.
        if (!attributes.font) attributes.font = defaultFont();
        if (!attributes.foregroundColor) attributes.foregroundColor = UIColor::blackColor();
        labels_[i]->setAttributedText(New<NSAttributedString>(titles_[i], attributes));
    }
}

void SegmentStrip::layoutSubviews() {
    UIControl::layoutSubviews();
    scrollView_->setFrame(bounds());
    const auto frames = segmentFrames();
    for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->setFrame(frames[i]);
    // The content is as tall as the strip itself, so it can overflow only sideways.
    scrollView_->setContentSize(CGSize{frames.empty() ? 0 : frames.back().maxX(), bounds().size.height});
    const bool showIndicator = indicatorLocation_ == SegmentStripIndicatorLocation::Down && selected_ != kNoSegment &&
                               selected_ < static_cast<int>(frames.size());
    indicator_->setHidden(!showIndicator);
    if (showIndicator) {
        const CGRect& segment = frames[static_cast<std::size_t>(selected_)];
        // The bar lies along the bottom inside the segment: in a strip 40 high with a bar of 3, it
        // starts at y = 37.
        indicator_->setFrame(CGRect{segment.minX(), segment.maxY() - indicatorHeight_, segment.width(), indicatorHeight_});
    }
}

// Adds up the titles' own widths and side insets in both width styles, and takes the tallest text
// as the height. Two titles of 40 and 60 points with insets of 10 on each side ask for a width of
// 140. Changes to titles, attributes or insets must therefore invalidate this size.
CGSize SegmentStrip::intrinsicContentSize() const {
    CGFloat width = 0;
    CGFloat height = 0;
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        const UIControlState state =
            static_cast<int>(i) == selected_ ? UIControlStateSelected : UIControlStateNormal;
        const CGSize size = TextMetrics::sizeOfText(titles_[i], fontForState(state), 0, 1);
        width += size.width + edgeInset_.left + edgeInset_.right;
        height = std::max(height, size.height);
    }
    return CGSize{width, height};
}
