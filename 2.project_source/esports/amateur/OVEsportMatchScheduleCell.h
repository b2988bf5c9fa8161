#pragma once
// One pairing of an amateur tournament on a white rounded card: both teams
// with logos and names, the score, the winner mark and a state badge; a tap
// on either team goes to the owner through clanClick.
#include <functional>

#include "uikit/UITableViewCell.h"

class OVEsportMatchModel;
class OVEsportTeamModel;
class OVMatchSchedulePKSubView;
class UIImageView;
class UILabel;

class OVEsportMatchScheduleCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "OVEsportMatchScheduleCell";
    static constexpr const char* kWinnerMark = "match_schedule_shengli";

    using ClanClick = std::function<void(const Ref<OVEsportTeamModel>& team)>;

    explicit OVEsportMatchScheduleCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                       std::string reuseIdentifier = kReuseIdentifier);

    static const char* cellReuseIdentifier() { return kReuseIdentifier; }
    static CGFloat cellHeight() { return 110; }

    void showMatchSchedule(const Ref<OVEsportMatchModel>& match);
    void setClanClick(ClanClick block) { clanClick_ = std::move(block); }

    const Ref<OVEsportMatchModel>& matchModel() const { return matchModel_; }
    const Ref<UIImageView>& cardView() const { return cardView_; }
    const Ref<OVMatchSchedulePKSubView>& pkSubView() const { return pkSubView_; }
    const Ref<UILabel>& stateLabel() const { return stateLabel_; }
    const Ref<UIView>& line() const { return line_; }

    void leftTeamTap();
    void rightTeamTap();

protected:
    void didInit() override;

private:
    void addSubViewWithAutoLayout();

    Ref<OVEsportMatchModel> matchModel_;
    ClanClick clanClick_;
    Ref<UIImageView> cardView_;
    Ref<OVMatchSchedulePKSubView> pkSubView_;
    Ref<UILabel> stateLabel_;
    Ref<UIView> line_;
};
