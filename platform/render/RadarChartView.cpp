/*
 * Keeps a chart's titles, series and styling and draws them on demand: the setters store a value
 * and mark the view for redrawing, and drawRect later turns the stored data into shapes on the
 * current RenderContext. Rings, spokes, polygons and dots all take their positions from
 * pointForValue, which limits values through clampedValue, so series may hold raw values outside
 * the scale. The number of titles, not of values, decides how many axes there are.
 */
#include "render/RadarChartView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/RenderContext.h"
#include "uikit/TextMetrics.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

// The radius is taken from this frame once; setCenterPoint moves the chart without changing it. A
// frame of 200 by 120 gives 60 - 20 = 40; a side of 40 or less gives 0, and drawRect then draws no
// chart.
RadarChartView::RadarChartView(const CGRect& frame) : UIView(frame) {
    center_ = {frame.width() / 2, frame.height() / 2};
    radius_ = std::max<CGFloat>(0, std::min(frame.width(), frame.height()) / 2 - kRadiusInset);
    titleFont_ = UIFont::systemFontOfSize(12);
}

void RadarChartView::setTitles(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    setNeedsDisplay();
}

void RadarChartView::setSeries(std::vector<std::vector<double>> series) {
    series_ = std::move(series);
    setNeedsDisplay();
}

void RadarChartView::setSeriesColors(std::vector<Ref<UIColor>> colors) {
    seriesColors_ = std::move(colors);
    setNeedsDisplay();
}

void RadarChartView::setSeriesNames(std::vector<std::string> names) {
    seriesNames_ = std::move(names);
    setNeedsDisplay();
}

void RadarChartView::setSteps(int steps) {
    steps_ = std::max(1, steps);
    setNeedsDisplay();
}

// A limit that is NaN or infinite is ignored and the old one stays. The two limits are not
// compared here, so they can be set in either order.
void RadarChartView::setMinValue(double value) {
    if (std::isfinite(value)) minValue_ = value;
    setNeedsDisplay();
}

void RadarChartView::setMaxValue(double value) {
    if (std::isfinite(value)) maxValue_ = value;
    setNeedsDisplay();
}

void RadarChartView::setShowLegend(bool show) {
    showLegend_ = show;
    setNeedsDisplay();
}

void RadarChartView::setDrawPoints(bool draw) {
    drawPoints_ = draw;
    setNeedsDisplay();
}

void RadarChartView::setBackgroundFillColor(Ref<UIColor> color) {
    backgroundFill_ = std::move(color);
    setNeedsDisplay();
}

// Null keeps the present font, which measures and draws the titles and the legend.
void RadarChartView::setTitleFont(Ref<UIFont> font) {
    if (font) titleFont_ = std::move(font);
    setNeedsDisplay();
}

void RadarChartView::setCenterPoint(CGPoint center) {
    center_ = center;
    setNeedsDisplay();
}

double RadarChartView::clampedValue(double value) const {
    // Sorted first because std::clamp is undefined when its lower bound exceeds the upper one.
    const double low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
    if (!std::isfinite(value)) return low;
    return std::clamp(value, low, high);
}

CGPoint RadarChartView::pointForValue(std::size_t axis, double value) const {
    const std::size_t count = std::max<std::size_t>(titles_.size(), 1);
    const double span = maxValue_ - minValue_;
    // Without a positive span every value falls on the centre, which also avoids a division by
    // zero. On a scale of 20 to 100 the value 40 lies at 20 / 80, a quarter of the radius.
    const double fraction = span > 0 ? (clampedValue(value) - minValue_) / span : 0;
    // Up first, then anticlockwise on screen (y grows downward).
    const double turn = 2 * std::numbers::pi * static_cast<double>(axis) / static_cast<double>(count);
    // With four axes, axis 1 has a turn of pi/2 and so an angle of -pi, which points left.
    const double angle = -std::numbers::pi / 2 - turn;
    const double distance = fraction * radius_;
    return {center_.x + static_cast<CGFloat>(distance * std::cos(angle)),
            center_.y + static_cast<CGFloat>(distance * std::sin(angle))};
}

void RadarChartView::drawRect(const CGRect& rect) {
    RenderContext* context = RenderContext::current();
    if (!context) return;
    if (backgroundFill_) context->fillRect(rect, backgroundFill_);
    const std::size_t axes = titles_.size();
    // The background is already painted at this point, but with fewer than three axes the legend
    // is left out along with the chart.
    if (axes < 3 || radius_ <= 0) return;
    const auto web = UIColor::colorWithWhite(0.8, 1);
    // Rings and spokes.
    for (int step = 1; step <= steps_; ++step) {
        // The centre stands for minValue_, so no ring is drawn for it: 0 to 100 in 4 steps gives
        // rings at 25, 50, 75 and 100.
        const double value = minValue_ + (maxValue_ - minValue_) * step / steps_;
        auto ring = UIBezierPath::bezierPath();
        for (std::size_t axis = 0; axis < axes; ++axis) {
            const CGPoint p = pointForValue(axis, value);
            axis == 0 ? ring->moveToPoint(p) : ring->addLineToPoint(p);
        }
        ring->closePath();
        context->strokePath(*ring, web, 1);
    }
    for (std::size_t axis = 0; axis < axes; ++axis) {
        context->drawLine(center_, pointForValue(axis, maxValue_), web, 1);
        // Titles just outside the outer ring.
        const CGPoint tip = pointForValue(axis, maxValue_);
        const CGSize size = TextMetrics::sizeOfText(titles_[axis], titleFont_);
        const CGFloat dx = tip.x - center_.x, dy = tip.y - center_.y;
        // The title's centre is pushed out from the tip along the spoke by half its size plus 4
        // points. For the top axis dx is 0 and dy is -radius_, so the text's lower edge ends 4
        // points above the tip.
        const CGFloat x = tip.x + dx / std::max<CGFloat>(radius_, 1) * (size.width / 2 + 4) - size.width / 2;
        const CGFloat y = tip.y + dy / std::max<CGFloat>(radius_, 1) * (size.height / 2 + 4) - size.height / 2;
        context->drawString(titles_[axis], titleFont_, UIColor::darkGrayColor(), {x, y, size.width + 1, size.height},
                            NSTextAlignment::Center);
    }
    // Series.
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const Ref<UIColor> color =
            s < seriesColors_.size() && seriesColors_[s] ? seriesColors_[s] : UIColor::orangeColor();
        auto shape = UIBezierPath::bezierPath();
        for (std::size_t axis = 0; axis < axes; ++axis) {
            // A series shorter than the titles is filled up with the minimum, at the centre;
            // values beyond the last axis are not read.
            const double value = axis < series_[s].size() ? series_[s][axis] : minValue_;
            const CGPoint p = pointForValue(axis, value);
            axis == 0 ? shape->moveToPoint(p) : shape->addLineToPoint(p);
        }
        shape->closePath();
        // The fill is translucent so that the web and earlier series show through, and the outline
        // goes on after it to stay crisp.
        context->fillPath(*shape, color->colorWithAlphaComponent(0.3));
        context->strokePath(*shape, color, 1.5);
        if (drawPoints_) {
            for (std::size_t axis = 0; axis < axes; ++axis) {
                const double value = axis < series_[s].size() ? series_[s][axis] : minValue_;
                const CGPoint p = pointForValue(axis, value);
                context->fillEllipse({p.x - 2.5, p.y - 2.5, 5, 5}, color);
            }
        }
    }
    if (showLegend_) {
        // Rows are 16 points apart, and the 10 point swatch sits 2 points down to be centred on
        // the 14 point text box. A series without a name still takes up its row.
        CGFloat y = 4;
        for (std::size_t s = 0; s < series_.size(); ++s) {
            const Ref<UIColor> color =
                s < seriesColors_.size() && seriesColors_[s] ? seriesColors_[s] : UIColor::orangeColor();
            context->fillRect({4, y + 2, 10, 10}, color);
            if (s < seriesNames_.size() && !seriesNames_[s].empty()) {
                context->drawString(seriesNames_[s], titleFont_, UIColor::darkGrayColor(), {18, y, 120, 14});
            }
            y += 16;
        }
    }
}
