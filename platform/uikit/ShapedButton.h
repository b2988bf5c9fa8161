#pragma once
// A button whose shape is its picture: a touch on a transparent pixel of the
// current image (alpha below kAlphaThreshold) is not the button's, so it
// falls through to what lies behind. Without an image the whole frame counts.
#include "uikit/UIButton.h"

class ShapedButton : public UIButton {
public:
    static constexpr std::uint32_t kAlphaThreshold = 0x10;

    using UIButton::UIButton;

    bool pointInside(CGPoint point, UIEvent* event) const override;
};
