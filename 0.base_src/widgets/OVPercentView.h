#pragma once
// A rounded horizontal bar that fills to a percentage (kept between 10 and
// 100) in its foreground colour, optionally drawing the change over
// `animationDuration`. Each change strokes one more segment on top of the
// earlier ones: growing in the foreground colour, shrinking by painting the
// background colour back over the old end.
#include <vector>

#include "base/OVView.h"

class CAShapeLayer;
class UIColor;

class OVPercentView : public OVView {
public:
    static constexpr const char* kStrokeAnimationKey = "strokeEndAnimation";

    explicit OVPercentView(const CGRect& frame = CGRect());

    bool animated() const { return animated_; }
    void setAnimated(bool animated) { animated_ = animated; }
    double percentage() const { return percentage_; }
    void setPercentage(double percentage);
    void setPercentage(double percentage, bool animated);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    Ref<UIColor> foregroundColor() const { return foregroundColor_; }
    // Redraws the current value in the new colour.
    void setForegroundColor(const Ref<UIColor>& color);
    // Back to the 10 % floor; the drawn segments go after animationDuration.
    void reset();

    const std::vector<Ref<CAShapeLayer>>& drawnLayers() const { return drawnLayers_; }

protected:
    void didInit() override;

private:
    void progressBarTo(double from, double to);
    void removeDrawnLayers();

    bool animated_ = false;
    double percentage_ = 0;
    double animationDuration_ = 0.5;
    Ref<UIColor> foregroundColor_;
    std::vector<Ref<CAShapeLayer>> drawnLayers_;
};
