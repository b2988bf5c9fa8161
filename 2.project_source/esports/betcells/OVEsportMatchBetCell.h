#pragma once
// A bet with its match above it: both teams' logos and names, the league,
// the stage and the start time between the logos, the live or video button,
// the reminder bell and, once the match is over, the winner's mark with the
// loser dimmed. Taps on a logo, the league, the button and the bell go to
// the owner's blocks; the owner stores and schedules the reminders.
#include <cstdint>
#include <functional>
#include <string>

#include "esports/betcells/OVEsportGuessBetCell.h"

class OVEsportGameModel;
class OVEsportMatchModel;
class OVEsportTeamModel;

class OVEsportMatchBetCell : public OVEsportGuessBetCell {
public:
    using OVEsportGuessBetCell::OVEsportGuessBetCell;

    static constexpr CGFloat kHeaderHeight = 148;

    // 0 nobody, -1 the left team, 1 the right team. The right team wins on
    // its score or by name; the left on its score or, scores level, by name.
    static int winnerSide(const OVEsportMatchModel& match);
    // The card's height + 158.
    static float getHeight(const Ref<OVEsportBetModel>& bet);

    void setupLayout() override;
    // The card, then the header from the bet's match; a bet without a match
    // leaves the header as it was.
    void setBet(const Ref<OVEsportBetModel>& bet) override;
    void setMatch(const Ref<OVEsportMatchModel>& match);

    void leftTeamIconTap();
    void rightTeamIconTap();
    void tapGameAction();
    void watchVideoAction();
    void remindAction();

    // true: set a reminder, false: remove it.
    std::function<void(const Ref<OVEsportBetModel>&, bool)> remindClickBlock;
    std::function<void(const std::string&)> watchVideoBlock;
    std::function<void(std::int64_t)> jumpToTeamHome;
    std::function<void(const Ref<OVEsportGameModel>&)> jumpToGameBlock;

    const Ref<OVEsportMatchModel>& match() const { return match_; }
    const Ref<UIImageView>& leftTeamIcon() const { return leftTeamIcon_; }
    const Ref<UIImageView>& rightTeamIcon() const { return rightTeamIcon_; }
    const Ref<UILabel>& leftTeamName() const { return leftTeamName_; }
    const Ref<UILabel>& rightTeamName() const { return rightTeamName_; }
    const Ref<UILabel>& game() const { return game_; }
    const Ref<UILabel>& schedule() const { return schedule_; }
    const Ref<UILabel>& matchTime() const { return matchTime_; }
    const Ref<UIButton>& watchVideo() const { return watchVideo_; }
    const Ref<UIButton>& indicatorUp() const { return indicatorUp_; }
    const Ref<UIView>& linew() const { return linew_; }
    const Ref<UIImageView>& remindView() const { return remindView_; }
    const Ref<UIImageView>& leftWinIcon() const { return leftWinIcon_; }
    const Ref<UIImageView>& rightWinIcon() const { return rightWinIcon_; }

private:
    void jumpToTeam(const Ref<OVEsportTeamModel>& team);

    Ref<OVEsportMatchModel> match_;
    Ref<UIImageView> leftTeamIcon_;
    Ref<UIImageView> rightTeamIcon_;
    Ref<UILabel> leftTeamName_;
    Ref<UILabel> rightTeamName_;
    Ref<UILabel> game_;
    Ref<UILabel> schedule_;
    Ref<UILabel> matchTime_;
    Ref<UIButton> watchVideo_;
    Ref<UIButton> indicatorUp_;
    Ref<UIView> linew_;
    Ref<UIImageView> remindView_;
    Ref<UIImageView> leftWinIcon_;
    Ref<UIImageView> rightWinIcon_;
};
