#pragma once
// A ring that fills clockwise from the top: a track in one colour and the
// progress (0 to 1) stroked over it in another.
#include "uikit/UIView.h"

class CAShapeLayer;
class UIColor;

class CircularProgressView : public UIView {
public:
    static constexpr CGFloat kLineWidth = 3;

    CircularProgressView(const CGRect& frame, Ref<UIColor> trackColor, Ref<UIColor> progressColor);

    double progress() const { return progress_; }
    // Kept between 0 and 1.
    void setProgress(double progress);
    const Ref<UIColor>& trackColor() const { return trackColor_; }
    const Ref<UIColor>& progressColor() const { return progressColor_; }

    void layoutSubviews() override;

protected:
    void didInit() override;

private:
    Ref<UIColor> trackColor_;
    Ref<UIColor> progressColor_;
    Ref<CAShapeLayer> trackLayer_;
    Ref<CAShapeLayer> progressLayer_;
    double progress_ = 0;
};
