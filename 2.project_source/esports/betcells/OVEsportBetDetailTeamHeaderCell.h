#pragma once
// The column titles of the team overview of a bet without a match: team
// name, three-month win rate and average kills. It also lays out the columns
// of the team rows that derive from it. The supporters' title exists but is
// not placed.
#include "base/OVBaseCell.h"

class OVEsportBetModel;
class UILabel;

class OVEsportBetDetailTeamHeaderCell : public OVBaseCell {
public:
    explicit OVEsportBetDetailTeamHeaderCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                             std::string reuseIdentifier = "");

    static float getHeight() { return 35; }

    void setupLayout() override;
    // For a table without the supporters' column: the win rate and kill
    // columns share the screen width, a third (less 5 points) each.
    void updateConstraintsIfNoTeamConnection();
    // The titles are fixed: the bet is neither shown nor kept.
    void setBet(const Ref<OVEsportBetModel>& bet) { (void)bet; }

    const Ref<UIView>& backView() const { return backView_; }
    const Ref<UILabel>& label1() const { return label1_; }
    const Ref<UILabel>& label2() const { return label2_; }
    const Ref<UILabel>& label3() const { return label3_; }
    const Ref<UILabel>& label4() const { return label4_; }

private:
    Ref<UIView> backView_;
    Ref<UILabel> label1_;
    Ref<UILabel> label2_;
    Ref<UILabel> label3_;
    Ref<UILabel> label4_;
};
