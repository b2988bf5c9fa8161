#pragma once
// Two teams' season figures set against each other, one metric a line:
// appearances, win rate, K/D ratio, average money and average kills, each
// with the left team's value and red bar growing left and the right team's
// value and blue bar growing right. A metric either team lacks (a negative
// value) is left out; the height follows the lines shown.
#include <string>
#include <utility>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportTeamModel;
class UILabel;

class OVEsportMatchInfoCompareCell : public OVBaseCell {
public:
    static constexpr int kLines = 5;

    explicit OVEsportMatchInfoCompareCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                          std::string reuseIdentifier = "");

    // 0 when no metric can be shown, else 30 a line + 35.
    static float calHeightLeftTeamInfo(const Ref<OVEsportTeamModel>& left, const Ref<OVEsportTeamModel>& right);
    // The full width of one bar for the current screen.
    static float barWidth();

    void setupLayout() override;
    void setLeftTeamInfo(const Ref<OVEsportTeamModel>& left, const Ref<OVEsportTeamModel>& right);

    const std::vector<Ref<UILabel>>& titleCenterArray() const { return titleCenterArray_; }
    const std::vector<Ref<UILabel>>& leftInfoArray() const { return leftInfoArray_; }
    const std::vector<Ref<UIView>>& leftLineArray() const { return leftLineArray_; }
    const std::vector<Ref<UILabel>>& rightInfoArray() const { return rightInfoArray_; }
    const std::vector<Ref<UIView>>& rightLineArray() const { return rightLineArray_; }
    // The width a line's bars were last given (for tests and drawing).
    CGFloat leftBarWidth(int line) const;
    CGFloat rightBarWidth(int line) const;

private:
    void setBarWidths(int line, CGFloat left, CGFloat right);

    std::vector<Ref<UILabel>> titleCenterArray_;
    std::vector<Ref<UILabel>> leftInfoArray_;
    std::vector<Ref<UIView>> leftLineArray_;
    std::vector<Ref<UILabel>> rightInfoArray_;
    std::vector<Ref<UIView>> rightLineArray_;
    std::vector<std::pair<CGFloat, CGFloat>> barWidths_;
};
