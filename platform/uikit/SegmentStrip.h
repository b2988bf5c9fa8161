#pragma once
// A horizontal strip of text segments. Segments are equal shares of the
// width (Fixed) or as wide as their titles plus the left and right edge
// insets (Dynamic); a strip wider than its bounds scrolls. Titles take the
// text attributes of the normal state, the selected one those of the
// selected state over them. An indicator line marks the selection unless its
// location is None. A tap on another segment selects it and sends
// ValueChanged; a tap on the selected one sends nothing, and neither does
// setSelectedSegmentIndex. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "uikit/NSTextAttributes.h"
#include "uikit/UIControl.h"

class UILabel;
class UIScrollView;

enum class SegmentStripWidthStyle { Fixed, Dynamic };
enum class SegmentStripIndicatorLocation { Down, None };

class SegmentStrip : public UIControl {
public:
    static constexpr int kNoSegment = -1;

    explicit SegmentStrip(std::vector<std::string> titles = {});

    const std::vector<std::string>& sectionTitles() const { return titles_; }
    // The selected index stays as it was.
    void setSectionTitles(std::vector<std::string> titles);
    std::size_t numberOfSegments() const { return titles_.size(); }

    int selectedSegmentIndex() const { return selected_; }
    // kNoSegment or a valid index; others are ignored. Sends nothing.
    void setSelectedSegmentIndex(int index, bool animated = false);

    SegmentStripWidthStyle segmentWidthStyle() const { return widthStyle_; }
    void setSegmentWidthStyle(SegmentStripWidthStyle style);
    // Only the left and right insets count.
    UIEdgeInsets segmentEdgeInset() const { return edgeInset_; }
    void setSegmentEdgeInset(UIEdgeInsets inset);

    SegmentStripIndicatorLocation selectionIndicatorLocation() const { return indicatorLocation_; }
    void setSelectionIndicatorLocation(SegmentStripIndicatorLocation location);
    void setSelectionIndicatorColor(const Ref<UIColor>& color);
    void setSelectionIndicatorHeight(CGFloat height);
    // The indicator line; hidden with no selection or location None.
    const Ref<UIView>& selectionIndicator() const { return indicator_; }

    // Normal and Selected are used.
    void setTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state);
    NSTextAttributes titleTextAttributesForState(UIControlState state) const;

    // Segment rectangles in the strip's content (scrolling) coordinates.
    std::vector<CGRect> segmentFrames() const;
    CGFloat totalSegmentsWidth() const;
    // The segment under a point of the strip (visible coordinates), or kNoSegment.
    int segmentIndexAtPoint(CGPoint point) const;
    // The title label of a segment (null past the end).
    Ref<UILabel> titleLabelAtIndex(std::size_t index) const;
    const Ref<UIScrollView>& scrollView() const { return scrollView_; }

    // What a tap on the segment does.
    void selectSegmentByUser(int index);

    void layoutSubviews() override;
    CGSize intrinsicContentSize() const override;

protected:
    void didInit() override;

private:
    Ref<UIFont> fontForState(UIControlState state) const;
    CGFloat titleWidth(std::size_t index) const;
    void rebuildLabels();
    void styleLabels();

    std::vector<std::string> titles_;
    std::vector<Ref<UILabel>> labels_;
    int selected_ = 0;
    SegmentStripWidthStyle widthStyle_ = SegmentStripWidthStyle::Fixed;
    UIEdgeInsets edgeInset_{0, 5, 0, 5};
    SegmentStripIndicatorLocation indicatorLocation_ = SegmentStripIndicatorLocation::Down;
    CGFloat indicatorHeight_ = 2;
    Ref<UIScrollView> scrollView_;
    Ref<UIView> indicator_;
    std::map<UIControlState, NSTextAttributes> titleAttributes_;
};
