#pragma once
// A popover bubble that opens from a point of a container view: the content
// sits in a white rounded box with a small arrow pointing at the point. A
// clear cover over the whole container takes the taps around it: a tap
// outside the bubble closes it (and nothing under the cover sees the tap).
//
// The bubble is kept inside the container (4 points from its edges); the
// arrow stays on the point. Showing it again moves it; dismiss() removes the
// cover and the bubble and runs didDismissHandler once.
#include <functional>

#include "uikit/UIView.h"

class CAShapeLayer;

class PopoverView : public UIView {
public:
    enum class Direction { Down, Up };
    static constexpr CGFloat kArrowHeight = 8;
    static constexpr CGFloat kArrowWidth = 16;
    static constexpr CGFloat kEdgeMargin = 4;
    static constexpr CGFloat kCornerRadius = 4;

    using UIView::UIView;

    // Down: the bubble hangs below the point; Up: it stands above it.
    void showAtPoint(CGPoint point, Direction direction, const Ref<UIView>& content, const Ref<UIView>& container);
    void dismiss();
    bool isShown() const { return superview() != nullptr; }

    const Ref<UIView>& contentView() const { return content_; }
    // The cover that closes the bubble; null while not shown.
    const Ref<UIView>& coverView() const { return cover_; }
    CGPoint arrowPoint() const { return arrowPoint_; }
    Direction direction() const { return direction_; }

    std::function<void()> didDismissHandler;

private:
    void placeArrow();

    Ref<UIView> content_;
    Ref<UIView> cover_;
    Ref<UIView> box_;
    Ref<CAShapeLayer> arrow_;
    CGPoint arrowPoint_{};
    Direction direction_ = Direction::Down;
};
