#pragma once
// A knock-out match row with its bracket words: the card with the state
// badge, the stage line ("胜者组", "败者组第一轮" …), the start time, the
// pairing, an optional note, and the watch and guessing buttons. Round 2
// draws the pairing in its semi-final form.
#include "esports/schedule/OVMatchScheduleMatchCell.h"

class OVMatchSchedule2Cell : public OVMatchScheduleMatchCell {
public:
    explicit OVMatchSchedule2Cell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");

    std::int64_t roundId() const { return roundId_; }
    void setRoundId(std::int64_t roundId) { roundId_ = roundId; }

    void setEsportMatchData(const Ref<OVEsportMatchModel>& match);
    // The professional fill with the stage's name as the stage line (team
    // home pages).
    void setClanSchduleInfo(const Ref<OVEsportMatchModel>& match);
    void setMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match);
    // 145 with neither a watch button nor a guessing link, 155 with one, 190
    // with both; a description adds 25.
    static double cellHeightWithEsportMatch(const Ref<OVEsportMatchModel>& match);

    const Ref<UILabel>& groupNameLabel() const { return groupNameLabel_; }
    const Ref<UILabel>& noteLabel() const { return noteLabel_; }
    void layoutSubviews() override;

protected:
    void addOwnViews() override;

private:
    std::int64_t roundId_ = 0;
    Ref<UILabel> groupNameLabel_;
    Ref<UILabel> noteLabel_;
};
