#pragma once
// The score header of a round: both teams face to face with logos, names,
// the winner's mark, each team's kills beside the "VS" picture, and the
// round's duration. The first team is the red side, the second the blue.
#include <cstdint>
#include <string>

#include "base/OVView.h"

class OVEsportTeamMatchOffDataModel;
class UIImageView;
class UILabel;

class OVEsportGameDataTopView : public OVView {
public:
    explicit OVEsportGameDataTopView(const CGRect& frame = CGRect());

    // "TIME: hh:mm:ss" of a duration in seconds (hours keep two digits at
    // least).
    static std::string durationText(std::int64_t seconds);

    void setLeftData(const OVEsportTeamMatchOffDataModel& left, const OVEsportTeamMatchOffDataModel& right);
    // The logos take taps but do nothing with them.
    void leftTeamIconTap() {}
    void rightTeamIconTap() {}

    const Ref<UIImageView>& back() const { return back_; }
    const Ref<UIImageView>& vsIcon();
    const Ref<UIImageView>& leftTeamIcon();
    const Ref<UIImageView>& rightTeamIcon();
    const Ref<UILabel>& leftTeamName();
    const Ref<UILabel>& rightTeamName();
    const Ref<UILabel>& leftTeamScore();
    const Ref<UILabel>& rightTeamScore();
    const Ref<UILabel>& leftScore();
    const Ref<UILabel>& rightScore();
    const Ref<UILabel>& matchTime();
    const Ref<UIImageView>& leftWinIcon();
    const Ref<UIImageView>& rightWinIcon();

protected:
    void didInit() override;

private:
    void layoutParts();
    Ref<UIImageView> teamIconView(bool left);

    Ref<UIImageView> back_;
    Ref<UIImageView> vsIcon_;
    Ref<UIImageView> leftTeamIcon_, rightTeamIcon_;
    Ref<UILabel> leftTeamName_, rightTeamName_;
    Ref<UILabel> leftTeamScore_, rightTeamScore_;
    Ref<UILabel> leftScore_, rightScore_;
    Ref<UILabel> matchTime_;
    Ref<UIImageView> leftWinIcon_, rightWinIcon_;
};
