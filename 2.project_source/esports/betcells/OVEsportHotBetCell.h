#pragma once
// A bet of no match as a plain card: the bet's name and short name over the
// bet card, with a reminder bell for a bet not open yet. The bell has no
// picture until a tap; the owner stores and schedules the reminders.
#include <functional>

#include "esports/betcells/OVEsportGuessBetCell.h"

class OVEsportHotBetCell : public OVEsportGuessBetCell {
public:
    using OVEsportGuessBetCell::OVEsportGuessBetCell;

    static constexpr CGFloat kHeaderHeight = 75;

    // The card's height + 87.
    static float getHeight(const Ref<OVEsportBetModel>& bet);

    void setupLayout() override;
    void setBet(const Ref<OVEsportBetModel>& bet) override;
    void remindAction();

    // true: set a reminder, false: remove it.
    std::function<void(const Ref<OVEsportBetModel>&, bool)> remindClickBlock;

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& detailLabel() const { return detailLabel_; }
    const Ref<UIButton>& indicatorUp() const { return indicatorUp_; }
    const Ref<UIImageView>& remindView() const { return remindView_; }

private:
    Ref<UILabel> titleLabel_;
    Ref<UILabel> detailLabel_;
    Ref<UIButton> indicatorUp_;
    Ref<UIImageView> remindView_;
    Ref<UIView> line_;
};
