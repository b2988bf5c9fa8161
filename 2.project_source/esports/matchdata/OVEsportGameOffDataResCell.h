#pragma once
// Economy and output of the two teams of one round, each row a centred
// caption with the values beside it and two bars growing outwards from it,
// the first team's to the left and the second's to the right, each as long
// as that team's share of the row's total.
#include <cstdint>

#include "base/OVBaseCell.h"

class OVEsportTeamMatchOffDataModel;
class UILabel;

class OVEsportGameOffDataResCell : public OVBaseCell {
public:
    explicit OVEsportGameOffDataResCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                        std::string reuseIdentifier = "");

    static float cellHeight() { return 135.0f; }
    // A bar at a share of 1: the room between the 8-point gap beside the
    // 90-point caption and the 20-point margin at the screen edge.
    static float fullBarLength();
    // part / (part + other) in single precision; a team with nothing, or a
    // row without a total, keeps a short stub (0.03).
    static float barShare(std::int64_t part, std::int64_t other);

    void setupLayout() override;
    // Reads only the two models' money and output.
    void setLeftData(const OVEsportTeamMatchOffDataModel& left, const OVEsportTeamMatchOffDataModel& right);

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& moneyTitleLabel() const { return moneyTitleLabel_; }
    const Ref<UILabel>& outputTitleLabel() const { return outputTitleLabel_; }
    const Ref<UILabel>& leftMoneyLabel() const { return leftMoneyLabel_; }
    const Ref<UILabel>& rightMoneyLabel() const { return rightMoneyLabel_; }
    const Ref<UILabel>& leftOutputLabel() const { return leftOutputLabel_; }
    const Ref<UILabel>& rightOutputLabel() const { return rightOutputLabel_; }
    const Ref<UIView>& leftMoneyLine() const { return leftMoneyLine_; }
    const Ref<UIView>& rightMoneyLine() const { return rightMoneyLine_; }
    const Ref<UIView>& leftOutputLine() const { return leftOutputLine_; }
    const Ref<UIView>& rightOutputLine() const { return rightOutputLine_; }

private:
    void layoutRow(const Ref<UILabel>& caption, const Ref<UIView>& leftLine, const Ref<UIView>& rightLine,
                   const Ref<UILabel>& leftValue, const Ref<UILabel>& rightValue);
    static void setBarWidth(const Ref<UIView>& bar, float width);

    Ref<UILabel> titleLabel_;
    Ref<UILabel> moneyTitleLabel_;
    Ref<UILabel> outputTitleLabel_;
    Ref<UILabel> leftMoneyLabel_;
    Ref<UILabel> rightMoneyLabel_;
    Ref<UILabel> leftOutputLabel_;
    Ref<UILabel> rightOutputLabel_;
    Ref<UIView> leftMoneyLine_;
    Ref<UIView> rightMoneyLine_;
    Ref<UIView> leftOutputLine_;
    Ref<UIView> rightOutputLine_;
    Ref<UIView> panel_;
};
