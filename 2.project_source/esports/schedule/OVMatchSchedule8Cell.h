#pragma once
// A knock-out match row: the card with the state badge, a clock and the
// start time, the pairing, and the watch and guessing buttons under it.
// Shows a professional match (final mode marks the winner with the victory
// picture) or a league-server match.
#include "esports/schedule/OVMatchScheduleMatchCell.h"

class OVMatchSchedule8Cell : public OVMatchScheduleMatchCell {
public:
    explicit OVMatchSchedule8Cell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");

    void setEsportMatchData(const Ref<OVEsportMatchModel>& match, bool isFinal);
    void setMatchData(const Ref<OVRplMatchGroupInGameRoundModel>& match);
    // 135 with neither a watch button nor a guessing link, 145 with one, 180
    // with both.
    static double cellHeightWithEsportMatch(const Ref<OVEsportMatchModel>& match);

    const Ref<UIImageView>& timeImg() const { return timeImg_; }
    void layoutSubviews() override;

protected:
    void addOwnViews() override;

private:
    Ref<UIImageView> timeImg_;
};
