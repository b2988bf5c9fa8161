#pragma once
// One recent match of a team: date and league, the pairing with its score,
// and the result seen from that team ("赢", "输" or "平"). Without a match
// it is the column-title row.
#include <string>

#include "base/OVBaseCell.h"

class OVEsportMatchModel;
class UILabel;

class OVEsportRecentRecordCell : public OVBaseCell {
public:
    explicit OVEsportRecentRecordCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                      std::string reuseIdentifier = "");

    void setupLayout() override;
    void displayInfoWithInfo(const Ref<OVEsportMatchModel>& info, const std::string& teamId);

    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UILabel>& matchLabel() const { return matchLabel_; }
    const Ref<UILabel>& scoreLabel() const { return scoreLabel_; }

private:
    Ref<UILabel> timeLabel_;
    Ref<UILabel> matchLabel_;
    Ref<UILabel> scoreLabel_;
};
