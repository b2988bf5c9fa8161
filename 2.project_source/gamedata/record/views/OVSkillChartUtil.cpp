/*
 * Hands out one shared helper that builds radar charts and replaces their data. Names and zero
 * values are parallel lists of seven, so the value at an index belongs to the name at that index.
 * The helper keeps no reference to the charts it builds.
 */
#include "gamedata/record/views/OVSkillChartUtil.h"

#include "render/RadarChartView.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"

Ref<OVSkillChartUtil> OVSkillChartUtil::sharedInstance() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static const Ref<OVSkillChartUtil> instance = New<OVSkillChartUtil>();
    return instance;
}

OVSkillChartUtil::OVSkillChartUtil()
    : defaultSkillNames_{"MVP", "破敌", "偏将", "英灵", "牺牲", "破营", "富豪"}, defaultSkillDatas_(7, 0.0) {}

Ref<RadarChartView> OVSkillChartUtil::buildSkillChartWithFrame(const CGRect& frame) const {
    auto chart = New<RadarChartView>(frame);
    chart->setCenterPoint(CGPoint{frame.width() / 2, frame.height() / 2});
    chart->setShowLegend(true);
    chart->setBackgroundFillColor(UIColor::whiteColor());
    chart->setBackgroundColor(UIColor::whiteColor());
    chart->setDrawPoints(true);
    chart->setTitles(defaultSkillNames_);
    chart->setSeriesColors({UIColor::orangeColor()});
    chart->setSeries({defaultSkillDatas_});
    chart->setSteps(4);
    chart->setTitleFont(UIFont::systemFontOfSize(12));
    return chart;
}

void OVSkillChartUtil::skillChartSetSkillDatas(const Ref<RadarChartView>& chart,
                                               const std::optional<std::vector<std::vector<double>>>& datas) const {
    // An absent value leaves the chart untouched, while a present but empty list goes on and
    // replaces the series.
    if (!chart || !datas) return;
    chart->setSeries(*datas);
    chart->setNeedsDisplay();
}
