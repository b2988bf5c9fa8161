#pragma once
// The first row of the first-generation bet detail for a bet of a match: the
// match on top (league, stage, both teams, start time, the winner's badge, a
// watch button, how many took part and how much was staked) and the bet card
// below a thin line. Taps on an option, a team logo and the watch button go
// to the owner's blocks. No timer: the times are fixed texts.
#include <cstdint>
#include <functional>
#include <string>

#include "esports/betcells/OVEsportGuessBetCell.h"

class OVEsportMatchModel;

class OVEsportGuessDetailMatchBetCell : public OVEsportGuessBetCell {
public:
    using OVEsportGuessBetCell::OVEsportGuessBetCell;

    // What the watch button offers for a match.
    struct Watch {
        bool shown = false;
        std::string title;  // "观看直播" or "观看视频"
    };
    static Watch watchOf(const OVEsportMatchModel& match);
    // 0 none, -1 the left team, 1 the right team.
    static int winnerSide(const OVEsportMatchModel& match);

    // The bet card's height + 168.
    static float getHeight(const Ref<OVEsportBetModel>& bet);

    void setupLayout() override;
    void setBet(const Ref<OVEsportBetModel>& bet) override;

    std::function<void(NSInteger)> betOptionTapBlock;
    std::function<void(const std::string&)> watchVideoBlock;
    std::function<void(std::int64_t)> jumpToTeamHome;

    void watchVideoAction();
    void leftTeamIconTap();
    void rightTeamIconTap();

    const Ref<UILabel>& joinLabel() const { return joinLabel_; }
    const Ref<UILabel>& amountLabel() const { return amountLabel_; }
    const Ref<UIView>& linew() const { return linew_; }
    const Ref<UIImageView>& leftTeamIcon() const { return leftTeamIcon_; }
    const Ref<UIImageView>& rightTeamIcon() const { return rightTeamIcon_; }
    const Ref<UILabel>& leftTeamName() const { return leftTeamName_; }
    const Ref<UILabel>& rightTeamName() const { return rightTeamName_; }
    const Ref<UILabel>& game() const { return game_; }
    const Ref<UILabel>& schedule() const { return schedule_; }
    const Ref<UILabel>& matchTime() const { return matchTime_; }
    const Ref<UIButton>& watchVideo() const { return watchVideo_; }

protected:
    void betOptionTapAction(NSInteger index) override;

private:
    Ref<UILabel> joinLabel_;
    Ref<UILabel> amountLabel_;
    Ref<UIView> linew_;
    Ref<UIImageView> leftTeamIcon_;
    Ref<UIImageView> rightTeamIcon_;
    Ref<UILabel> leftTeamName_;
    Ref<UILabel> rightTeamName_;
    Ref<UILabel> game_;
    Ref<UILabel> schedule_;
    Ref<UILabel> matchTime_;
    Ref<UIButton> watchVideo_;
};
