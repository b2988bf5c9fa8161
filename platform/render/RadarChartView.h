#pragma once
// A radar (spider) chart: one axis per title, the first pointing up and the
// others at equal angles anticlockwise; `steps` concentric rings over the
// scale minValue..maxValue (0..100 unless set); each series a closed polygon
// in its colour, with points when asked, and a legend of the series names.
// The radius is half the smaller side of the frame less 20 points, fixed when
// the chart is made (as the ability pages expect). Values are kept within the
// scale; a value that is not a finite number reads as the minimum.
#include <string>
#include <vector>

#include "uikit/UIView.h"

class UIColor;
class UIFont;

class RadarChartView : public UIView {
public:
    static constexpr CGFloat kRadiusInset = 20;

    explicit RadarChartView(const CGRect& frame);

    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(std::vector<std::string> titles);
    const std::vector<std::vector<double>>& series() const { return series_; }
    void setSeries(std::vector<std::vector<double>> series);
    const std::vector<Ref<UIColor>>& seriesColors() const { return seriesColors_; }
    void setSeriesColors(std::vector<Ref<UIColor>> colors);
    // Names shown in the legend, one per series ("" leaves a swatch only).
    void setSeriesNames(std::vector<std::string> names);

    int steps() const { return steps_; }
    void setSteps(int steps);  // at least 1
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    void setMinValue(double value);
    void setMaxValue(double value);
    bool showLegend() const { return showLegend_; }
    void setShowLegend(bool show);
    bool drawPoints() const { return drawPoints_; }
    void setDrawPoints(bool draw);
    void setBackgroundFillColor(Ref<UIColor> color);
    void setTitleFont(Ref<UIFont> font);
    const Ref<UIFont>& titleFont() const { return titleFont_; }
    CGPoint centerPoint() const { return center_; }
    void setCenterPoint(CGPoint center);

    CGFloat radius() const { return radius_; }
    // Where a value lies on an axis (the value kept within the scale).
    CGPoint pointForValue(std::size_t axis, double value) const;
    // A value kept within the scale; non-finite values read as the minimum.
    double clampedValue(double value) const;

    void drawRect(const CGRect& rect) override;

private:
    std::vector<std::string> titles_;
    std::vector<std::vector<double>> series_;
    std::vector<Ref<UIColor>> seriesColors_;
    std::vector<std::string> seriesNames_;
    int steps_ = 4;
    double minValue_ = 0;
    double maxValue_ = 100;
    bool showLegend_ = false;
    bool drawPoints_ = false;
    Ref<UIColor> backgroundFill_;
    Ref<UIFont> titleFont_;
    CGPoint center_{};
    CGFloat radius_ = 0;
};
