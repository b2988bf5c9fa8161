/*
 * Draws two teams' figures as paired bars, skipping a metric that either team lacks. One static
 * table names each metric, reads it from a team and tells how to print it. keptMetrics filters
 * that table for a pair of teams, and both the row height and the filled lines come from its
 * result, so the two agree. setupLayout must run first, since it builds the fixed set of lines
 * that setLeftTeamInfo only refills and resizes. A line with no metric is blanked, not removed, so
 * a reused cell can fill it again.
 */
#include "esports/betinfo/OVEsportMatchInfoCompareCell.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "6_util/UIColor+HexString.h"
#include "6_util/UILabel+ChainSetters.h"
#include "core/ClassRegistry.h"
#include "esports/api/OVMatchGuessApi.h"
#include "esports/model/OVEsportTeamModel.h"
#include "uikit/ConstraintMaker.h"
#include "uikit/NSParagraphStyle.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

OV_REGISTER_CLASS(OVEsportMatchInfoCompareCell);

namespace {

// Besides the text format, the kind picks the bar rule: a Rate fills its own bar, while the other
// two split by proportion.
enum class CompareKind { Count, Rate, Number };

struct CompareMetric {
    const char* title;
    std::function<double(const OVEsportTeamModel&)> value;
    CompareKind kind;
};

// The order here is the order on screen. keptMetrics hands out pointers into this static vector,
// so it must not change once built. Keep it no longer than kLines: the height counts every kept
// metric, but setLeftTeamInfo fills at most kLines lines.
const std::vector<CompareMetric>& compareMetrics() {
    static const std::vector<CompareMetric> metrics = {
        {"出场次数", [](const OVEsportTeamModel& t) { return static_cast<double>(t.attendCount); }, CompareKind::Count},
        {"比赛胜率", [](const OVEsportTeamModel& t) { return static_cast<double>(t.winRate); }, CompareKind::Rate},
        {"战损比", [](const OVEsportTeamModel& t) { return static_cast<double>(t.KDA); }, CompareKind::Number},
        {"场均总金钱", [](const OVEsportTeamModel& t) { return static_cast<double>(t.avgMoney); }, CompareKind::Number},
        {"场均击杀", [](const OVEsportTeamModel& t) { return static_cast<double>(t.avgKill); }, CompareKind::Number},
    };
    return metrics;
}

// The metrics both teams have (a negative value is a missing one).
std::vector<const CompareMetric*> keptMetrics(const Ref<OVEsportTeamModel>& left, const Ref<OVEsportTeamModel>& right) {
    std::vector<const CompareMetric*> kept;
    if (!left || !right) return kept;
    for (const auto& metric : compareMetrics()) {
        // Zero is a real figure, so a team with no kills still gets its line.
        if (metric.value(*left) >= 0 && metric.value(*right) >= 0) kept.push_back(&metric);
    }
    return kept;
}

std::string compareRateText(double rate) {
    char buffer[32];
    // 0.625 gives "62.5%", and a rate above 1 is held at "100.0%".
    std::snprintf(buffer, sizeof buffer, "%.1f%%", std::min(rate, 1.0) * 100);
    return buffer;
}

std::string compareValueText(const CompareMetric& metric, double value) {
    if (metric.kind == CompareKind::Rate) return compareRateText(value);
    if (metric.kind == CompareKind::Count) return std::to_string(static_cast<std::int64_t>(value));
    return OVMatchGuessApi::oddsText(static_cast<float>(value));
}

}  // namespace

OVEsportMatchInfoCompareCell::OVEsportMatchInfoCompareCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : OVBaseCell(style, std::move(reuseIdentifier)) {}

float OVEsportMatchInfoCompareCell::calHeightLeftTeamInfo(const Ref<OVEsportTeamModel>& left,
                                                          const Ref<OVEsportTeamModel>& right) {
    const auto count = keptMetrics(left, right).size();
    // Three kept metrics give 30 * 3 + 35 = 125. With none the row takes no height, not even the
    // 35.
    return count == 0 ? 0.0f : 30.0f * static_cast<float>(count) + 35.0f;
}

float OVEsportMatchInfoCompareCell::barWidth() {
    const float screenWidth = static_cast<float>(UIScreen::mainScreen()->bounds().width());
    // Half of what the 75 wide title leaves, less the 8 gap beside it and 20 at the screen edge. A
    // 375 wide screen gives (375 - 75) / 2 - 8 - 20 = 122.
    return (screenWidth - 75) / 2 - 8 - 20;
}

void OVEsportMatchInfoCompareCell::setupLayout() {
    using namespace UILabel_ChainSetters;
    const CGFloat width = barWidth();
    Ref<UILabel> previous;
    // The arrays grow together, one entry a line, so one index finds a line's title, texts, bars
    // and widths.
    for (int i = 0; i < kLines; ++i) {
        auto title = textAlign(titleColor(fontSize(New<UILabel>(), 14), "0x333333"), NSTextAlignment::Center);
        auto leftInfo = textAlign(titleColor(fontSize(New<UILabel>(), 12), "0xd82a0f"), NSTextAlignment::Right);
        auto rightInfo = textAlign(titleColor(fontSize(New<UILabel>(), 12), "0x36a6fa"), NSTextAlignment::Left);
        auto leftLine = New<UIView>();
        leftLine->setBackgroundColor(UIColor_HexString::colorWithHexString("0xd82a0f"));
        auto rightLine = New<UIView>();
        rightLine->setBackgroundColor(UIColor_HexString::colorWithHexString("0x36a6fa"));
        for (const Ref<UIView>& v : std::vector<Ref<UIView>>{title, leftLine, leftInfo, rightLine, rightInfo}) {
            contentView()->addSubview(v);
        }
        makeConstraints(title, [&](ConstraintMaker& make) {
            make.centerX().equalTo(contentView());
            make.width().equalTo(75);
            if (previous) {
                make.top().equalTo(previous->layoutBottom()).offset(15);
            } else {
                make.top().equalTo(contentView()).offset(20);
            }
        });
        makeConstraints(leftLine, [&](ConstraintMaker& make) {
            make.bottom().equalTo(title->layoutBottom());
            make.height().equalTo(5);
            // The inner end is pinned beside the title, so a change of width moves only the outer
            // end and the bar grows leftwards.
            make.right().equalTo(title->layoutLeft()).offset(-8);
            make.width().equalTo(width);
        });
        makeConstraints(leftInfo, [&](ConstraintMaker& make) {
            make.right().equalTo(title->layoutLeft()).offset(-8);
            make.bottom().equalTo(leftLine->layoutTop()).offset(-4);
        });
        makeConstraints(rightLine, [&](ConstraintMaker& make) {
            make.bottom().equalTo(title->layoutBottom());
            make.height().equalTo(5);
            make.left().equalTo(title->layoutRight()).offset(8);
            make.width().equalTo(width);
        });
        makeConstraints(rightInfo, [&](ConstraintMaker& make) {
            make.left().equalTo(title->layoutRight()).offset(8);
            make.bottom().equalTo(rightLine->layoutTop()).offset(-4);
        });
        titleCenterArray_.push_back(title);
        leftInfoArray_.push_back(leftInfo);
        leftLineArray_.push_back(leftLine);
        rightInfoArray_.push_back(rightInfo);
        rightLineArray_.push_back(rightLine);
        barWidths_.push_back({width, width});
        previous = title;
    }
}

void OVEsportMatchInfoCompareCell::setBarWidths(int line, CGFloat left, CGFloat right) {
    const auto index = static_cast<std::size_t>(line);
    updateConstraints(leftLineArray_[index], [&](ConstraintMaker& make) { make.width().equalTo(left); });
    updateConstraints(rightLineArray_[index], [&](ConstraintMaker& make) { make.width().equalTo(right); });
    barWidths_[index] = {left, right};
}

void OVEsportMatchInfoCompareCell::setLeftTeamInfo(const Ref<OVEsportTeamModel>& left,
                                                   const Ref<OVEsportTeamModel>& right) {
    const auto kept = keptMetrics(left, right);
    const double width = barWidth();
    // A side with nothing still shows a stub of its colour.
    const auto barOf = [width](double ratio) { return ratio == 0 ? width * 0.03 : width * std::min(ratio, 1.0); };
    for (int i = 0; i < kLines; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Kept metrics fill the lines from the top. Those left over are emptied, since a reused
        // cell may still show another pair of teams.
        if (index >= kept.size()) {
            titleCenterArray_[index]->setText("");
            leftInfoArray_[index]->setText("");
            rightInfoArray_[index]->setText("");
            setBarWidths(i, 0, 0);
            continue;
        }
        const CompareMetric& metric = *kept[index];
        const double l = metric.value(*left);
        const double r = metric.value(*right);
        double leftRatio = 0;
        double rightRatio = 0;
        // Rates are not shares of a total: 0.6 against 0.5 fills 60% and 50% of the two bars.
        if (metric.kind == CompareKind::Rate) {
            leftRatio = std::min(l, 1.0);
            rightRatio = std::min(r, 1.0);
        } else if (l + r != 0) {
            // Neither value is negative here, so the sum is 0 only when both are. The ratios then
            // stay 0 and both sides show the stub. 30 against 10 gives 0.75 and 0.25, or 91.5 and
            // 30.5 on bars of 122.
            leftRatio = l / (l + r);
            rightRatio = r / (l + r);
        }
        titleCenterArray_[index]->setText(metric.title);
        leftInfoArray_[index]->setText(compareValueText(metric, l));
        rightInfoArray_[index]->setText(compareValueText(metric, r));
        setBarWidths(i, barOf(leftRatio), barOf(rightRatio));
    }
}

CGFloat OVEsportMatchInfoCompareCell::leftBarWidth(int line) const {
    // at() throws for a line out of range, and for any line before setupLayout has run.
    return barWidths_.at(static_cast<std::size_t>(line)).first;
}

CGFloat OVEsportMatchInfoCompareCell::rightBarWidth(int line) const {
    return barWidths_.at(static_cast<std::size_t>(line)).second;
}
