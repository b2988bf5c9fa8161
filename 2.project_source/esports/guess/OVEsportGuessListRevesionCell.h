#pragma once
// Row 0 of a match section of the guess home, 90 high: both teams, the state
// pill ("竞猜中", "比赛中") or the final score, a time text relative to the
// network clock (to the start, since the start, since the end), a play mark
// when there is something to watch, and the league name, the one part that
// takes taps. The time text is worked out when the page hands in a match; the
// row has no timer.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class OVEsportGameModel;
class OVEsportMatchModel;
class UIImageView;
class UILabel;

class OVEsportGuessListRevesionCell : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static double cellHeightWithInfo(const Ref<OVEsportMatchModel>& match = nullptr);
    // The relative time text of a match at network time `now`.
    static std::string guessTimeText(const OVEsportMatchModel& match, double now);

    void setupLayout() override;
    void setInfoWithMatch(const Ref<OVEsportMatchModel>& match);
    void isNeedToShowVideoInfo(bool show);
    std::string guessTimeWithMatchStartTime(const OVEsportMatchModel& match) const;
    void tapGameAction();
    // The handlers of the logos and the play area (laid out without touches).
    void leftTeamIconTap();
    void rightTeamIconTap();
    void watchVideoAction();

    std::function<void(const std::string& url)> watchVideoBlock;
    std::function<void(std::int64_t uid)> jumpToTeamHome;
    std::function<void(const Ref<OVEsportGameModel>&)> jumpToGameBlock;

    const Ref<OVEsportMatchModel>& match() const { return match_; }
    const Ref<UIImageView>& leftTeamIcon();
    const Ref<UIImageView>& rightTeamIcon();
    const Ref<UILabel>& leftTeamName();
    const Ref<UILabel>& rightTeamName();
    const Ref<UILabel>& game();
    const Ref<UIView>& bgView();
    const Ref<UILabel>& timeLabel();
    const Ref<UILabel>& score1Lab();
    const Ref<UILabel>& score2Lab();
    const Ref<UIImageView>& scoreDot();
    const Ref<UILabel>& statusLabel();
    const Ref<UIView>& scoreView();
    const Ref<UIImageView>& watchImg();
    const Ref<UIView>& watchView();

private:
    void placeWatchView(bool underPill);

    Ref<OVEsportMatchModel> match_;
    Ref<UIImageView> leftTeamIcon_;
    Ref<UIImageView> rightTeamIcon_;
    Ref<UILabel> leftTeamName_;
    Ref<UILabel> rightTeamName_;
    Ref<UILabel> game_;
    Ref<UIView> bgView_;
    Ref<UILabel> timeLabel_;
    Ref<UILabel> score1Lab_;
    Ref<UILabel> score2Lab_;
    Ref<UIImageView> scoreDot_;
    Ref<UILabel> statusLabel_;
    Ref<UIView> scoreView_;
    Ref<UIImageView> watchImg_;
    Ref<UIView> watchView_;
};
