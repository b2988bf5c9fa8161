// The radar chart: the radius rule, where values lie on their axes (first up,
// then anticlockwise), values kept within the scale, and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/RadarChartView.h"
#include "render/ViewRenderer.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

namespace {

Ref<RadarChartView> sevenAxisChart(CGRect frame) {
    auto chart = New<RadarChartView>(frame);
    chart->setTitles({"MVP", "破敌", "偏将", "英灵", "牺牲", "破营", "富豪"});
    chart->setSeriesColors({UIColor::orangeColor()});
    chart->setBackgroundFillColor(UIColor::whiteColor());
    return chart;
}

TEST(RadarChart, RadiusIsHalfTheSmallerSideLessTwenty) {
    EXPECT_DOUBLE_EQ(sevenAxisChart({0, 10, 375, 160})->radius(), 60);
    EXPECT_DOUBLE_EQ(sevenAxisChart({0, 0, 100, 300})->radius(), 30);
    EXPECT_DOUBLE_EQ(sevenAxisChart({0, 0, 30, 30})->radius(), 0);
    // Fixed when made: a later frame does not change it.
    auto chart = sevenAxisChart({0, 10, 320, 160});
    chart->setFrame({0, 10, 640, 400});
    EXPECT_DOUBLE_EQ(chart->radius(), 60);
}

TEST(RadarChart, ValuesLieOnTheirAxesFirstUpThenAnticlockwise) {
    auto chart = sevenAxisChart({0, 10, 320, 160});
    EXPECT_EQ(chart->steps(), 4);
    EXPECT_EQ(chart->minValue(), 0);
    EXPECT_EQ(chart->maxValue(), 100);
    const CGPoint c = chart->centerPoint();
    EXPECT_DOUBLE_EQ(c.x, 160);
    EXPECT_DOUBLE_EQ(c.y, 80);
    const CGPoint half = chart->pointForValue(0, 50);
    EXPECT_NEAR(half.x, 160, 1e-9);
    EXPECT_NEAR(half.y, 50, 1e-9);
    const CGPoint second = chart->pointForValue(1, 100);
    EXPECT_LT(second.x, c.x);  // anticlockwise from the top turns left
    EXPECT_LT(second.y, c.y);
    const CGPoint last = chart->pointForValue(6, 100);
    EXPECT_GT(last.x, c.x);
    EXPECT_NEAR(std::hypot(second.x - c.x, second.y - c.y), 60, 1e-9);
}

TEST(RadarChart, ValuesStayWithinTheScale) {
    auto chart = sevenAxisChart({0, 0, 200, 200});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in, out;
    };
    for (const Case& c : std::vector<Case>{{50, 50}, {150, 100}, {-3, 0}, {nan, 0}, {inf, 0}, {-inf, 0}}) {
        EXPECT_EQ(chart->clampedValue(c.in), c.out) << c.in;
    }
    const CGPoint beyond = chart->pointForValue(0, 1e9);
    EXPECT_NEAR(beyond.y, 100 - chart->radius(), 1e-9);
}

TEST(RadarChart, DrawsTheSeriesInItsColour) {
    auto chart = sevenAxisChart({0, 0, 200, 200});
    chart->setShowLegend(true);
    chart->setDrawPoints(true);
    chart->setSeries({{100, 100, 100, 100, 100, 100, 100}});
    auto image = ViewRenderer::renderToImage(chart, 1);
    ASSERT_TRUE(image);
    // The centre lies inside the filled polygon: tinted orange over white.
    const std::uint32_t centre = image->pixelAt(100, 100);
    const int r = static_cast<int>(centre >> 24), g = (centre >> 16) & 0xff, b = (centre >> 8) & 0xff;
    EXPECT_GT(r, b + 40) << std::hex << centre;
    EXPECT_GT(r, g) << std::hex << centre;
    // The outermost corner stays background.
    EXPECT_EQ(image->pixelAt(199, 199), 0xffffffffu);

    chart->setSeries({{0, 0, 0, 0, 0, 0, 0}});
    auto empty = ViewRenderer::renderToImage(chart, 1);
    ASSERT_TRUE(empty);
    const std::uint32_t inner = empty->pixelAt(110, 110);
    EXPECT_EQ((inner >> 8) & 0xff, inner >> 24) << std::hex << inner;  // grey or white, no orange
}

}  // namespace
