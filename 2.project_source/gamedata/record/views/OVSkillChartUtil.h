#pragma once
// Builds and feeds the seven-axis ability radar of the ability page: axes
// "MVP", "破敌", "偏将", "英灵", "牺牲", "破营", "富豪", 4 rings on 0..100,
// legend and points shown, one orange series (zeros until data arrives).
#include <optional>
#include <string>
#include <vector>

#include "core/NSObject.h"
#include "uikit/Geometry.h"

class CALayer;
class RadarChartView;

class OVSkillChartUtil : public NSObject {
public:
    static Ref<OVSkillChartUtil> sharedInstance();

    OVSkillChartUtil();

    const std::vector<std::string>& defaultSkillNames() const { return defaultSkillNames_; }
    const std::vector<double>& defaultSkillDatas() const { return defaultSkillDatas_; }

    Ref<RadarChartView> buildSkillChartWithFrame(const CGRect& frame) const;
    // None keeps the chart's series.
    void skillChartSetSkillDatas(const Ref<RadarChartView>& chart,
                                 const std::optional<std::vector<std::vector<double>>>& datas) const;

private:
    std::vector<std::string> defaultSkillNames_;
    std::vector<double> defaultSkillDatas_;
};
