#pragma once
// The device's screen: bounds in points and the pixel scale. Tests and the
// simulator set other sizes; everything that sizes itself "like the screen"
// asks mainScreen().
#include "core/NSObject.h"
#include "uikit/Geometry.h"

class UIScreen : public NSObject {
public:
    static constexpr CGFloat kDefaultWidth = 375;
    static constexpr CGFloat kDefaultHeight = 667;
    static constexpr CGFloat kDefaultScale = 2;

    static Ref<UIScreen> mainScreen();

    CGRect bounds() const { return bounds_; }
    void setBounds(const CGRect& bounds) { bounds_ = bounds; }
    CGFloat scale() const { return scale_; }
    void setScale(CGFloat scale) { scale_ = scale; }

    // Back to 375 x 667 points at scale 2 (tests).
    static void resetForTesting();

private:
    CGRect bounds_{0, 0, kDefaultWidth, kDefaultHeight};
    CGFloat scale_ = kDefaultScale;
};
