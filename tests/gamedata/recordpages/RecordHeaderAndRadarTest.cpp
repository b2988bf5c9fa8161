// The player header row of the ability and PVE pages (avatar, name, sex icon)
// and the ability radar: its axes, scale and radius, where a value lands, and
// that feeding nothing keeps the series.
#include <gtest/gtest.h>

#include <cmath>

#include "RecordPagesTestSupport.h"
#include "gamedata/record/cells/OVNormalGameInfoCell.h"
#include "gamedata/record/views/OVSkillChartUtil.h"
#include "render/RadarChartView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace {

class RecordHeaderAndRadarTest : public ::testing::Test, public recordpagestest::RecordScreen {};

TEST_F(RecordHeaderAndRadarTest, HeaderShowsNameSexIconAndPlaceholderAvatar) {
    struct Case {
        std::int64_t gender;
        const char* icon;
    };
    for (const auto& c : {Case{1, "tweet_man"}, Case{2, "tweet_woman"}, Case{0, ""}, Case{3, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.gender);
        auto cell = New<OVNormalGameInfoCell>(UITableViewCellStyle::Default, "header");
        host(cell, CGRect{0, 0, 375, 100});
        // A man first, so that a later fill must take the icon away again.
        cell->setAvatar("", "青锋", 1);
        cell->setAvatar("http://127.0.0.1:1/none.png", "一个名字很长很长很长很长很长很长很长很长很长很长的玩家", c.gender);
        testenv::settle();
        window->layoutIfNeeded();
        EXPECT_EQ(recordpagestest::imageName(cell->gender()), std::string(c.icon));
        EXPECT_EQ(recordpagestest::imageName(cell->avatar()).rfind("personal_default_profile", 0), 0u)
            << recordpagestest::imageName(cell->avatar());
        EXPECT_EQ(cell->avatar()->frame(), (CGRect{15, 20, 60, 60}));
        EXPECT_LE(cell->name()->frame().size.width, 180);
        EXPECT_EQ(cell->name()->frame().origin.x, 90);
        EXPECT_NEAR(cell->name()->center().y, 50, 0.5);
    }
}

TEST_F(RecordHeaderAndRadarTest, RadarHasSevenAxesOnAHundredPointScale) {
    const auto util = OVSkillChartUtil::sharedInstance();
    EXPECT_EQ(util, OVSkillChartUtil::sharedInstance());
    const std::vector<std::string> axes{"MVP", "破敌", "偏将", "英灵", "牺牲", "破营", "富豪"};
    EXPECT_EQ(util->defaultSkillNames(), axes);
    for (const CGFloat width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        const auto chart = util->buildSkillChartWithFrame(CGRect{0, 10, width, 160});
        EXPECT_EQ(chart->titles(), axes);
        EXPECT_EQ(chart->series(), std::vector<std::vector<double>>{std::vector<double>(7, 0.0)});
        EXPECT_EQ(chart->steps(), 4);
        EXPECT_EQ(chart->minValue(), 0);
        EXPECT_EQ(chart->maxValue(), 100);
        EXPECT_EQ(chart->radius(), 60) << "half the smaller side less 20, on any phone";
        EXPECT_EQ(chart->centerPoint(), (CGPoint{width / 2, 80}));
        // The first axis points up; the second turns anticlockwise (to the left on screen).
        const auto top = chart->pointForValue(0, 50);
        EXPECT_NEAR(top.x, width / 2, 1e-6);
        EXPECT_NEAR(top.y, 80 - 30, 1e-6) << "half the scale lies half way out";
        EXPECT_LT(chart->pointForValue(1, 100).x, width / 2);
        const auto second = chart->pointForValue(1, 100);
        EXPECT_NEAR(std::hypot(second.x - width / 2, second.y - 80), 60, 1e-6);
    }
}

TEST_F(RecordHeaderAndRadarTest, FeedingNothingKeepsTheSeries) {
    const auto util = OVSkillChartUtil::sharedInstance();
    const auto chart = util->buildSkillChartWithFrame(CGRect{0, 0, 375, 160});
    util->skillChartSetSkillDatas(chart, std::nullopt);
    EXPECT_EQ(chart->series(), std::vector<std::vector<double>>{std::vector<double>(7, 0.0)});
    const std::vector<std::vector<double>> fed{{62, 48, 71, 35, 56, 83, 44}};
    util->skillChartSetSkillDatas(chart, fed);
    EXPECT_EQ(chart->series(), fed);
    util->skillChartSetSkillDatas(chart, std::nullopt);
    EXPECT_EQ(chart->series(), fed);
    util->skillChartSetSkillDatas(nullptr, fed);  // no chart: nothing to do, no crash
}

}  // namespace
