#pragma once
// One row of a hot bet's guess page: option, odds, participants and the
// "支持" button (green while the bet is open, orange "已支持" where the player
// staked, grey and inert once the bet is closed). Row 0 is the head row of
// column titles, which takes no taps.
#include <functional>
#include <vector>

#include "base/OVBaseCell.h"

class OVEsportBetModel;
class OVEsportBetOptionModel;
class OVEsportOrderModel;
class UILabel;

class OVEsportGuessNewCell : public OVBaseCell {
public:
    explicit OVEsportGuessNewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                  std::string reuseIdentifier = "");

    static CGFloat cellHeightIsInitial(bool isInitial) { return isInitial ? 32 : 50; }

    void setupLayout() override;
    void setInfoWithBet(const Ref<OVEsportBetModel>& bet, const Ref<OVEsportBetOptionModel>& option, bool isInitial);
    void setAlreadyDoBetOrder(const std::vector<Ref<OVEsportOrderModel>>& orders);
    void setTapForSupport(std::function<void()> block) { tapForSupport_ = std::move(block); }
    void tapForBet();

    const Ref<UILabel>& optionLabel() const { return optionLabel_; }
    const Ref<UILabel>& rateLabel() const { return rateLabel_; }
    const Ref<UILabel>& countLabel() const { return countLabel_; }
    const Ref<UILabel>& betLabel() const { return betLabel_; }
    const Ref<OVEsportBetModel>& bet() const { return bet_; }
    const Ref<OVEsportBetOptionModel>& option() const { return option_; }

protected:
    void didInit() override;

private:
    bool isOpen() const;

    Ref<UILabel> optionLabel_, rateLabel_, countLabel_, betLabel_;
    Ref<OVEsportBetModel> bet_;
    Ref<OVEsportBetOptionModel> option_;
    std::function<void()> tapForSupport_;
};
