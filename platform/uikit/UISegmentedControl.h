#pragma once
// Segments with a title or an image each. A tap on an enabled segment
// selects it and sends ValueChanged (only when the selection changes, or
// always when momentary; a momentary control deselects again when the touch
// ends). Setting selectedSegmentIndex sends nothing.
#include <map>
#include <string>
#include <vector>

#include "uikit/NSTextAttributes.h"
#include "uikit/UIControl.h"

class UIImage;

inline constexpr int UISegmentedControlNoSegment = -1;

class UISegmentedControl : public UIControl {
public:
    explicit UISegmentedControl(const std::vector<std::string>& titles = {});

    std::size_t numberOfSegments() const { return segments_.size(); }
    void insertSegmentWithTitle(const std::string& title, std::size_t index, bool animated = false);
    void insertSegmentWithImage(const Ref<UIImage>& image, std::size_t index, bool animated = false);
    void removeSegmentAtIndex(std::size_t index, bool animated = false);
    void removeAllSegments();

    std::string titleForSegmentAtIndex(std::size_t index) const;
    // A segment's own accessibility identifier (a segment is its own
    // accessibility element, as on the device), for segments whose titles
    // change from run to run.
    std::string accessibilityIdentifierForSegmentAtIndex(std::size_t index) const;
    void setAccessibilityIdentifier(const std::string& identifier, std::size_t index);
    using UIView::setAccessibilityIdentifier;
    void setTitle(const std::string& title, std::size_t index);
    Ref<UIImage> imageForSegmentAtIndex(std::size_t index) const;
    void setImage(const Ref<UIImage>& image, std::size_t index);
    bool isEnabledForSegmentAtIndex(std::size_t index) const;
    void setEnabled(bool enabled, std::size_t index);
    using UIControl::setEnabled;
    // 0 means automatic (equal shares of the width).
    CGFloat widthForSegmentAtIndex(std::size_t index) const;
    void setWidth(CGFloat width, std::size_t index);

    // UISegmentedControlNoSegment or a valid index (others are ignored).
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool on) { momentary_ = on; }

    void setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state);
    NSTextAttributes titleTextAttributesForState(UIControlState state) const;
    // What a segment's title is drawn with: the state's attributes over the
    // normal ones.
    NSTextAttributes effectiveTitleAttributes(UIControlState state) const;

    // A picture behind each segment of the state (Normal and Selected are
    // used; a selected segment without its own takes the normal one). With a
    // picture the control draws no tint fill, frame or dividers of its own.
    void setBackgroundImage(const Ref<UIImage>& image, UIControlState state);
    Ref<UIImage> backgroundImageForState(UIControlState state) const;
    bool hasBackgroundImages() const { return !backgroundImages_.empty(); }

    // The segment under a point in the control's coordinates, or NoSegment.
    int segmentIndexAtPoint(CGPoint point) const;
    // The segments' rectangles in the bounds.
    std::vector<CGRect> segmentFrames() const;

    // Widest segment content plus 2 × 12 padding, times the count; 32 high.
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize) const override { return intrinsicContentSize(); }
    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

private:
    struct Segment {
        std::string title;
        Ref<UIImage> image;
        bool enabled = true;
        CGFloat width = 0;
        std::string identifier;
    };
    void insertSegment(Segment segment, std::size_t index);

    std::vector<Segment> segments_;
    int selected_ = UISegmentedControlNoSegment;
    int tracked_ = UISegmentedControlNoSegment;
    bool momentary_ = false;
    std::map<UIControlState, NSTextAttributes> titleAttributes_;
    std::map<UIControlState, Ref<UIImage>> backgroundImages_;
};
