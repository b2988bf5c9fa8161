#pragma once
// The white one-point frame of the avatar crop square. Its owner gives it a
// clear background and lets touches pass through it.
#include "uikit/UIView.h"

class DestRectView : public UIView {
public:
    explicit DestRectView(const CGRect& frame = CGRect()) : UIView(frame) {}

    void drawRect(const CGRect& rect) override;
};
