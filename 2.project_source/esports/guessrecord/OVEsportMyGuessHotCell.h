#pragma once
// The bet row of a guess record card for a bet without a match: its name,
// state badge, the end time of an open bet and the fold indicator.
#include "base/OVBaseCell.h"

class OVEsportBetModel;
class UIButton;
class UIImageView;
class UILabel;

class OVEsportMyGuessHotCell : public OVBaseCell {
public:
    explicit OVEsportMyGuessHotCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                    std::string reuseIdentifier = "");

    static float getHeight() { return 85; }

    void setupLayout() override;
    void setBetModel(const Ref<OVEsportBetModel>& bet);

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UIButton>& indicatorUp() const { return indicatorUp_; }
    const Ref<UIImageView>& status() const { return status_; }
    const Ref<UILabel>& statusLabel() const { return statusLabel_; }
    const Ref<UILabel>& timeLabel() const { return timeLabel_; }
    const Ref<UIImageView>& timeImg() const { return timeImg_; }

private:
    Ref<UIView> backView_;
    Ref<UILabel> titleLabel_;
    Ref<UIButton> indicatorUp_;
    Ref<UIImageView> status_;
    Ref<UILabel> statusLabel_;
    Ref<UILabel> timeLabel_;
    Ref<UIImageView> timeImg_;
    Ref<OVEsportBetModel> betModel_;
};
