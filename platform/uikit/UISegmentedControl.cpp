/*
 * Keeps a row of titled or pictured segments, works out their rectangles and turns a touch into a
 * selection. Inserting or removing a segment edits one vector and adjusts the selected index, so
 * the selection stays with its segment. Hit testing uses the same frame calculation that divides
 * the bounds, and tracking relies on that hit test at both ends of a touch: the press records a
 * segment, and the release selects it only if it lands there again. Index-based getters and
 * setters tolerate an index past the end.
 */
#include "uikit/UISegmentedControl.h"

#include "uikit/TextMetrics.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UITouch.h"

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& titles) {
    for (const auto& title : titles) segments_.push_back({title, nullptr, true, 0});
}

// An index past the end appends. A selection at or after the insertion point moves up by one: with
// segment 1 selected, inserting at 0 or 1 makes it 2, while inserting at 2 leaves it alone. No
// selection is -1, below any index, so it stays as it is.
void UISegmentedControl::insertSegment(Segment segment, std::size_t index) {
    index = std::min(index, segments_.size());
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), std::move(segment));
    if (selected_ >= static_cast<int>(index)) ++selected_;
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, std::size_t index, bool) {
    insertSegment({title, nullptr, true, 0}, index);
}

void UISegmentedControl::insertSegmentWithImage(const Ref<UIImage>& image, std::size_t index, bool) {
    insertSegment({"", image, true, 0}, index);
}

// Removing the selected segment clears the selection, and removing one before it moves the index
// down: with 2 selected, removing 0 gives 1. No event is sent in either case.
void UISegmentedControl::removeSegmentAtIndex(std::size_t index, bool) {
    if (index >= segments_.size()) return;
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(index));
    if (selected_ == static_cast<int>(index)) {
        selected_ = UISegmentedControlNoSegment;
    } else if (selected_ > static_cast<int>(index)) {
        --selected_;
    }
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void UISegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = UISegmentedControlNoSegment;
    invalidateIntrinsicContentSize();
}

std::string UISegmentedControl::titleForSegmentAtIndex(std::size_t index) const {
    return index < segments_.size() ? segments_[index].title : std::string();
}

std::string UISegmentedControl::accessibilityIdentifierForSegmentAtIndex(std::size_t index) const {
    return index < segments_.size() ? segments_[index].identifier : std::string();
}

void UISegmentedControl::setAccessibilityIdentifier(const std::string& identifier, std::size_t index) {
    if (index < segments_.size()) segments_[index].identifier = identifier;
}

void UISegmentedControl::setTitle(const std::string& title, std::size_t index) {
    if (index >= segments_.size()) return;
    segments_[index].title = title;
    // The image has to go, because intrinsicContentSize() measures an image in preference to a
    // title and would miss the new text.
    segments_[index].image = nullptr;
    invalidateIntrinsicContentSize();
}

Ref<UIImage> UISegmentedControl::imageForSegmentAtIndex(std::size_t index) const {
    return index < segments_.size() ? segments_[index].image : nullptr;
}

void UISegmentedControl::setImage(const Ref<UIImage>& image, std::size_t index) {
    if (index >= segments_.size()) return;
    segments_[index].image = image;
    segments_[index].title.clear();
    invalidateIntrinsicContentSize();
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(std::size_t index) const {
    return index < segments_.size() && segments_[index].enabled;
}

void UISegmentedControl::setEnabled(bool enabled, std::size_t index) {
    if (index < segments_.size()) segments_[index].enabled = enabled;
}

CGFloat UISegmentedControl::widthForSegmentAtIndex(std::size_t index) const {
    return index < segments_.size() ? segments_[index].width : 0;
}

void UISegmentedControl::setWidth(CGFloat width, std::size_t index) {
    if (index >= segments_.size()) return;
    // A negative width becomes 0, which puts the segment back among those sharing the leftover
    // space.
    segments_[index].width = std::max<CGFloat>(0, width);
    setNeedsLayout();
}

void UISegmentedControl::setSelectedSegmentIndex(int index) {
    // The size is cast to int because -1 compared with an unsigned size would become a huge number
    // and be refused; -1 must pass, since it clears the selection.
    if (index < UISegmentedControlNoSegment || index >= static_cast<int>(segments_.size())) return;
    selected_ = index;
    setNeedsDisplay();
}

void UISegmentedControl::setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state) {
    titleAttributes_[state] = attributes;
    invalidateIntrinsicContentSize();
}

NSTextAttributes UISegmentedControl::titleTextAttributesForState(UIControlState state) const {
    auto it = titleAttributes_.find(state);
    return it == titleAttributes_.end() ? NSTextAttributes{} : it->second;
}

NSTextAttributes UISegmentedControl::effectiveTitleAttributes(UIControlState state) const {
    NSTextAttributes attributes = titleTextAttributesForState(UIControlStateNormal);
    if (state != UIControlStateNormal) attributes.merge(titleTextAttributesForState(state));
    return attributes;
}

void UISegmentedControl::setBackgroundImage(const Ref<UIImage>& image, UIControlState state) {
    if (image) {
        backgroundImages_[state] = image;
    } else {
        // Erasing, rather than storing null, lets hasBackgroundImages() turn false again once the
        // last picture is taken away.
        backgroundImages_.erase(state);
    }
    setNeedsDisplay();
}

Ref<UIImage> UISegmentedControl::backgroundImageForState(UIControlState state) const {
    auto it = backgroundImages_.find(state);
    return it == backgroundImages_.end() ? nullptr : it->second;
}

// Fixed widths are taken out first and the automatic segments split the rest evenly. In 300
// points, widths 100, 0 and 0 leave a share of 100, so the frames start at 0, 100 and 200 from the
// left edge. If the fixed widths exceed the bounds, the share is 0 and the frames run past the
// right edge.
std::vector<CGRect> UISegmentedControl::segmentFrames() const {
    std::vector<CGRect> frames;
    CGRect b = bounds();
    CGFloat fixed = 0;
    int automatic = 0;
    for (const auto& s : segments_) {
        if (s.width > 0) fixed += s.width; else ++automatic;
    }
    CGFloat share = automatic > 0 ? std::max<CGFloat>(0, b.size.width - fixed) / automatic : 0;
    CGFloat x = b.origin.x;
    for (const auto& s : segments_) {
        CGFloat w = s.width > 0 ? s.width : share;
        frames.push_back({x, b.origin.y, w, b.size.height});
        x += w;
    }
    return frames;
}

int UISegmentedControl::segmentIndexAtPoint(CGPoint point) const {
    auto frames = segmentFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].contains(point)) return static_cast<int>(i);
    }
    return UISegmentedControlNoSegment;
}

// Titles are measured in the normal state's font, or system 13 if none is set. With three segments
// whose widest content is 40, the width is 3 * (40 + 24) = 192; with no segments it is 0.
CGSize UISegmentedControl::intrinsicContentSize() const {
    auto attributes = titleTextAttributesForState(UIControlStateNormal);
    auto font = attributes.font ? attributes.font : UIFont::systemFontOfSize(13);
    CGFloat widest = 0;
    for (const auto& s : segments_) {
        CGFloat w = s.image ? s.image->size().width : TextMetrics::sizeOfText(s.title, font, 0, 1).width;
        widest = std::max(widest, w);
    }
    return {segments_.size() * (widest + 24), 32};
}

// A disabled segment can still be tracked; whether it is enabled is checked on release. A touch
// that hits no segment refuses tracking.
bool UISegmentedControl::beginTrackingWithTouch(UITouch& touch, UIEvent* /*event*/) {
    tracked_ = segmentIndexAtPoint(touch.locationInView(this));
    return tracked_ != UISegmentedControlNoSegment;
}

// A null touch counts as no segment, so it ends tracking without selecting. The tracked index is
// reset before the early return, so nothing carries over to the next touch.
void UISegmentedControl::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    int index = touch ? segmentIndexAtPoint(touch->locationInView(this)) : UISegmentedControlNoSegment;
    bool same = index == tracked_;
    tracked_ = UISegmentedControlNoSegment;
    if (!same || index == UISegmentedControlNoSegment || !segments_[index].enabled) return;
    bool changed = index != selected_;
    selected_ = index;
    if (changed || momentary_) sendActionsForControlEvents(UIControlEventValueChanged, event);
    // This comes after the event so that its handlers can still read which segment was tapped.
    if (momentary_) selected_ = UISegmentedControlNoSegment;
}
