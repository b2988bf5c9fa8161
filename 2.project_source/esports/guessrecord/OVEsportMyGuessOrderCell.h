#pragma once
// One stake on a guess record card: the option with its odds, the currency
// icon and amount, the (estimated) earnings and when the stake was placed.
#include "esports/guessrecord/OVEsportMyGuessHeaderCell.h"

class OVEsportBetModel;
class OVEsportOrderModel;
class UIImageView;

class OVEsportMyGuessOrderCell : public OVEsportMyGuessHeaderCell {
public:
    using OVEsportMyGuessHeaderCell::OVEsportMyGuessHeaderCell;

    static float getHeight() { return 50; }

    void setupLayout() override;
    void setOrder(const Ref<OVEsportOrderModel>& order, const Ref<OVEsportBetModel>& bet);

    const Ref<UILabel>& moneyLabel() const { return moneyLabel_; }
    const Ref<UIImageView>& tipImg() const { return tipImg_; }

private:
    Ref<UILabel> moneyLabel_;
    Ref<UIImageView> tipImg_;
    Ref<OVEsportOrderModel> order_;
    Ref<OVEsportBetModel> bet_;
};
