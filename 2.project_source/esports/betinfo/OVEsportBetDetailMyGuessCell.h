#pragma once
// One stake of the player on a bet: the option with its odds, the currency
// icon with the amount, and the (estimated) earnings coloured by the bet's
// state and the option's outcome.
#include "base/OVBaseCell.h"

class OVEsportBetModel;
class OVEsportOrderModel;
class UIImageView;
class UILabel;

class OVEsportBetDetailMyGuessCell : public OVBaseCell {
public:
    explicit OVEsportBetDetailMyGuessCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                          std::string reuseIdentifier = "");

    static float getHeight() { return 55; }

    void setupLayout() override;
    void setOrder(const Ref<OVEsportOrderModel>& order, const Ref<OVEsportBetModel>& bet);

    const Ref<OVEsportOrderModel>& order() const { return order_; }
    const Ref<OVEsportBetModel>& bet() const { return bet_; }
    const Ref<UILabel>& label1() const { return label1_; }
    const Ref<UIImageView>& tipImg() const { return tipImg_; }
    const Ref<UILabel>& moneyLabel() const { return moneyLabel_; }
    const Ref<UILabel>& label3() const { return label3_; }

private:
    Ref<OVEsportOrderModel> order_;
    Ref<OVEsportBetModel> bet_;
    Ref<UIView> backView_;
    Ref<UILabel> label1_;
    Ref<UIView> middleView_;
    Ref<UIImageView> tipImg_;
    Ref<UILabel> moneyLabel_;
    Ref<UILabel> label3_;
};
