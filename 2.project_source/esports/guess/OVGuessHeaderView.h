#pragma once
// One professional match as a white card: logos and names, league, stage and
// start time, the watch button, win marks with the loser dimmed, the reminder
// bell of a match not started and the expand indicator. Taps on a logo, the
// league, the watch button and the bell go to the owner's callbacks; the row
// opens nothing and never writes the reminder table itself.
#include <cstdint>
#include <functional>
#include <string>

#include "base/OVBaseCell.h"

class OVEsportGameModel;
class OVEsportMatchModel;
class UIButton;
class UIImageView;
class UILabel;

class OVGuessHeaderView : public OVBaseCell {
public:
    using OVBaseCell::OVBaseCell;

    static double getHeight(const Ref<NSObject>& model = nullptr);
    // The start time as shown: "MM月dd日 HH:mm" in the device's zone; empty below 1.
    static std::string matchTimeText(const std::string& startTime);

    void setupLayout() override;
    void setMatch(const Ref<OVEsportMatchModel>& match);
    const Ref<OVEsportMatchModel>& match() const { return match_; }

    void leftTeamIconTap();
    void rightTeamIconTap();
    void tapGameAction();
    void watchVideoAction();
    void remindAction();

    std::function<void(const Ref<OVEsportMatchModel>&, bool subscribe)> remindClickBlock;
    std::function<void(const std::string& url)> watchVideoBlock;
    std::function<void(std::int64_t uid)> jumpToTeamHome;
    std::function<void(const Ref<OVEsportGameModel>&)> jumpToGameBlock;

    const Ref<UIView>& backView();
    const Ref<UIImageView>& leftTeamIcon();
    const Ref<UILabel>& leftTeamName();
    const Ref<UIImageView>& rightTeamIcon();
    const Ref<UILabel>& rightTeamName();
    const Ref<UILabel>& game();
    const Ref<UILabel>& schedule();
    const Ref<UIButton>& watchVideo();
    const Ref<UIButton>& indicator();
    const Ref<UIView>& bottomLine();
    const Ref<UILabel>& matchTime();
    const Ref<UIImageView>& leftWinIcon();
    const Ref<UIImageView>& rightWinIcon();
    const Ref<UIImageView>& remindView();
    // The bell picture last set, for owners and tests.
    const std::string& remindImageName() const { return remindImageName_; }

private:
    bool hasMatchReminder() const;
    void setRemindImage(const std::string& name);

    Ref<OVEsportMatchModel> match_;
    Ref<UIView> backView_;
    Ref<UIImageView> leftTeamIcon_;
    Ref<UILabel> leftTeamName_;
    Ref<UIImageView> rightTeamIcon_;
    Ref<UILabel> rightTeamName_;
    Ref<UILabel> game_;
    Ref<UILabel> schedule_;
    Ref<UIButton> watchVideo_;
    Ref<UIButton> indicator_;
    Ref<UIView> bottomLine_;
    Ref<UILabel> matchTime_;
    Ref<UIImageView> leftWinIcon_;
    Ref<UIImageView> rightWinIcon_;
    Ref<UIImageView> remindView_;
    std::string remindImageName_;
};
