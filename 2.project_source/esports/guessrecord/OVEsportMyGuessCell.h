#pragma once
// The bet row of a guess record card for a bet with a match: the match card
// with the bet's short name and state badge, without the reminder bell.
#include "esports/guess/OVGuessHeaderView.h"

class OVEsportBetModel;

class OVEsportMyGuessCell : public OVGuessHeaderView {
public:
    using OVGuessHeaderView::OVGuessHeaderView;

    static float getHeight(const Ref<NSObject>& = nullptr) { return 170; }

    void setupLayout() override;
    void setBetModel(const Ref<OVEsportBetModel>& bet);

    const Ref<OVEsportBetModel>& betModel() const { return betModel_; }
    const Ref<UIImageView>& status() const { return status_; }
    const Ref<UILabel>& statusLabel() const { return statusLabel_; }
    const Ref<UILabel>& betNameLabel() const { return betNameLabel_; }

private:
    Ref<UIImageView> status_;
    Ref<UILabel> statusLabel_;
    Ref<UILabel> betNameLabel_;
    Ref<OVEsportBetModel> betModel_;
};
