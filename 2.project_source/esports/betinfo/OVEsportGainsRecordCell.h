#pragma once
// One meeting of two teams: its date, league and stage, and the score, red
// first and blue second.
#include "base/OVBaseCell.h"

class OVEsportBetModel;
class OVEsportTeamVSModel;
class UILabel;

class OVEsportGainsRecordCell : public OVBaseCell {
public:
    explicit OVEsportGainsRecordCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                     std::string reuseIdentifier = "");

    void setupLayout() override;
    // The record's own order: its left team's score first.
    void displayData(const Ref<OVEsportTeamVSModel>& record);
    // The score of the bet match's left team first.
    void displayData(const Ref<OVEsportTeamVSModel>& record, const Ref<OVEsportBetModel>& bet);

    const Ref<UILabel>& dateLabel() const { return dateLabel_; }
    const Ref<UILabel>& nameLabel() const { return nameLabel_; }
    const Ref<UILabel>& scoreLabel() const { return scoreLabel_; }

private:
    void fill(const Ref<OVEsportTeamVSModel>& record, bool swapped);

    Ref<UILabel> dateLabel_;
    Ref<UILabel> nameLabel_;
    Ref<UILabel> scoreLabel_;
};
