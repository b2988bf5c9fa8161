#pragma once
// The bet card of a bet without a match: the bet's name over the bet card,
// with how many took part and how much was staked once the bet has opened.
// A tap on an option tile hands the option's index to the owner.
#include <functional>

#include "esports/betcells/OVEsportGuessBetCell.h"

class OVEsportGuessDetailHotBetCell : public OVEsportGuessBetCell {
public:
    using OVEsportGuessBetCell::OVEsportGuessBetCell;

    // The card's height + 75 before the bet opens, else + 100; then + 10.
    static float getHeight(const Ref<OVEsportBetModel>& bet);

    void setupLayout() override;
    void setBet(const Ref<OVEsportBetModel>& bet) override;

    std::function<void(NSInteger)> betOptionTapBlock;

    const Ref<UILabel>& titleLabel() const { return titleLabel_; }
    const Ref<UILabel>& detailLabel() const { return detailLabel_; }
    const Ref<UILabel>& joinLabel() const { return joinLabel_; }
    const Ref<UILabel>& amountLabel() const { return amountLabel_; }
    const Ref<UIView>& linew() const { return linew_; }

protected:
    void betOptionTapAction(NSInteger index) override;

private:
    void placeLine(CGFloat top);

    Ref<UILabel> titleLabel_;
    Ref<UILabel> detailLabel_;
    Ref<UILabel> joinLabel_;
    Ref<UILabel> amountLabel_;
    Ref<UIView> linew_;
};
